#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace orvik::testes {

// Reads what a database really holds, straight from its system tables, written the way a person reads a
// schema: "VARCHAR(20) NOT NULL", "NUMERIC(10,2)", "INTEGER".
namespace Catalogo {

void Executa(const QSqlDatabase& banco, const QString& sql);
// The rows as text, fields joined by "|", NULL for a null, dates and times in ISO form.
QStringList Texto(const QSqlDatabase& banco, const QString& sql);

// Empty when the column does not exist.
QString Coluna(const QSqlDatabase& banco, const QString& tabela, const QString& coluna);
QStringList Colunas(const QSqlDatabase& banco, const QString& tabela);
// "TABELA (A,B)" for a primary key or an index; empty when it does not exist.
QString Indice(const QSqlDatabase& banco, const QString& nome);
QStringList TabelasEVisoes(const QSqlDatabase& banco);

// Every table, column, index, key, view and domain of the database, one sorted line each.
QStringList Retrato(const QSqlDatabase& banco);

} // namespace Catalogo

} // namespace orvik::testes
