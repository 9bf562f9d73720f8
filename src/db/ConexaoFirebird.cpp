/*
 * Opens and closes named Qt connections to a Firebird file and creates new database files,
 * reporting failures by throwing Falha. Abre() accepts a connection only when the engine runs
 * inside this process. CriaBanco() goes through the client library instead, because the Qt driver
 * opens only databases that already exist, and it leaves nothing attached.
 */
#include "db/ConexaoFirebird.h"

#include "app/Falha.h"
#include "ConfiguracaoBuild.h"
#include "db/MensagemBanco.h"
#include "db/StatusFirebird.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>


#include <string>

namespace orvik::ConexaoFirebird {

namespace {

// A plain path falls through to a TCP connection to a local server when the engine plugin is missing:
// only an in-process attachment has no network protocol.
bool conectadoAoMotorEmbarcado(const QSqlDatabase& banco) {
    QSqlQuery consulta(banco);
    // A query that fails or returns no row counts as not embedded, so Abre() refuses the
    // connection in doubt.
    if (!consulta.exec(QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') FROM RDB$DATABASE")) ||
        !consulta.next())
        return false;
    return consulta.value(0).isNull();
}

} // namespace

QSqlDatabase Abre(const QString& nomeConexao, const QString& arquivo) {
    // A known name is reused, since adding it again would replace the registered connection. The
    // false keeps Qt from opening it with its old settings.
    QSqlDatabase banco = QSqlDatabase::contains(nomeConexao) ? QSqlDatabase::database(nomeConexao, false)
                                                              : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nomeConexao);
    if (!banco.isValid())
        throw Falha(QStringLiteral("O driver do Firebird (QIBASE) não está instalado."));
    // Connection settings take effect only at open(), so a reused connection is closed before they
    // change.
    banco.close();
    banco.setDatabaseName(arquivo);
    banco.setUserName(QStringLiteral("SYSDBA"));
    banco.setPassword(QString::fromLatin1(build::SenhaSysdba));
    banco.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!banco.open())
        throw Falha(MensagemBanco(banco.lastError()));
    if (!conectadoAoMotorEmbarcado(banco)) {
        banco.close();
        throw Falha(QStringLiteral("O motor embarcado do Firebird não foi encontrado (pacote firebird3.0-server-core)."));
    }
    return banco;
}

void Fecha(const QString& nomeConexao) {
    if (!QSqlDatabase::contains(nomeConexao))
        return;
    // The handle here is a temporary that is gone before the next line; removing a connection
    // while a QSqlDatabase still refers to it makes Qt warn and leaves that handle unusable.
    QSqlDatabase::database(nomeConexao, false).close();
    QSqlDatabase::removeDatabase(nomeConexao);
}

void CriaBanco(const QString& arquivo) {
    if (QFileInfo::exists(arquivo))
        throw Falha(QStringLiteral("O arquivo \"%1\" já existe.").arg(arquivo));
    QString caminho = QFileInfo(arquivo).absoluteFilePath();
    // The path goes inside a quoted SQL literal, where a quote is written twice: d'or becomes
    // d''or.
    caminho.replace(QLatin1Char('\''), QLatin1String("''"));
    QString senha = QString::fromLatin1(build::SenhaSysdba);
    senha.replace(QLatin1Char('\''), QLatin1String("''"));
    const QString sql = QStringLiteral("CREATE DATABASE '") + caminho + QStringLiteral("' USER 'SYSDBA' PASSWORD '") + senha +
                        QStringLiteral("' PAGE_SIZE 16384 DEFAULT CHARACTER SET UTF8");
    const std::string comando = sql.toStdString();
    ISC_STATUS_ARRAY status{};
    isc_db_handle banco = 0;
    isc_tr_handle transacao = 0;
    if (isc_dsql_execute_immediate(status, &banco, &transacao, 0, comando.c_str(), 3, nullptr))
        throw Falha(QStringLiteral("Não foi possível criar o banco de dados \"%1\":\n%2").arg(arquivo, MensagemStatusFirebird(status)));
    // Creating the database also attaches to it, so the attachment is released here and Abre()
    // makes its own.
    isc_detach_database(status, &banco);
}

} // namespace orvik::ConexaoFirebird
