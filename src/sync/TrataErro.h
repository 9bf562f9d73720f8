#pragma once

#include <QJsonObject>
#include <QString>

namespace orvik {

struct ContextoComunicacao;
struct RespostaRest;

// The message of an error answer's "Erro" elements, carrying out the side effect of each reason code
// (emptying the commercial tables, opening the first configuration, dropping the token).
QString TrataErro(ContextoComunicacao& contexto, const QJsonObject& envelope);

// An answer with status 400 or 401: its message (empty without "Erro") on the message line of the
// configuration screens. False for any other answer.
bool MostraErroResposta(ContextoComunicacao& contexto, const RespostaRest& resposta);

} // namespace orvik
