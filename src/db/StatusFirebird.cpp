#include "db/StatusFirebird.h"

namespace orvik {

QString MensagemStatusFirebird(const ISC_STATUS* status) {
    QString mensagem;
    char linha[1024];
    const ISC_STATUS* cursor = status;
    while (fb_interpret(linha, sizeof linha, &cursor) > 0) {
        if (!mensagem.isEmpty())
            mensagem += QLatin1Char('\n');
        mensagem += QString::fromUtf8(linha);
    }
    return mensagem;
}

} // namespace orvik
