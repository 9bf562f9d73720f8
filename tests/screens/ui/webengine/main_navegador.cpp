// The real browser kit, loaded from the module built beside the program as the program loads it: after the
// application object, before the first browser. So this test program has an entry point of its own.
#include "app/ui/AplicacaoProtegida.h"
#include "screens/ui/ModuloNavegador.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <unistd.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Chromium refuses to run as root inside its sandbox.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    orvik::AplicacaoProtegida aplicacao(argc, argv);
    if (!orvik::CarregaModuloNavegador(QStringLiteral(ORVIK_MODULO_NAVEGADOR)))
        return 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
