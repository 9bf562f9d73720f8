/*
 * Sends one request and turns the asynchronous reply into a plain return value, running a local
 * event loop until it finishes. Other events of the thread are still handled meanwhile, so slots
 * and timers may run during the call.
 */
#include "support/ClienteHttpTeste.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace orvik::testes {

RespostaHttp Requisita(const QByteArray& verbo, const QString& endereco, const QByteArray& corpo,
                       const QString& token, int tempoLimiteMs) {
    QNetworkAccessManager rede;
    QNetworkRequest pedido{QUrl(endereco)};
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    pedido.setTransferTimeout(tempoLimiteMs);
    if (!token.isEmpty())
        pedido.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkReply* resposta = rede.sendCustomRequest(pedido, verbo, corpo);
    QEventLoop espera;
    QObject::connect(resposta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    espera.exec();
    RespostaHttp resultado;
    // Without an answer the attribute is an invalid QVariant, which toInt() turns into 0; the
    // error then tells why.
    resultado.status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    resultado.corpo = resposta->readAll();
    resultado.erro = resposta->error();
    resposta->deleteLater();
    return resultado;
}

} // namespace orvik::testes
