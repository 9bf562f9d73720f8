#pragma once

#include "screens/ui/ModuloNavegador.h"

#include <QWebEngineUrlSchemeHandler>

namespace orvik {

// Serves the "local" scheme with the program's answers: a file is streamed from the path the answer
// checked, a page from memory.
class ServidorEsquemaLocal final : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServidorEsquemaLocal)

public:
    ServidorEsquemaLocal(std::function<RespostaLocal(const QString&)> serve, QObject* pai);
    void requestStarted(QWebEngineUrlRequestJob* pedido) override;

private:
    std::function<RespostaLocal(const QString&)> serve_;
};

} // namespace orvik
