#pragma once

namespace orvik {

// Bounds the last part of the program's end: the worker's last statement and the embedded database
// engine's detach, which has been seen to spin for good. Every commit is on disk when it returns, so after
// the grace period nothing is left to lose (an open transaction rolls back) and the process ends with the
// given code instead of hanging.
void LimitaEncerramento(int segundos, int codigoSaida);

} // namespace orvik
