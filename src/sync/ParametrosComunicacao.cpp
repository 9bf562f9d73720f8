/*
 * Reads the settings row with one query and reduces single columns and time stamps to plain
 * values.
 */
#include "sync/ParametrosComunicacao.h"

#include "app/Falha.h"

#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

QSqlRecord LeParametros(const QSqlDatabase& banco) {
    QSqlQuery consulta(banco);
    consulta.setForwardOnly(true);
    if (!consulta.exec(QStringLiteral("SELECT * FROM PARAMETROS")))
        throw Falha(consulta.lastError().text());
    return consulta.next() ? consulta.record() : QSqlRecord();
}

QString TextoDe(const QSqlRecord& registro, const QString& coluna) {
    const QVariant valor = registro.value(coluna);
    return valor.isNull() ? QString() : valor.toString();
}

// Only dates are compared: at 08:00 a stamp of 23:00 today counts, one of 23:59 yesterday does
// not.
bool DoDia(const QDateTime& carimbo, const QDateTime& agora) {
    return carimbo.isValid() && carimbo.date() >= agora.date();
}

QTime HoraDoDia(const QDateTime& carimbo) {
    if (!carimbo.isValid())
        return QTime(0, 0);
    const QTime hora = carimbo.time();
    // Rebuilt without milliseconds, so 08:15:30.900 equals 08:15:30.
    return QTime(hora.hour(), hora.minute(), hora.second());
}

} // namespace orvik
