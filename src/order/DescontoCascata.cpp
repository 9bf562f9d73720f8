/*
 * Compounds two discounts on what remains, so 10 and 5 give 100 - 90 * 0.95 = 14.5, then prices
 * with the floor applied last.
 */
#include "order/DescontoCascata.h"

#include "order/Arredondamento.h"

#include <algorithm>

namespace orvik {

double DescontoCombinado(double desconto1, double desconto2) {
    return 100.0 - (100.0 - desconto1) * (1.0 - desconto2 / 100.0);
}

double LiquidoComparacao(double preco, double descontoCombinado, double piso) {
    return std::max(Arredonda2(preco - preco * Arredonda4(descontoCombinado) / 100.0), piso);
}

} // namespace orvik
