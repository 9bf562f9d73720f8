#pragma once

#include <QStringList>

namespace orvik::ArquivosInstalacao {

// Files that must exist in the program folder; the worker downloads the set when any is missing.
// The names are what the order server knows them by.
QStringList Necessarios();

// Files of the embedded database engine in the program folder.
QStringList Firebird();

} // namespace orvik::ArquivosInstalacao
