#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "Sessoes.h"

#include <httplib.h>

#include <optional>

namespace orvik::devserver {

// Answers in the order server's envelope: "Dados" on success, "Erro" [{"Obs", "Contato"}] on error.
void RespondeJson(httplib::Response& resposta, int status, const QByteArray& corpo);
void RespondeDados(httplib::Response& resposta, const QJsonArray& dados);
void RespondeErro(httplib::Response& resposta, int status, const QString& obs,
                  const QString& contato = QString());
// The request's body as a JSON object; nothing when it is not one.
std::optional<QJsonObject> CorpoObjeto(const httplib::Request& requisicao);
// The user of the request's bearer token; otherwise answers 401 and gives nothing.
std::optional<qint64> UsuarioDoToken(const Sessoes& sessoes, const httplib::Request& requisicao,
                                     httplib::Response& resposta);

} // namespace orvik::devserver
