#pragma once

#include <QString>

namespace orvik {

struct BrindePromocao;
struct ItemPromocao;

// The net price and the real discount a promotions-screen row shows.
struct LiquidoPromocao {
    double PRECO_LIQUIDO = 0;
    double DESCONTO2 = 0;
};

// An item's net price: its discount off the price, raised to the item's minimum price when the working
// setting RESPEITA_PRECO_MIN_PRODUTO is S or the product may not go below its minimum.
LiquidoPromocao CalculaItemPromocao(const ItemPromocao& item, const QString& RESPEITA_PRECO_MIN_PRODUTO);

// A gift's net price: the floor applies only when both the setting and the focused item's promotion ask
// for the minimum price.
LiquidoPromocao CalculaBrindePromocao(const BrindePromocao& brinde, const QString& RESPEITA_PRECO_MIN_PRODUTO,
                                      const QString& respeitaDoItem);

// The text colour of an item row, by what matters most first.
enum class CorItem {
    Padrao,
    SemEstoque, // no stock left
    ForaFaixa,  // the quantity in the order lies outside this range
    Brinde,     // the product brings gifts
    NoPedido,   // in the open order within this range
};
CorItem CorItemPromocao(const ItemPromocao& item);

} // namespace orvik
