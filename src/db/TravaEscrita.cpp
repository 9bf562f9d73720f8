/*
 * Builds the mutex on the first call, thread-safely, and returns that same one afterwards.
 */
#include "db/TravaEscrita.h"

namespace orvik {

QMutex& TravaEscrita() {
    static QMutex trava;
    return trava;
}

} // namespace orvik
