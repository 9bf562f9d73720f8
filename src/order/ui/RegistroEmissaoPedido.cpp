/*
 * Enters the order form in the home window's screen table: one callback creates it, the other
 * refreshes its lines after checking the widget's type.
 */
#include "order/ui/RegistroEmissaoPedido.h"

#include "app/ui/RegistroTelas.h"
#include "order/ui/UEmissaoPedido.h"

namespace orvik {

void RegistraEmissaoPedido() {
    TelasHome()[QStringLiteral("EmissaoPedido")] = {
        [](TFHome& home) -> QWidget* { return new TFEmissaoPedido(home); },
        [](QWidget* tela) {
            if (auto* pedido = qobject_cast<TFEmissaoPedido*>(tela))
                pedido->AtualizarPedidos();
        },
    };
}

} // namespace orvik
