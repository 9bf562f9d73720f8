#pragma once

namespace orvik {

// The two cascading commercial discounts of a price-table or promotion item as one percentage, unrounded.
double DescontoCombinado(double desconto1, double desconto2);

// The net price a source competes with: the gross price less the combined discount taken to 4 decimals,
// then to 2 decimals, and never below the floor (the item's minimum price).
double LiquidoComparacao(double preco, double descontoCombinado, double piso);

} // namespace orvik
