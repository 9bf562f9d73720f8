#pragma once

#include "order/LinhaProduto.h"

#include <QtGlobal>

#include <optional>

namespace orvik {

// What a product row of the order form's grids looks like, decided from its data. Colours are 0xRRGGBB.

enum class SituacaoEstoque { SemEstoque, EstoqueBaixo, ComEstoque };

// By the stock of the row: none, 0 or less: without stock; up to 10 (a fraction of a unit too): low;
// above 10: in stock.
SituacaoEstoque SituacaoDoEstoque(std::optional<double> estoque);

enum class GradeProdutos { Pesquisa, Pedido };

// The text colour of a row, first match wins: purple for a product in the open order through a combo;
// green for a quantity above 0; blue for stock with a cheaper promotion (search grid only); black for stock;
// light red otherwise. In the order grid a row without stock is light red before the quantity counts.
quint32 CorTextoLinha(const LinhaProduto& linha, GradeProdutos grade);

// The text colour of the focused row's product-name cell: the row's colour, but never blue.
quint32 CorTextoNomeFocado(const LinhaProduto& linha, GradeProdutos grade);

// The background of the focused row's product-name cell: light yellow.
inline constexpr quint32 CorFundoNomeFocado = 0xFCDC82;

} // namespace orvik
