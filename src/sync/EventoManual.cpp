/*
 * A flag under a mutex, with a condition that wakes the waiting threads.
 */
#include "sync/EventoManual.h"

#include <QDeadlineTimer>

namespace orvik {

void EventoManual::Sinaliza() {
    QMutexLocker trava(&trava_);
    sinalizado_ = true;
    condicao_.wakeAll();
}

bool EventoManual::Espera(int milissegundos) {
    QMutexLocker trava(&trava_);
    // One deadline for all rounds: a spurious wake-up does not restart the time.
    const QDeadlineTimer prazo(milissegundos);
    while (!sinalizado_)
        if (!condicao_.wait(&trava_, prazo))
            break;
    return sinalizado_;
}

} // namespace orvik
