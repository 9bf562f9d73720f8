#pragma once

#include <QString>

namespace orvik {

// True only for a complete executable of this platform's kind (64-bit little-endian ELF for this
// processor, with every segment and section inside the file) that carries our version record and ends
// with a valid signature, by the build's key, of the rest of the file. A download that fails this is never
// installed or run.
bool ExecutavelValido(const QString& caminho);

} // namespace orvik
