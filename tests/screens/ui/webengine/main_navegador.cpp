// The real browser kit is a module that must be loaded, and its scheme registered, before the application
// object exists; so this test program has an entry point of its own.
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
    if (!orvik::CarregaModuloNavegador(QStringLiteral(ORVIK_MODULO_NAVEGADOR)))
        return 1;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    orvik::AplicacaoProtegida aplicacao(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
