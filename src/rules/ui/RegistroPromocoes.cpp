#include "rules/ui/RegistroPromocoes.h"

#include "app/ui/RegistroTelas.h"
#include "rules/ui/UPromocoes.h"

namespace orvik {

void RegistraPromocoes() {
    TelasHome()[QStringLiteral("Promocoes")] = {
        [](TFHome& home) -> QWidget* { return new TFPromocoes(home); },
        [](QWidget* tela) {
            if (auto* promocoes = qobject_cast<TFPromocoes*>(tela))
                promocoes->Inicio();
        },
    };
}

} // namespace orvik
