/*
 * Judges at the end of a run whether the restored copy may move to the name that the next start
 * takes over. Registra keeps the engine's write count from before the backup; Conclui compares it
 * with the current one. Both share that number under one mutex.
 */
#include "db/RestauracaoPendente.h"

#include "db/TDM.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlQuery>

#include <filesystem>
#include <optional>
#include <system_error>

namespace orvik::RestauracaoPendente {

namespace {

QMutex trava;
std::optional<qint64> escritasNaCopia;

std::optional<qint64> EscritasDoBanco(const QSqlDatabase& banco) {
    QSqlQuery consulta(banco);
    consulta.setForwardOnly(true);
    if (!consulta.exec(QStringLiteral(
            "SELECT S.MON$RECORD_INSERTS + S.MON$RECORD_UPDATES + S.MON$RECORD_DELETES FROM MON$DATABASE D "
            "JOIN MON$RECORD_STATS S ON S.MON$STAT_ID = D.MON$STAT_ID")) ||
        !consulta.next())
        return std::nullopt;
    // Inserts, updates and deletes are added up, so 5, 3 and 1 give 9.
    return consulta.value(0).toLongLong();
}

} // namespace

void Registra(const QSqlDatabase& banco) {
    const QMutexLocker travado(&trava);
    escritasNaCopia = EscritasDoBanco(banco);
}

void Conclui(const QSqlDatabase& banco) {
    const QMutexLocker travado(&trava);
    const QString restaurado = TDM::ArquivoBancoRestauradoPendente();
    if (!escritasNaCopia || !QFileInfo::exists(restaurado))
        return;
    const qint64 antes = *escritasNaCopia;
    // The count serves once: a second Conclui without a new Registra returns early.
    escritasNaCopia.reset();
    const auto escritas = EscritasDoBanco(banco);
    // A count that can't be read is treated like one that moved: the copy stays.
    if (!escritas || *escritas != antes)
        return;
    std::error_code erro;
    std::filesystem::rename(QFile::encodeName(restaurado).toStdString(),
                            QFile::encodeName(TDM::ArquivoBancoRestaurado()).toStdString(), erro);
}

} // namespace orvik::RestauracaoPendente
