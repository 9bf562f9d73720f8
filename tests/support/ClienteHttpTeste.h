#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QString>

namespace orvik::testes {

struct RespostaHttp {
    int status = 0; // 0 when no answer came
    QByteArray corpo;
    QNetworkReply::NetworkError erro = QNetworkReply::NoError;

    QJsonObject Objeto() const { return QJsonDocument::fromJson(corpo).object(); }
};

// One blocking HTTP exchange on a local event loop; a bearer token when given.
RespostaHttp Requisita(const QByteArray& verbo, const QString& endereco, const QByteArray& corpo = {},
                       const QString& token = {}, int tempoLimiteMs = 20000);

} // namespace orvik::testes
