/*
 * Answers a request by passing its fully encoded address to a callback and replying with what
 * comes back. A file path takes precedence over the in-memory body.
 */
#include "screens/ui/webengine/ServidorEsquemaLocal.h"

#include <QBuffer>
#include <QFile>
#include <QWebEngineUrlRequestJob>

namespace orvik {

ServidorEsquemaLocal::ServidorEsquemaLocal(std::function<RespostaLocal(const QString&)> serve, QObject* pai)
    : QWebEngineUrlSchemeHandler(pai), serve_(std::move(serve)) {}

void ServidorEsquemaLocal::requestStarted(QWebEngineUrlRequestJob* pedido) {
    const RespostaLocal resposta = serve_(pedido->requestUrl().toString(QUrl::FullyEncoded));
    if (!resposta.Arquivo.isEmpty()) {
        // The reply is read after this method returns, so the device is a child of the request and
        // lives exactly as long as it.
        auto* arquivo = new QFile(resposta.Arquivo, pedido);
        if (!arquivo->open(QIODevice::ReadOnly)) {
            // A file that cannot be opened fails the request; Corpo is not used instead.
            pedido->fail(QWebEngineUrlRequestJob::RequestFailed);
            return;
        }
        pedido->reply(resposta.TipoConteudo, arquivo);
        return;
    }
    // This kit answers every reply with status 200; the not-found page still tells what happened.
    auto* corpo = new QBuffer(pedido);
    corpo->setData(resposta.Corpo);
    corpo->open(QIODevice::ReadOnly);
    pedido->reply(resposta.TipoConteudo, corpo);
}

} // namespace orvik
