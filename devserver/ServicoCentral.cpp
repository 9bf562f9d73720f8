/*
 * Plays a directory service in two steps: Login exchanges the configured credentials for a token,
 * and Endereco accepts that token and answers with the encoded address. Both share sessoes_, which
 * belongs to this object, so its tokens are separate from those of the order services.
 */
#include "ServicoCentral.h"

#include "Respostas.h"
#include "app/EnderecoServidor.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace orvik::devserver {

// The options and the port are held by reference and must outlive this object. The port is read at
// each address request, so it may be set after construction.
ServicoCentral::ServicoCentral(const OpcoesServidor& opcoes, const std::atomic<int>& porta)
    : opcoes_(opcoes), porta_(porta), sessoes_(std::chrono::seconds(opcoes.validadeTokenSegundos)) {}

void ServicoCentral::Registra(Rotas& servidor) {
    servidor.Post("/talcor/v1/login",
                  [this](const auto& requisicao, auto& resposta) { Login(requisicao, resposta); });
    // The group also matches an empty segment, so a bad code reaches Endereco and gets its 400
    // instead of missing the route.
    servidor.Get(R"(/talcor/v1/endereco/([^/]*))",
                 [this](const auto& requisicao, auto& resposta) { Endereco(requisicao, resposta); });
}

void ServicoCentral::Login(const httplib::Request& requisicao, httplib::Response& resposta) {
    const auto corpo = CorpoObjeto(requisicao);
    if (!corpo || !corpo->value(QLatin1String("User")).isString() ||
        !corpo->value(QLatin1String("Pass")).isString())
        return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
    if (corpo->value(QLatin1String("User")).toString() != opcoes_.usuarioCentral ||
        corpo->value(QLatin1String("Pass")).toString() != opcoes_.senhaCentral)
        return RespondeErro(resposta, 401, QStringLiteral("senha incorreta"));
    // The session is opened for user 0, as Endereco checks just the token and does not use the
    // user it yields.
    RespondeJson(resposta, 200,
                 QJsonDocument(QJsonObject{{QStringLiteral("token"), sessoes_.Abre(0)}})
                     .toJson(QJsonDocument::Compact));
}

void ServicoCentral::Endereco(const httplib::Request& requisicao, httplib::Response& resposta) {
    qint64 usuario = 0;
    // A missing header is not told apart: it reads as an empty text, and every result but Valida
    // gets the same answer.
    if (sessoes_.Verifica(requisicao.get_header_value("Authorization"), usuario) != Sessoes::Situacao::Valida)
        return RespondeErro(resposta, 401, QStringLiteral("token expirado"));
    // Accepts 1 to 10 plain letters or digits: "SP01" passes, "SP-01" does not. The code's form is
    // checked, but the answer does not depend on it.
    static const QRegularExpression codigoRegiao(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    if (!codigoRegiao.match(QString::fromStdString(requisicao.matches[1].str())).hasMatch())
        return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
    // Both addresses lead here; different keys make the two texts differ as they do in the field.
    const QString host = QStringLiteral("127.0.0.1");
    const QJsonObject conexao{{QStringLiteral("id"), 1},
                              {QStringLiteral("interno"), CodificaEndereco(host, porta_.load(), 7)},
                              {QStringLiteral("externo"), CodificaEndereco(host, porta_.load(), 11)}};
    RespondeJson(resposta, 200,
                 QJsonDocument(QJsonObject{{QStringLiteral("conexoes"), QJsonArray{conexao}}})
                     .toJson(QJsonDocument::Compact));
}

} // namespace orvik::devserver
