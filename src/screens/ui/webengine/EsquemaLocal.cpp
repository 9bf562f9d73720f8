#include "screens/ui/webengine/EsquemaLocal.h"

#include <QWebEngineUrlScheme>

namespace orvik {

// The browser kit of the original platform could start this executable as one of its helper processes;
// Qt WebEngine ships its own helper executable (QtWebEngineProcess) and runs multi-process by default, so
// the program never starts as a helper and has no such branch.
void RegistraEsquemaLocal() {
    QWebEngineUrlScheme esquema(QByteArrayLiteral("local"));
    esquema.setSyntax(QWebEngineUrlScheme::Syntax::Host); // a standard scheme, any domain
    esquema.setFlags(QWebEngineUrlScheme::LocalScheme);   // local, not display-isolated
    QWebEngineUrlScheme::registerScheme(esquema);
}

} // namespace orvik
