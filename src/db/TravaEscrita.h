#pragma once

#include <QMutex>

namespace orvik {

// The one write lock of the process. Every writing statement or transaction on the database takes it
// (the worker per merge batch, the screens per statement or save), so that no writer waits behind
// another's open transaction or meets an update conflict. Never hold it while a user-interface step runs.
QMutex& TravaEscrita();

} // namespace orvik
