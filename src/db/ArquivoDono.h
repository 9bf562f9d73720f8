#pragma once

#include <QString>

namespace orvik::ArquivoDono {

// Database files hold every customer of the representative: the folder that holds them and each file are
// readable and writable by their owner only.
void RestringePasta(const QString& pasta);
void RestringeArquivo(const QString& arquivo);

// Writes the file's data to disk, so that a rename that follows never installs a file whose pages were
// still in memory.
void GravaNoDisco(const QString& arquivo);

} // namespace orvik::ArquivoDono
