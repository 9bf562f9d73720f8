#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace orvik {

// Puts a product's quantity into the open order (none: the product leaves it), with the moment of the
// change, under the write lock. Returns the database's message when the statement failed; empty on success.
QString GravaQuantidade(const QSqlDatabase& banco, const QString& produtoId, std::optional<qint64> quantidade,
                        const QDateTime& agora);

// The product's quantity as the open order holds it (none: not in it). A failed read throws Falha.
std::optional<int> QuantidadeGravada(const QSqlDatabase& banco, const QString& produtoId);

} // namespace orvik
