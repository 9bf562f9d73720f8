#pragma once

#include <QString>

#include <optional>

namespace orvik {

// The path named by an address of the "local" scheme, written as on the original platform: local://c/a/b.pdf
// names "c:\a\b.pdf". Slashes become backslashes, the rest is percent-decoded (a plus is a blank, "%%" one
// percent sign, "%" and two hex digits one Windows-1252 byte) and cut at its first question mark. An
// address without the two slashes, or with an incomplete percent sequence, names no path (empty).
QString CaminhoEnderecoLocal(const QString& endereco);

// The real file or folder behind such a path. The drive "c" (any case) is the folder raizUnidadeC (the
// filesystem root in the program); every other drive names nothing. The path is resolved inside that
// folder: a ".." above it, a NUL or a symbolic link that leads out of it names nothing, so nothing outside
// the folder is ever served. Only existing entries are returned, as their canonical path.
std::optional<QString> ArquivoCaminhoLocal(const QString& caminho, const QString& raizUnidadeC);

} // namespace orvik
