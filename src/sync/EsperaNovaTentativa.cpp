#include "sync/EsperaNovaTentativa.h"

#include <algorithm>

namespace orvik {

int EsperaNovaTentativa::Restante(const QDateTime& agora, const QString& assunto) {
    if (assunto != assunto_) {
        assunto_ = assunto;
        Conseguiu();
    }
    if (!proxima_.isValid() || agora >= proxima_)
        return 0;
    // Rounded up, so that "0 s" is never shown while waiting.
    return static_cast<int>((agora.msecsTo(proxima_) + 999) / 1000);
}

int EsperaNovaTentativa::Falhou(const QDateTime& agora, const QString& assunto) {
    if (assunto != assunto_) {
        assunto_ = assunto;
        falhas_ = 0;
    }
    const int segundos = std::min(1 << falhas_, MaximoSegundos);
    falhas_ = std::min(falhas_ + 1, 9); // 2^9 is past the cap already
    proxima_ = agora.addSecs(segundos);
    return segundos;
}

void EsperaNovaTentativa::Conseguiu() {
    falhas_ = 0;
    proxima_ = QDateTime();
}

} // namespace orvik
