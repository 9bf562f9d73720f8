#pragma once

#include <QString>

#include <vector>

namespace orvik {

// One promotional quantity range of a product, as the range grid beside the order form's product grids
// lists it, with its net price and real discount computed on the client.
struct FaixaPromocional {
    QString PROGRESSIVO_ID;
    double DESCONTO = 0; // combined discount of the range, 2 decimals
    double PRAZO = 0;
    double PRECO = 0;
    QString PRODUTO_ID;
    double QUANTIDADE = 0;        // range minimum
    double QUANTIDADE_MAXIMA = 0; // range maximum; 0 or less: none
    QString TABELA_ID;
    QString TIPO;      // of the promotional table
    double PRECO1 = 0; // gross price less the combined discount
    double PRECO_MINIMO = 0;
    QString BRINDE;
    QString QTD_MAX_BLOQUEADA;
    QString FERIR_PRECO_MINIMO; // of the product: "N" keeps the range at or above the minimum price

    // Derived.
    double PRECO_LIQUIDO = 0;
    double DESCONTO_REAL = 0;
};

// Net price and real discount of a range of the search grid's product: the discounted price to 2 decimals,
// raised to the minimum price (to 2 decimals) when the setting RESPEITA_PRECO_MIN_PRODUTO is "S" or the
// product may not go below it; the real discount is the one from the price to that net price, never
// negative.
void CalculaFaixaPesquisa(FaixaPromocional& faixa, const QString& RESPEITA_PRECO_MIN_PRODUTO);

// The same for a range of the order grid's product: the discounted price and the minimum price as they are,
// and the range's own discount as the real one unless the minimum price raised the net price.
void CalculaFaixaPedido(FaixaPromocional& faixa, const QString& RESPEITA_PRECO_MIN_PRODUTO);

// The range a quantity reaches among the ranges of one product (in their order: by minimum quantity, then
// by discount): the cheapest by net price among those whose interval holds the quantity, the earlier one
// on equal prices, never one at 50000.00 or more. Returns the index of the row the range list is placed
// on for it, or -1 when no range applies.
int FaixaAplicavel(double quantidade, const std::vector<FaixaPromocional>& faixas);

} // namespace orvik
