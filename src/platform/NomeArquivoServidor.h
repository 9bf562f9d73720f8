#pragma once

#include <QString>

#include <optional>

namespace orvik {

// The path inside the program folder of a file name sent by the server ("logo\Icone.ico"). Only a
// relative name with backslashes (or slashes) between its folders is taken: no "..", no drive, no root,
// and the result must lie inside the program folder. Anything else gives nothing and must not be written.
std::optional<QString> CaminhoArquivoServidor(const QString& nome);

} // namespace orvik
