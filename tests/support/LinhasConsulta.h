#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

namespace orvik::testes {

// Every row of a query, read into memory (the query is gone afterwards); a failing query fails the test.
QList<QVariantList> Linhas(const QSqlDatabase& banco, const QString& sql);

} // namespace orvik::testes
