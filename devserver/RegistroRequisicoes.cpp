/*
 * Records HTTP requests as JSON objects for later reading. Registra masks the body and the
 * Authorization header before anything is stored, and only then takes the lock to append. Json
 * returns the list and Limpa empties it, both under the same lock.
 */
#include "RegistroRequisicoes.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace orvik::devserver {

namespace {

QString TextoMascarado(const std::string& corpo) {
    // The value pattern steps over escaped characters, so a quote inside the password does not end
    // the match early. Group 1 keeps the key and its spacing: "Pass": "abc" becomes "Pass": "***".
    static const QRegularExpression senhas(QStringLiteral(R"re(("(?:Pas|Pass)"\s*:\s*)"(?:[^"\\]|\\.)*")re"));
    return QString::fromUtf8(corpo).replace(senhas, QStringLiteral(R"re(\1"***")re"));
}

bool CabecalhoDoServidor(const std::string& nome) {
    // cpp-httplib adds the socket addresses to the request's headers.
    return nome == "REMOTE_ADDR" || nome == "REMOTE_PORT" || nome == "LOCAL_ADDR" || nome == "LOCAL_PORT";
}

} // namespace

void RegistroRequisicoes::Registra(const httplib::Request& requisicao) {
    QJsonObject cabecalhos;
    for (const auto& [nome, valor] : requisicao.headers) {
        if (CabecalhoDoServidor(nome))
            continue;
        const bool autorizacao =
            QString::fromStdString(nome).compare(QLatin1String("Authorization"), Qt::CaseInsensitive) == 0;
        const QString texto = QString::fromUtf8(valor);
        // Only the scheme survives, as in "Bearer ***". Inserting replaces an equal name, so a
        // repeated header keeps just one value.
        cabecalhos.insert(QString::fromStdString(nome),
                          autorizacao ? texto.section(QLatin1Char(' '), 0, 0) + QStringLiteral(" ***")
                                      : texto);
    }
    const QString corpo = TextoMascarado(requisicao.body);
    QJsonObject registro{
        {QStringLiteral("Metodo"), QString::fromStdString(requisicao.method)},
        {QStringLiteral("Caminho"), QString::fromStdString(requisicao.path)},
        {QStringLiteral("Cabecalhos"), cabecalhos},
        {QStringLiteral("Corpo"), corpo},
        {QStringLiteral("Momento"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs)}};
    // Parsed from the masked text, so Json carries the same masks as Corpo. An empty or non-JSON
    // body leaves the member out.
    const QJsonDocument json = QJsonDocument::fromJson(corpo.toUtf8());
    if (!json.isNull())
        registro.insert(QStringLiteral("Json"),
                        json.isObject() ? QJsonValue(json.object()) : QJsonValue(json.array()));
    const std::lock_guard trava(trava_);
    registros_.append(registro);
}

QJsonArray RegistroRequisicoes::Json() const {
    const std::lock_guard trava(trava_);
    // The returned copy is independent of later appends, so the caller can use it without the
    // lock.
    return registros_;
}

void RegistroRequisicoes::Limpa() {
    const std::lock_guard trava(trava_);
    registros_ = QJsonArray();
}

} // namespace orvik::devserver
