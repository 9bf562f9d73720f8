/*
 * Fills two entries of the home window's screen table, each with a factory for a new window and an
 * empty second member.
 */
#include "rules/ui/RegistroDescontosCupons.h"

#include "app/ui/RegistroTelas.h"
#include "rules/ui/UCupons.h"
#include "rules/ui/UDescBonus.h"

namespace orvik {

void RegistraDescontosCupons() {
    TelasHome()[QStringLiteral("DescontoAdicional")] = {
        [](TFHome& home) -> QWidget* { return new TFDescBonus(home); }, {}};
    TelasHome()[QStringLiteral("Cupons")] = {[](TFHome& home) -> QWidget* { return new TFCupons(home); }, {}};
}

} // namespace orvik
