#pragma once

#include <QMutex>
#include <QWaitCondition>

namespace orvik {

// A manual-reset event: once signalled, every wait returns at once until it is reset.
class EventoManual final {
public:
    EventoManual() = default;
    Q_DISABLE_COPY_MOVE(EventoManual)

    void Sinaliza();
    // True when the event was signalled before the time ran out.
    bool Espera(int milissegundos);

private:
    QMutex trava_;
    QWaitCondition condicao_;
    bool sinalizado_ = false;
};

} // namespace orvik
