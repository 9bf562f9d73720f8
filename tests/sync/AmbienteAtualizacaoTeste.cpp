/*
 * Supplies both sides of a table update: answers from a server and a local Firebird database to
 * apply them to. The answers come either from a running server or from tables built in memory,
 * behind the same function type and in the same envelope, so the code under test can take either.
 * In that envelope "Dados" lists the tables, each as compressed JSON text under "Compac". The
 * database is a copy of the model, opened under a connection name of its own and closed with its
 * owner.
 */
#include "AmbienteAtualizacaoTeste.h"

#include "db/ConexaoFirebird.h"
#include "support/ClienteHttpTeste.h"
#include "support/LinhasConsulta.h"
#include "sync/ConsultaTabela.h"
#include "sync/TextoCompactado.h"

#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <stdexcept>

namespace orvik::testes {

namespace {

QByteArray Json(const QJsonObject& objeto) {
    return QJsonDocument(objeto).toJson(QJsonDocument::Compact);
}

} // namespace

ChamadaServidor ChamadaHttp(const QString& metodos) {
    // The address is captured by value, so the function may outlive the string. It must end with a
    // slash, as the method name is simply appended. Any status but 200 becomes none.
    return [metodos](const QString& metodo, const QJsonObject& corpo,
                     const QString& token) -> std::optional<QJsonObject> {
        const RespostaHttp resposta = Requisita("POST", metodos + metodo, Json(corpo), token, 120000);
        if (resposta.status != 200)
            return std::nullopt;
        return resposta.Objeto();
    };
}

QString TokenServidor(const QString& metodos, const QString& usuarioId) {
    const RespostaHttp resposta = Requisita("POST", metodos + QStringLiteral("Login"),
                                            Json({{QStringLiteral("User"), QStringLiteral("Torvane")},
                                                  {QStringLiteral("Pas"), QStringLiteral("demo-api")},
                                                  {QStringLiteral("UsuarioId"), usuarioId},
                                                  {QStringLiteral("Cnpj"), QStringLiteral("N")}}));
    // An answer without "authorization" gives an empty string, not an error.
    return resposta.Objeto().value(QLatin1String("authorization")).toString();
}

QJsonArray LinhasServidor(const QString& metodos, const QString& tabela) {
    const auto envelope = ChamadaHttp(metodos)(
        QStringLiteral("BuscaAtualizacao"),
        {{QStringLiteral("Atualizacoes"), QJsonArray{MontaConsultaTabela(tabela, 1001)}}},
        TokenServidor(metodos));
    // A failed call or an empty "Dados" ends in an empty object here, because QJsonArray::at gives
    // an undefined value past the end.
    const QJsonObject elemento =
        envelope.value_or(QJsonObject()).value(QLatin1String("Dados")).toArray().at(0).toObject();
    // The unpacked text is a JSON object with a "Dados" of its own, which holds the rows.
    return QJsonDocument::fromJson(
               DescompactaTexto(elemento.value(QLatin1String("Compac")).toString()).toUtf8())
        .object()
        .value(QLatin1String("Dados"))
        .toArray();
}

QJsonObject CampoServidor(const QString& nome, const QString& tag, int tamanho) {
    return {{QStringLiteral("fieldName"), nome},
            {QStringLiteral("fieldclass"), tag},
            {QStringLiteral("size"), tamanho},
            {QStringLiteral("precision"), 0},
            {QStringLiteral("alignment"), QStringLiteral("taLeftJustify")}};
}

// This is the plain form of a table; ChamadaFixa compresses it whole and repeats its name outside.
QJsonObject TabelaServidor(const QString& tabela, const QJsonArray& estrutura, const QJsonArray& dados,
                           const QString& indice) {
    return {{QStringLiteral("Tabela"), tabela},
            {QStringLiteral("Structure"), estrutura},
            {QStringLiteral("Dados"), dados},
            {QStringLiteral("Index"), indice}};
}

ChamadaServidor ChamadaFixa(const QList<QJsonObject>& tabelas, QList<QJsonObject>* corpos) {
    QJsonArray elementos;
    for (const QJsonObject& tabela : tabelas)
        elementos.append(
            QJsonObject{{QStringLiteral("Tabela"), tabela.value(QLatin1String("Tabela"))},
                        {QStringLiteral("Compac"), CompactaTexto(QString::fromUtf8(Json(tabela)))}});
    const QJsonObject envelope{{QStringLiteral("Dados"), elementos}};
    // The envelope is built once and answers every call, whatever the method or token. corpos is
    // kept as a plain pointer, so the list must outlive the returned function.
    return [envelope, corpos](const QString&, const QJsonObject& corpo, const QString&) {
        if (corpos)
            corpos->append(corpo);
        return std::optional<QJsonObject>(envelope);
    };
}

BancoTeste::BancoTeste()
    : nomeConexao_(QStringLiteral("banco_teste_") + QUuid::createUuid().toString(QUuid::Id128)) {
    // The file has to be in place before Abre connects to it.
    instalacao_.CopiaBancoModelo();
    Abre();
}

BancoTeste::~BancoTeste() {
    Fecha();
}

QSqlDatabase BancoTeste::Banco() const {
    // The false stops Qt from reopening a closed connection when the handle is only being looked
    // up.
    return QSqlDatabase::database(nomeConexao_, false);
}

void BancoTeste::Abre() {
    ConexaoFirebird::Abre(nomeConexao_, Arquivo());
}

void BancoTeste::Fecha() {
    // A name with no registered connection is passed over, so the destructor can call this in
    // either state.
    if (QSqlDatabase::contains(nomeConexao_))
        ConexaoFirebird::Fecha(nomeConexao_);
}

void BancoTeste::Executa(const QString& sql, const QVariantList& parametros) const {
    QSqlQuery comando(Banco());
    // Values are bound by position: the first placeholder takes parametros.at(0).
    comando.prepare(sql);
    for (int i = 0; i < parametros.size(); ++i)
        comando.bindValue(i, parametros.at(i));
    if (!comando.exec())
        throw std::runtime_error(
            QString(sql + QStringLiteral(": ") + comando.lastError().text()).toStdString());
}

QList<QVariantList> BancoTeste::Linhas(const QString& sql) const {
    return testes::Linhas(Banco(), sql);
}

QVariant BancoTeste::Valor(const QString& sql) const {
    const QList<QVariantList> linhas = Linhas(sql);
    // No row gives an invalid QVariant; otherwise only the first column of the first row counts.
    return linhas.isEmpty() ? QVariant() : linhas.first().value(0);
}

} // namespace orvik::testes
