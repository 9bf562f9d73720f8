#pragma once

#include <cstddef>

// How our executables carry their signature: the file ends with the Ed25519 signature (64 bytes) of
// everything before it, followed by this mark. Shared by the build's signing tool and the program, so
// plain C++ only.
namespace orvik::assinatura {
inline constexpr char Marca[8] = {'O', 'R', 'V', 'I', 'K', 'A', 'S', 'S'};
inline constexpr std::size_t TamanhoAssinatura = 64;
inline constexpr std::size_t TamanhoFinal = TamanhoAssinatura + sizeof Marca;
} // namespace orvik::assinatura
