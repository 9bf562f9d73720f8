#pragma once

namespace orvik {

// Makes the orders list reachable from the home window as "Pedidos", reopened when brought to the front.
void RegistraPedidos();

} // namespace orvik
