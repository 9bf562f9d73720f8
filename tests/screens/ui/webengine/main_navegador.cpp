// Entry point of the tests that run the real browser module: it is loaded, and the "local" scheme
// registered, before the application object exists, as the program does.
#include "app/ui/AplicacaoProtegida.h"
#include "screens/ui/ModuloNavegador.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <unistd.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Chromium refuses to run as root with its sandbox.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (!orvik::CarregaModuloNavegador(QStringLiteral(ORVIK_MODULO_NAVEGADOR)))
        return 2;
    orvik::AplicacaoProtegida aplicacao(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
