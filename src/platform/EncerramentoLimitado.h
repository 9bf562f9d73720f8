#pragma once

namespace orvik {

// Bounds the last part of the program's end. The embedded database engine has been seen to spin inside
// its detach for good; every statement is committed on its own, so after the grace period nothing is left
// to lose and the process ends with the given code instead of hanging.
void LimitaEncerramento(int segundos, int codigoSaida);

} // namespace orvik
