#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orvik {

// The combos (promotional tables of type "F") that cannot be served to the customer: at least one item is
// out of stock, short of its quantity, over its maximum, missing from the products or blocked by the sales
// rules. Returns the quoted TABELA_IDs separated by commas (empty when none) and stores them in the working
// settings' CombosIndisponiveis. Throws Falha when the database refuses the statements.
QString CombosDesc(const QSqlDatabase& banco, const QString& clienteId);

} // namespace orvik
