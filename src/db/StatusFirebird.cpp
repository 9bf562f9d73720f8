/*
 * Turns a Firebird status vector into text by joining its messages with the separator the caller
 * needs.
 */
#include "db/StatusFirebird.h"

namespace orvik {

namespace {

QString Mensagens(const ISC_STATUS* status, QLatin1String separador) {
    QString mensagem;
    char linha[1024];
    const ISC_STATUS* cursor = status;
    // Each call moves the cursor to the next message and returns 0 after the last, so a vector
    // without messages gives an empty text.
    while (fb_interpret(linha, sizeof linha, &cursor) > 0) {
        if (!mensagem.isEmpty())
            mensagem += separador;
        mensagem += QString::fromUtf8(linha);
    }
    return mensagem;
}

} // namespace

QString MensagemStatusFirebird(const ISC_STATUS* status) {
    return Mensagens(status, QLatin1String("\n"));
}

QString MensagemComandoFirebird(const ISC_STATUS* status) {
    return Mensagens(status, QLatin1String(" - ")).trimmed();
}

} // namespace orvik
