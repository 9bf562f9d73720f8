#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace orvik {

// The path inside the program folder of a file name sent by the server ("logo\Icone.ico"). Only a
// relative name with backslashes (or slashes) between its folders is taken: no "..", no drive, no root,
// the result must lie inside the program folder, and the part of it that exists already, followed through
// its symbolic links, must still lie inside the program folder. Anything else gives nothing and must not
// be written or deleted.
std::optional<QString> CaminhoArquivoServidor(const QString& nome);

// The same, only for a name the program itself asked for in that exchange, exactly as it was sent.
std::optional<QString> CaminhoArquivoPedido(const QString& nome, const QStringList& pedidos);

} // namespace orvik
