#include "sync/InterrupcaoTrocas.h"

#include <QNetworkReply>

namespace orvik {

namespace {

// The answer lives in the worker's thread; the abort runs there, inside the wait for it.
void AbortaNaLinhaDaResposta(QNetworkReply* resposta) {
    QMetaObject::invokeMethod(resposta, &QNetworkReply::abort, Qt::QueuedConnection);
}

} // namespace

void InterrupcaoTrocas::Interrompe() {
    QMutexLocker trava(&trava_);
    interrompida_ = true;
    if (atual_)
        AbortaNaLinhaDaResposta(atual_);
}

bool InterrupcaoTrocas::Interrompida() const {
    QMutexLocker trava(&trava_);
    return interrompida_;
}

void InterrupcaoTrocas::Acompanha(QNetworkReply* resposta) {
    QMutexLocker trava(&trava_);
    atual_ = resposta;
    if (interrompida_)
        AbortaNaLinhaDaResposta(atual_);
}

void InterrupcaoTrocas::Solta() {
    QMutexLocker trava(&trava_);
    atual_ = nullptr;
}

} // namespace orvik
