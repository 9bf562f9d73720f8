/*
 * Works out the net price, the discount shown and the row colour for promotion items and gifts.
 * Both price functions only decide whether the minimum price applies and leave the arithmetic to
 * Liquido.
 */
#include "rules/CalculoPromocao.h"

#include "order/Arredondamento.h"
#include "rules/PromocoesCliente.h"

#include <cmath>

namespace orvik {

namespace {

LiquidoPromocao Liquido(double preco, double desconto, double minimo, bool aplicaPiso) {
    LiquidoPromocao valores;
    valores.PRECO_LIQUIDO = Arredonda2(preco - desconto * preco / 100.0);
    if (aplicaPiso && minimo > valores.PRECO_LIQUIDO)
        valores.PRECO_LIQUIDO = minimo;
    // The discount is worked back from the final price, so it shows the effect of the floor: price
    // 10, discount 30 and minimum 8 give 7, raised to 8, and a discount of 20.
    valores.DESCONTO2 = Arredonda2(100.0 - valores.PRECO_LIQUIDO / preco * 100.0);
    if (!std::isfinite(valores.PRECO_LIQUIDO) || !std::isfinite(valores.DESCONTO2))
        return {preco, 0}; // a price of 0 has no discount to show
    // A minimum above the price would give a negative discount: price 10 and minimum 12 give -20,
    // shown as 0.
    if (valores.DESCONTO2 < 0)
        valores.DESCONTO2 = 0;
    return valores;
}

} // namespace

LiquidoPromocao CalculaItemPromocao(const ItemPromocao& item, const QString& RESPEITA_PRECO_MIN_PRODUTO) {
    const bool piso =
        RESPEITA_PRECO_MIN_PRODUTO == QLatin1String("S") || item.FERIR_PRECO_MINIMO == QLatin1String("N");
    return Liquido(item.PRECO, item.DESCONTO, item.PRECO_MINIMO, piso);
}

LiquidoPromocao CalculaBrindePromocao(const BrindePromocao& brinde, const QString& RESPEITA_PRECO_MIN_PRODUTO,
                                      const QString& respeitaDoItem) {
    const bool piso =
        RESPEITA_PRECO_MIN_PRODUTO == QLatin1String("S") && respeitaDoItem == QLatin1String("S");
    return Liquido(brinde.PRECO, brinde.DESCONTO, brinde.PRECO_MINIMO, piso);
}

CorItem CorItemPromocao(const ItemPromocao& item) {
    if (item.ESTOQ <= 0)
        return CorItem::SemEstoque;
    const double pedir = double(item.QUANTIDADE_PEDIR.value_or(0));
    // Without a quantity the range is not checked, and a maximum of 0 means no upper limit.
    if (pedir > 0 &&
        (pedir < item.QUANTIDADE || (item.QUANTIDADE_MAXIMA > 0 && pedir > item.QUANTIDADE_MAXIMA)))
        return CorItem::ForaFaixa;
    if (item.BRINDE == QLatin1String("S"))
        return CorItem::Brinde;
    if (pedir > 0)
        return CorItem::NoPedido;
    return CorItem::Padrao;
}

} // namespace orvik
