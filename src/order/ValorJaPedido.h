#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace orvik {

// What the customer has already ordered: pending sales plus today's orders that were sent (not cancelled,
// being edited or only saved), to 4 decimals. Throws Falha when the database cannot be read.
double ValorJaPedido(const QSqlDatabase& banco, const QString& clienteId, const QDate& hoje);

} // namespace orvik
