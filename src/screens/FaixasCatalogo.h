#pragma once

#include "order/FaixaPromocional.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace orvik {

struct ContextoPesquisa;

// The range grid of the catalogue: the ranges of the product's ordinary promotions (type A) that the
// customer may use in the promotion date window with the chosen price table and its price type, with the
// net price and real discount of the search grid's ranges, by minimum quantity and net price. A failed read
// throws Falha.
std::vector<FaixaPromocional> FaixasCatalogo(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                                             const QString& produtoId,
                                             const QString& RESPEITA_PRECO_MIN_PRODUTO);

// The range the typed quantity reaches (the one the grid is placed on), -1 for none or an empty text.
int FaixaFocadaCatalogo(const std::vector<FaixaPromocional>& faixas, const QString& textoDigitado);

} // namespace orvik
