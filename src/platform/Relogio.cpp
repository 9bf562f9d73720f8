/*
 * Gives the current time and a wait through one replaceable object. Atual returns the clock set by
 * Define, or else a built-in one; Define keeps only the pointer, so that clock must outlive its
 * use.
 */
#include "platform/Relogio.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace orvik {

namespace {
Relogio*& relogioDefinido() {
    static Relogio* relogio = nullptr;
    return relogio;
}
} // namespace

QDateTime Relogio::Agora() const { return QDateTime::currentDateTime(); }

void Relogio::Espera(int milissegundos) {
    QDeadlineTimer prazo(milissegundos);
    while (!prazo.hasExpired()) {
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Naps of at most 20 ms let events run in between; the lower bound keeps the -1 of an
        // endless deadline from becoming a huge unsigned number.
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(20, std::max<qint64>(prazo.remainingTime(), 0))));
    }
}

Relogio& Relogio::Atual() {
    static Relogio sistema;
    Relogio* definido = relogioDefinido();
    return definido ? *definido : sistema;
}

void Relogio::Define(Relogio* relogio) { relogioDefinido() = relogio; }

} // namespace orvik
