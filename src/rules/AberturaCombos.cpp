/*
 * Decides whether the combo window opens by itself, from a flag per form and a date in the
 * database. Devida reads the stored date, uses up the form's chance and stamps today, whatever the
 * answer.
 */
#include "rules/AberturaCombos.h"

#include "db/TransacaoEscrita.h"

#include <QSqlQuery>
#include <QVariant>

namespace orvik {

bool AberturaCombos::Devida(const QSqlDatabase& banco, const QDate& hoje, bool botaoVisivel) {
    if (feita_ || !botaoVisivel)
        return false;
    bool devida = false;
    {
        // The block ends the read before the same table is updated.
        QSqlQuery consulta(banco);
        if (consulta.exec(QStringLiteral("select DATA_HORA_ABERTURA_COMBO from parametros")) &&
            consulta.next() && !consulta.value(0).isNull())
            devida = hoje > consulta.value(0).toDate();
    }
    // Set whether or not the stamp succeeds, so this form does not ask again.
    feita_ = true;
    MarcaAberturaCombos(banco, hoje);
    return devida;
}

void MarcaAberturaCombos(const QSqlDatabase& banco, const QDate& hoje) {
    EscreveEmTransacao(banco, [&]() -> QString {
        QSqlQuery comando(banco);
        comando.prepare(QStringLiteral("update parametros set DATA_HORA_ABERTURA_COMBO=:hoje"));
        comando.bindValue(QStringLiteral(":hoje"), QDateTime(hoje, QTime(0, 0)));
        return comando.exec() ? QString() : QStringLiteral("falhou");
    });
}

} // namespace orvik
