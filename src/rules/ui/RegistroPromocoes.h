#pragma once

namespace orvik {

// Makes the promotions screen reachable from the home window under "Promocoes".
void RegistraPromocoes();

} // namespace orvik
