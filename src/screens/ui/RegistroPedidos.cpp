/*
 * Adds the "Pedidos" entry to the home window's table of screens, with no second function.
 */
#include "screens/ui/RegistroPedidos.h"

#include "app/ui/RegistroTelas.h"
#include "screens/ui/UPedidos.h"

namespace orvik {

void RegistraPedidos() {
    TelasHome()[QStringLiteral("Pedidos")] = {
        [](TFHome& home) -> QWidget* { return new TFPedidos(home); },
        {},
    };
}

} // namespace orvik
