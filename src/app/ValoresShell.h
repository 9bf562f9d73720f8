#pragma once

#include <QString>
#include <QStringList>

namespace orvik {

// Run-time values of the shell, set while the home window is created and read by every subsystem.
// Written once on the user-interface thread before the worker starts; read-only afterwards.
struct ValoresShell {
    QString TituloAplicacao; // "Torvane " and the company name: the plain message box's title
    QString NomeEmpresa;
    bool ModoDebug = false;
    QStringList ArquivosNecessarios;
    QStringList ArquivosFirebird;
};

ValoresShell& Shell();

} // namespace orvik
