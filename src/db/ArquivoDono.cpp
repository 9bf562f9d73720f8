/*
 * Restricts access with owner-only modes, 0700 for a folder, whose owner needs the execute bit to
 * enter it, and 0600 for a file, and flushes file data through its own read-only descriptor.
 */
#include "db/ArquivoDono.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvik::ArquivoDono {

void RestringePasta(const QString& pasta) {
    ::chmod(QFile::encodeName(pasta).constData(), S_IRWXU);
}

void RestringeArquivo(const QString& arquivo) {
    ::chmod(QFile::encodeName(arquivo).constData(), S_IRUSR | S_IWUSR);
}

void GravaNoDisco(const QString& arquivo) {
    const int descritor = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    if (descritor < 0)
        return;
    ::fsync(descritor);
    ::close(descritor);
}

} // namespace orvik::ArquivoDono
