#pragma once

namespace orvik {

// Makes the order form reachable from the home window under "EmissaoPedido".
void RegistraEmissaoPedido();

} // namespace orvik
