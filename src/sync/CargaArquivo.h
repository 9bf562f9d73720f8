#pragma once

#include <QByteArray>
#include <QString>

namespace orvik {

// The bytes of a file sent as a payload (Base64 of the bytes, packed). Throws Falha when it is not one.
QByteArray DecodificaCarga(const QString& carga);

// Writes the bytes as the file, replacing it; the folder must exist. Throws Falha when it cannot.
void GravaArquivo(const QString& caminho, const QByteArray& bytes);

} // namespace orvik
