/*
 * Writes the JSON answers the handlers share and reads from a request what they need first: its
 * body object and its user. RespondeDados and RespondeErro wrap their content and hand it to
 * RespondeJson, which sets status and body. CorpoObjeto leaves the answer to its caller when it
 * gives nothing, whereas UsuarioDoToken has by then already written a 401, so its caller just
 * returns.
 */
#include "Respostas.h"

#include <QJsonDocument>

namespace orvik::devserver {

void RespondeJson(httplib::Response& resposta, int status, const QByteArray& corpo) {
    resposta.status = status;
    resposta.set_content(corpo.constData(), static_cast<size_t>(corpo.size()),
                         "application/json; charset=utf-8");
}

void RespondeDados(httplib::Response& resposta, const QJsonArray& dados) {
    RespondeJson(resposta, 200,
                 QJsonDocument(QJsonObject{{QStringLiteral("Dados"), dados}}).toJson(QJsonDocument::Compact));
}

void RespondeErro(httplib::Response& resposta, int status, const QString& obs, const QString& contato) {
    QJsonObject erro{{QStringLiteral("Obs"), obs}};
    // Without a contact the member is left out rather than sent empty.
    if (!contato.isEmpty())
        erro.insert(QStringLiteral("Contato"), contato);
    RespondeJson(resposta, status,
                 QJsonDocument(QJsonObject{{QStringLiteral("Erro"), QJsonArray{erro}}})
                     .toJson(QJsonDocument::Compact));
}

std::optional<QJsonObject> CorpoObjeto(const httplib::Request& requisicao) {
    QJsonParseError erro;
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(requisicao.body), &erro);
    // Valid JSON of another kind, such as the array [1], is refused just like a syntax error.
    if (erro.error != QJsonParseError::NoError || !json.isObject())
        return std::nullopt;
    return json.object();
}

std::optional<qint64> UsuarioDoToken(const Sessoes& sessoes, const httplib::Request& requisicao,
                                     httplib::Response& resposta) {
    if (!requisicao.has_header("Authorization")) {
        RespondeErro(resposta, 401, QStringLiteral("nao identificado"));
        return std::nullopt;
    }
    qint64 usuario = 0;
    // An unknown token (say, from before a restart) is treated as expired so that the client logs in again.
    if (sessoes.Verifica(requisicao.get_header_value("Authorization"), usuario) !=
        Sessoes::Situacao::Valida) {
        RespondeErro(resposta, 401, QStringLiteral("token expirado"));
        return std::nullopt;
    }
    return usuario;
}

} // namespace orvik::devserver
