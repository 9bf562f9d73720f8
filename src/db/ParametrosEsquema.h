#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace orvik {

// What the schema-update start-up reads of the PARAMETROS row; empty texts when the table has no row.
struct EstadoParametros {
    QString versao;
    QString usuarioId;
};

// nullopt when PARAMETROS cannot be read (a database that is not ours yet, or a broken one).
std::optional<EstadoParametros> LeEstadoParametros(const QSqlDatabase& banco);

// Clears the time of the last full refresh so that one follows; a failure is ignored.
void PedeAtualizacaoCompleta(const QSqlDatabase& banco);

// The file version of the running executable, the one the schema is stamped with.
QString VersaoPrograma();

} // namespace orvik
