/*
 * Reads version and user from PARAMETROS, clears its refresh time and gives the executable's
 * version; an unreadable table yields nullopt, a table without rows an empty state.
 */
#include "db/ParametrosEsquema.h"

#include "platform/VersaoArquivo.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

namespace orvik {

namespace {

// A null number would read as "0".
QString texto(const QVariant& valor) {
    return valor.isNull() ? QString() : valor.toString();
}

} // namespace

std::optional<EstadoParametros> LeEstadoParametros(const QSqlDatabase& banco) {
    QSqlQuery consulta(banco);
    consulta.setForwardOnly(true);
    if (!consulta.exec(QStringLiteral("SELECT * FROM PARAMETROS")))
        return std::nullopt;
    EstadoParametros estado;
    if (consulta.next()) {
        // The columns are looked up by name in whatever the table has: a missing one gives an
        // invalid QVariant, which texto turns into an empty text.
        const QSqlRecord linha = consulta.record();
        estado.versao = texto(linha.value(QStringLiteral("VERSAO")));
        estado.usuarioId = texto(linha.value(QStringLiteral("USUARIO_ID")));
    }
    return estado;
}

void PedeAtualizacaoCompleta(const QSqlDatabase& banco) {
    QSqlQuery(banco).exec(QStringLiteral("update parametros set data_hora_atualizacao= null "));
}

QString VersaoPrograma() {
    return VersaoArquivo(QCoreApplication::applicationFilePath());
}

} // namespace orvik
