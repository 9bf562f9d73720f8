#pragma once

#include <QString>

namespace orvik {

// The file version of an executable as four numbers joined by points ("1.0.0.1"), read from the version
// record that our build puts into every executable (ELF section ".orvik_versao"). Empty when the file is
// not an executable of this platform or carries no record.
QString VersaoArquivo(const QString& caminho);

} // namespace orvik
