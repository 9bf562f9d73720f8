#pragma once

#include "order/LinhaProduto.h"

#include <optional>

namespace orvik {

// The values derived from a row's prices, quantity, stock and tax data, computed on every read or change
// of a row of the search list or of the open order's lines. Percentages are plain numbers (12.5 is
// 12.5 %). A value that cannot be computed (a division by zero, a missing rate read as NaN) is 0.

// The discount shown: from the gross to the net price, 2 decimals; never negative.
double DESCONTO(double preco, double precoLiquido);

// Quantity times net price; 0 without a quantity. Not rounded.
double TOTAL_LIQUIDO(std::optional<int> quantidade, double precoLiquido);

// The tax-substitution tax per unit, 2 decimals, from the internal rates of the customer's state; 0 for a
// product without an ST row there (PRODUTO_ID_ST empty). The external rates do not enter it.
double VALOR_ST(const LinhaProduto& linha);

// Quantity times ST per unit; 0 without a quantity.
double TOTAL_ST(std::optional<int> quantidade, double valorSt);

// The term shown, in days: the price source's, else the table's, else the customer's maximum average term;
// never above that maximum, and at least 1 (a customer whose maximum is 0 sees 1 everywhere).
double PRAZO_VIEW(double prazo, double prazoTabela, double prazoMedioMaximo);

// The part of the line the stock can serve: 0 without stock or with less than one unit; the stock's worth
// when the quantity exceeds it; otherwise the line total.
double TOTAL_LIQ_ESTOQUE(std::optional<int> quantidade, std::optional<double> estoque, double precoLiquido);

// The financial discount of a line, 2 decimals.
double DESCONTO_FIN(double desconto3, double totalLiqEstoque);

// The bonus percentage a line gets, 4 decimals: none for a line that came with a combo; otherwise the
// order's bonus percentage as far as the net price stays at or above the minimum price, and none when the
// minimum is not below the net price.
double PercentualBonus(bool linhaDeCombo, double precoMinimo, double precoLiquido, double descontoAdicional);

// The bonus discount of a line, 2 decimals.
double DESCONTO_ADICIONAL_TOTAL(double totalLiqEstoque, double percentualBonus);

// The line's weight in the order's average term: term shown times the part the stock serves.
double CALCULO_PRAZO(double prazoView, double totalLiqEstoque);

// Fills DESCONTO, TOTAL_LIQUIDO, VALOR_ST, TOTAL_ST and PRAZO_VIEW of a search-list row.
void CalculaLinhaPesquisa(LinhaProduto& linha, double prazoMedioMaximo);

// Fills every derived value of an order line.
void CalculaLinhaPedido(LinhaProduto& linha, double prazoMedioMaximo);

} // namespace orvik
