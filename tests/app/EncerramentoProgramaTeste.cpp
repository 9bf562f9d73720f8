#include "app/ProgramaInstalado.h"
#include "db/ConexaoFirebird.h"
#include "platform/InstanciaUnica.h"
#include "support/InstalacaoTeste.h"
#include "support/ServidorTeste.h"

#include <QProcess>
#include <QSqlQuery>

#include <csignal>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

#ifdef ORVIK_PROGRAMA

const QString Titulo = QStringLiteral("Torvane Brenal Distribuidora");

// An installed representative whose every exchange meets a server that answers after a minute.
void PreparaInstalacao(const InstalacaoTeste& instalacao, const ServidorTeste& servidor) {
    InstalaPrograma(instalacao, servidor);
    if (testing::Test::HasFatalFailure())
        return;
    servidor.Controle("POST", QStringLiteral("/controle/falhas"),
                      {{QStringLiteral("Metodo"), QStringLiteral("*")},
                       {QStringLiteral("Tipo"), QStringLiteral("atraso")},
                       {QStringLiteral("AtrasoMs"), 60000}});
}

TEST(EncerramentoPrograma, ATerminatedProgramEndsPromptlyDuringASlowExchangeAndFreesItsTitle) {
    const InstalacaoTeste instalacao;
    const ServidorTeste servidor;
    PreparaInstalacao(instalacao, servidor);
    if (testing::Test::HasFatalFailure())
        return;

    QProcess programa;
    // The worker is waiting on the server once the server has its request.
    ASSERT_TRUE(IniciaAteJanelaPrincipal(programa, instalacao, servidor));
    const PastaTemporariaDoPrograma pastaDoPrograma(instalacao);
    InstanciaUnica outra(Titulo);
    ASSERT_TRUE(outra.PedeParaMostrar()); // the program holds its title

    const qint64 processo = programa.processId();
    ASSERT_GT(processo, 0);
    ASSERT_EQ(::kill(static_cast<pid_t>(processo), SIGTERM), 0);
    // A bound for a loaded machine; the program allows itself about two seconds.
    const bool terminou = programa.waitForFinished(10000);
    if (!terminou) {
        programa.kill();
        programa.waitForFinished();
    }
    EXPECT_TRUE(terminou);
    EXPECT_FALSE(outra.PedeParaMostrar());
    EXPECT_TRUE(outra.Registra());

    // What was committed before is still there.
    const QString conexao = QStringLiteral("encerramento_depois");
    ConexaoFirebird::Abre(conexao, instalacao.Caminho(QStringLiteral("db/DB.FBD")));
    {
        QSqlQuery consulta(QSqlDatabase::database(conexao, false));
        ASSERT_TRUE(consulta.exec(QStringLiteral("SELECT USUARIO_ID FROM PARAMETROS")));
        ASSERT_TRUE(consulta.next());
        EXPECT_EQ(consulta.value(0).toInt(), 1001);
    }
    ConexaoFirebird::Fecha(conexao);
}

#endif

} // namespace
} // namespace orvik::testes
