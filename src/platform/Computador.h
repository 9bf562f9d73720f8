#pragma once

#include <QString>

namespace orvik {

// The computer's name, at most 15 characters, as the original platform reported it.
QString NomeComputador();

// The login name of the user running the program.
QString NomeUsuario();

// A 32-bit process under a 64-bit system: never the case on this platform.
bool ProcessoWow64();

} // namespace orvik
