#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orvik::ConexaoFirebird {

// Opens a QtSql connection of the calling thread to an embedded Firebird database file. The connection is
// registered under the given name; throws Falha with the database's message when it cannot be opened,
// and refuses a connection that did not reach the in-process engine.
QSqlDatabase Abre(const QString& nomeConexao, const QString& arquivo);

// Closes and unregisters a connection of the calling thread.
void Fecha(const QString& nomeConexao);

// Creates an empty database (dialect 3, UTF8, 16 KiB pages). Throws Falha on failure; never overwrites.
void CriaBanco(const QString& arquivo);

} // namespace orvik::ConexaoFirebird
