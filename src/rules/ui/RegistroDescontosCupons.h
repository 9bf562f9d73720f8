#pragma once

namespace orvik {

// Makes the bonus window reachable from the home window under "DescontoAdicional" and the coupon window
// under "Cupons"; the data refresh opens them by those names.
void RegistraDescontosCupons();

} // namespace orvik
