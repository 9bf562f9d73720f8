/*
 * Builds the JSON bodies and logins that the server tests share, and digs the token or the error
 * text out of the answers.
 */
#pragma once

#include "support/ClienteHttpTeste.h"
#include "support/ServidorTeste.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvik::testes {

// Demo credentials of the substitute server (its --help lists them).
inline const QString SenhaApiDemo = QStringLiteral("demo-api");
inline const QString CnpjUsuario1001 = QStringLiteral("11222333000181");

inline QByteArray CorpoJson(const QJsonObject& objeto) {
    return QJsonDocument(objeto).toJson(QJsonDocument::Compact);
}

// With the defaults this is an accepted login; a test varies one argument at a time. The answer is
// returned whole, so refusals can be examined too.
inline RespostaHttp LoginDemo(const ServidorTeste& servidor, const QString& usuarioId,
                              const QString& cnpj = QStringLiteral("N"),
                              const QString& senha = SenhaApiDemo) {
    return Requisita("POST", servidor.Metodo(QStringLiteral("Login")),
                     CorpoJson({{QStringLiteral("User"), QStringLiteral("Torvane")},
                                {QStringLiteral("Pas"), senha},
                                {QStringLiteral("UsuarioId"), usuarioId},
                                {QStringLiteral("Cnpj"), cnpj}}));
}

// A refused login gives an empty string here and no failure, so it shows up only when the token is
// used.
inline QString TokenDemo(const ServidorTeste& servidor, const QString& usuarioId = QStringLiteral("1001")) {
    return LoginDemo(servidor, usuarioId).Objeto().value(QLatin1String("authorization")).toString();
}

// Only the first entry of the Erro array is read. A missing key or an empty array yields an empty
// string, because Qt's JSON lookups return undefined values instead of failing.
inline QString ObsDoErro(const RespostaHttp& resposta) {
    return resposta.Objeto()
        .value(QLatin1String("Erro"))
        .toArray()
        .at(0)
        .toObject()
        .value(QLatin1String("Obs"))
        .toString();
}

} // namespace orvik::testes
