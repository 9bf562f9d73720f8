/*
 * Starts the real installed program with its browser module absent or unloadable and checks that
 * it still reaches the main window and keeps running. Each case has its own installation and
 * server, and ends its program before the next begins.
 */
#include "app/ProgramaInstalado.h"

#include <QFile>

#include <csignal>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

#ifdef ORVIK_PROGRAMA

// The browser module is missing, or its file is no module at all: the program comes up all the same.
TEST(InicioSemNavegador, OProgramaChegaAJanelaPrincipal) {
    const struct {
        const char* caso;
        QByteArray modulo; // empty: no file
    } casos[] = {{"sem o módulo", {}},
                 {"módulo que não carrega", QByteArrayLiteral("\x7f"
                                                              "ELF lixo")}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const InstalacaoTeste instalacao;
        const ServidorTeste servidor;
        InstalaPrograma(instalacao, servidor);
        // An ASSERT inside the helper returns from the helper alone, so the test has to stop
        // itself.
        if (testing::Test::HasFatalFailure())
            return;
        if (!caso.modulo.isEmpty())
            instalacao.EscreveArquivo(QStringLiteral("OrvikNavegador.so"), caso.modulo);
        ASSERT_EQ(QFile::exists(instalacao.Caminho(QStringLiteral("OrvikNavegador.so"))),
                  !caso.modulo.isEmpty());

        QProcess programa;
        // EXPECT rather than ASSERT, so that a failure still reaches the code below that ends the
        // process.
        EXPECT_TRUE(IniciaAteJanelaPrincipal(programa, instalacao, servidor));
        EXPECT_EQ(programa.state(), QProcess::Running);
        // processId() is 0 once the process has ended, and kill with pid 0 would signal the test's
        // own process group.
        if (programa.state() == QProcess::Running)
            ::kill(static_cast<pid_t>(programa.processId()), SIGTERM);
        if (!programa.waitForFinished(10000)) {
            programa.kill();
            programa.waitForFinished();
        }
    }
}

#endif

} // namespace
} // namespace orvik::testes
