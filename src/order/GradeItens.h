#pragma once

namespace orvik {

// The two product grids of the order form in which a quantity can be typed.
enum class GradeItens { Pesquisa, Pedido };

} // namespace orvik
