// Entry point of every test program: the screens' programs need the program's own widget application (its
// safety net stays off until a test gives it a prompter), the others a core one.
#ifdef ORVIK_TESTES_TELAS
#include "app/ui/AplicacaoProtegida.h"
using AplicacaoTestes = orvik::AplicacaoProtegida;
#else
#include <QCoreApplication>
using AplicacaoTestes = QCoreApplication;
#endif
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    AplicacaoTestes aplicacao(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
