#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QString>

namespace orvik {

struct ContextoPesquisa;
struct LinhaProduto;

// The combos the "Abrir Combo" button of a row opens, each id followed by ",": the combo through which the
// product is in the open order; otherwise every combo valid today that has an item of this product for the
// customer's price type, except those the customer cannot be served. A failed read throws Falha.
QString CombosParaAbrir(const QSqlDatabase& banco, const LinhaProduto& linha,
                        const ContextoPesquisa& contexto, const QSet<QString>& combosIndisponiveis);

} // namespace orvik
