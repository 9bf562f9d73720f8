/*
 * Names the machine and the user: the host name is cut to 15 characters, and the user comes from
 * the account database, with USER as fallback.
 */
#include "platform/Computador.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace orvik {

QString NomeComputador() { return QSysInfo::machineHostName().left(15); }

QString NomeUsuario() {
    // The record belongs to the C library and a later lookup may overwrite it, so the name is
    // copied at once.
    if (const passwd* conta = getpwuid(geteuid()))
        return QString::fromLocal8Bit(conta->pw_name);
    return QString::fromLocal8Bit(qgetenv("USER"));
}

bool ProcessoWow64() { return false; }

} // namespace orvik
