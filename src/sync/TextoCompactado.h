#pragma once

#include <QByteArray>
#include <QString>

namespace orvik {

// Packed text of the order server's bulk payloads: UTF-8, zlib (default level), Base64 (standard alphabet).
QString CompactaTexto(const QString& texto);

// The reverse. Throws Falha when the text is not Base64 or the zlib data is truncated or corrupt.
QString DescompactaTexto(const QString& compactado);
// The same, stopping at the UTF-8 bytes (for a JSON parser, which reads them directly).
QByteArray DescompactaBytes(const QString& compactado);

} // namespace orvik
