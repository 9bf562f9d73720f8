#pragma once

#include <QByteArray>
#include <QString>

#include "app/Falha.h"

namespace orvik {

// Packed text of the order server's bulk payloads: UTF-8, zlib (default level), Base64 (standard alphabet).
QString CompactaTexto(const QString& texto);

// The reverse. Throws Falha when the text is not Base64 or the zlib data is truncated or corrupt.
QString DescompactaTexto(const QString& compactado);
// Most bytes a packed text may unpack to: more is refused, so a forged stream cannot claim the memory.
inline constexpr qsizetype LimiteDescompactadoPadrao = qsizetype(512) << 20;

// A packed text that unpacks to more than the bound allows.
class FalhaTamanhoDescompactado final : public Falha {
public:
    using Falha::Falha;
};

// The same, stopping at the UTF-8 bytes (for a JSON parser, which reads them directly). Throws
// FalhaTamanhoDescompactado when they would pass `limite`.
QByteArray DescompactaBytes(const QString& compactado, qsizetype limite = LimiteDescompactadoPadrao);

} // namespace orvik
