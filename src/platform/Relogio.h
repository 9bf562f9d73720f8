#pragma once

#include <QDateTime>

namespace orvik {

// The one source of time of the program: tests replace it to set any date and hour and to make waits
// instantaneous.
class Relogio {
public:
    Relogio() = default;
    virtual ~Relogio() = default;
    Q_DISABLE_COPY_MOVE(Relogio)

    virtual QDateTime Agora() const;
    // Waits the given milliseconds, keeping the caller's event loop alive.
    virtual void Espera(int milissegundos);

    static Relogio& Atual();
    // nullptr puts the system clock back.
    static void Define(Relogio* relogio);
};

} // namespace orvik
