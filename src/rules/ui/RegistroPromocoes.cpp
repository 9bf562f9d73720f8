/*
 * Registers a factory that builds the screen and ties its AbrirCombo hook to the combo window, and
 * a second function that calls Inicio on it.
 */
#include "rules/ui/RegistroPromocoes.h"

#include "app/ui/RegistroTelas.h"
#include "rules/ui/UCombos.h"
#include "rules/ui/UPromocoes.h"

namespace orvik {

void RegistraPromocoes() {
    TelasHome()[QStringLiteral("Promocoes")] = {
        [](TFHome& home) -> QWidget* {
            auto* promocoes = new TFPromocoes(home);
            promocoes->Extensoes().AbrirCombo = [&home, promocoes](const QString& combos) {
                AbreCombos(home, combos, promocoes);
            };
            return promocoes;
        },
        [](QWidget* tela) {
            // Another kind of widget, or null, is passed over.
            if (auto* promocoes = qobject_cast<TFPromocoes*>(tela))
                promocoes->Inicio();
        },
    };
}

} // namespace orvik
