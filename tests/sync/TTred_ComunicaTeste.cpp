/*
 * Tests how the communication cycle starts and how its worker thread lives and ends. The start-up
 * tests prepare the parameters, call Inicia and compare the recorded screens and the job queue.
 * The thread test runs the real worker against the test server with a job that throws once, then
 * stops it and looks at what it left behind. Screens and messages are recorded by the
 * environment's passos, and the queue and the connection data live in its estado.
 */
#include "AmbienteComunicacao.h"

#include "app/ValoresShell.h"
#include "sync/CicloComunicacao.h"
#include "sync/TTred_Comunica.h"

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <stdexcept>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

TEST(InicioComunicacao, TheStartUpChoosesTheScreenFromTheParameters) {
    struct Caso {
        const char* nome;
        QString versao; // empty: the program's own
        QString usuario;
        QVariant atualizacao;
        QStringList passos;
        QStringList fila;
    };
    // A refresh at 07:00 on this day counts as current, while the same time one day earlier opens
    // the update screen and queues AtualizaGeral.
    const QDateTime hoje(QDate(2026, 3, 2), QTime(7, 0));
    const QList<Caso> casos = {
        {"outra versao",
         QStringLiteral("0.0.0.1"),
         QStringLiteral("1001"),
         hoje,
         {QStringLiteral("AbreAtualizaEsquema")},
         {}},
        {"sem usuario", {}, {}, hoje, {QStringLiteral("AbreConfInicio")}, {}},
        {"dados antigos",
         {},
         QStringLiteral("1001"),
         hoje.addDays(-1),
         {QStringLiteral("AbreAtualizacao")},
         {QStringLiteral("AtualizaGeral")}},
        {"tudo em dia", {}, QStringLiteral("1001"), hoje, {}, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case gets its own environment, so steps and jobs of one case cannot show up in the
        // next.
        AmbienteComunicacao ambiente;
        ambiente.InstalaUsuario(caso.usuario);
        ambiente.Sql(QStringLiteral("update parametros set data_hora_atualizacao=:g"),
                     {{QStringLiteral("g"), caso.atualizacao}});
        CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
        // With no version given, the stored VERSAO is used as the program's own, so the two agree
        // and the start-up goes on to the later checks.
        if (caso.versao.isEmpty())
            ciclo.DefineVersaoPrograma(ambiente.Parametro(QStringLiteral("VERSAO")).toString());
        else
            ciclo.DefineVersaoPrograma(caso.versao);
        ciclo.Inicia();
        EXPECT_EQ(ambiente.passos.passos, caso.passos);
        EXPECT_EQ(ambiente.estado.Tarefas(), caso.fila);
        // The user and the server address are loaded in every case, even when the start-up ends in
        // a screen.
        EXPECT_EQ(ambiente.estado.Conexao().UsuarioSessao, caso.usuario);
        EXPECT_EQ(ambiente.estado.Conexao().EnderecoBase, ambiente.servidor.Base());
    }
}

TEST(InicioComunicacao, AMissingRequiredFileQueuesItsDownloadAndAnUnreadableDatabaseAsksForTheSchemaUpdate) {
    AmbienteComunicacao ambiente;
    // Without this table the parameters cannot be read at all, which must lead to the schema
    // update and not to a failed start.
    ambiente.Sql(QStringLiteral("drop table parametros"));
    Shell().ArquivosNecessarios = {QStringLiteral("db/config.txt"), QStringLiteral("Helvaro.exe")};
    CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
    ciclo.Inicia();
    EXPECT_EQ(ambiente.passos.passos, QStringList{QStringLiteral("AbreAtualizaEsquema")});
    // Two files are required, yet the download is queued as a single job.
    EXPECT_EQ(ambiente.estado.Tarefas(), QStringList{QStringLiteral("BuscaArquivos")});
}

TEST(InicioComunicacao, AnIncompleteInstallationFileIsToldAtTheStartAndNoCentralServiceIsGuessed) {
    AmbienteComunicacao ambiente;
    ambiente.InstalaUsuario(QStringLiteral("1001"), QStringLiteral("Externa"), false);
    ambiente.contexto->configuracao = ConfiguracaoInstalacao::Le();
    ASSERT_FALSE(ambiente.contexto->configuracao.problema.isEmpty());
    CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
    ciclo.DefineVersaoPrograma(ambiente.Parametro(QStringLiteral("VERSAO")).toString());
    ciclo.Inicia();
    EXPECT_EQ(ambiente.passos.Com(QStringLiteral("ExibeErro:")),
              QStringList{QStringLiteral("ExibeErro:") + ambiente.contexto->configuracao.problema});
    // Two further ticks must neither send a request nor turn the indicator red: with an incomplete
    // configuration the cycle does not even try to connect.
    ciclo.Tick();
    ciclo.Tick();
    EXPECT_TRUE(ambiente.CaminhosPedidos().isEmpty());
    EXPECT_TRUE(ambiente.passos.Com(QStringLiteral("Indicador:Vermelho")).isEmpty());
}

// Throws at its first call, succeeds afterwards; counts its calls across threads.
class ExecutorInstavel final : public ExecutorTarefa {
public:
    bool Executa(ContextoComunicacao&, const QString&) override {
        // fetch_add returns the count before the increment, so exactly one call sees 0 and throws.
        if (chamadas.fetch_add(1) == 0)
            throw std::runtime_error("disco cheio");
        return true;
    }
    // Atomic because the test thread reads it while the worker is still adding to it.
    std::atomic_int chamadas = 0;
};

TEST(TTred_Comunica, RunsOnItsOwnThreadLogsInByItselfSurvivesAThrowingJobAndStopsAtOnce) {
    AmbienteComunicacao ambiente;
    ambiente.InstalaUsuario(QStringLiteral("1001"), QStringLiteral("Externa"), false);
    // Both refresh dates are set to the present by the system clock, which the worker also uses
    // here, so old data does not bring in a refresh job.
    ambiente.Sql(
        QStringLiteral("update parametros set data_hora_atualizacao=:m, data_hora_atualizacao_estoque=:m"),
        {{QStringLiteral("m"), QDateTime::currentDateTime()}});
    ambiente.servidor.Controle("POST", QStringLiteral("/controle/atualizacao"),
                               {{QStringLiteral("Atualizacao"), QStringLiteral("2020-01-01T00:00:00")}});
    ambiente.estado.AdicionaTarefa(QStringLiteral("EnviaPedidos"));
    // Shared ownership lets the test read the counter while the executor is registered for the
    // worker.
    auto envio = std::make_shared<ExecutorInstavel>();
    ambiente.executores.Define(EtapaTarefa::EnviaPedidos, envio);
    Relogio::Define(nullptr); // the worker's own clock: real pauses between tries
    // The test's connection is closed so that only the worker's attachment is used.
    const QString arquivo = ambiente.instalacao.Caminho(QStringLiteral("db/DB.FBD"));
    TTred_Comunica comunica(arquivo, ambiente.estado, ambiente.passos, ambiente.executores,
                            ambiente.contexto->configuracao, {5, 5, 3600});
    comunica.start();
    const QDeadlineTimer prazo(20000);
    // The second call proves that the job stayed in the queue after the exception and that the
    // thread outlived it. The deadline keeps a stuck worker from hanging the test.
    while (envio->chamadas < 2 && !prazo.hasExpired())
        QThread::msleep(10);
    comunica.FinishThreadExecution();
    // The checks below read the recorded steps without a race because the thread has ended by
    // then. A QThread must also not be destroyed while it runs.
    EXPECT_TRUE(comunica.wait(5000));
    EXPECT_GE(envio->chamadas.load(), 2);
    EXPECT_TRUE(ambiente.estado.FilaVazia());
    EXPECT_EQ(ambiente.estado.Conexao().EnderecoBase, ambiente.servidor.Base());
    // The status names the job but not the exception's own text, "disco cheio", and it appears
    // once, for the one failure.
    EXPECT_EQ(ambiente.passos.Com(QStringLiteral("MensagemStatus:")),
              QStringList{QStringLiteral("MensagemStatus:Falha na tarefa EnviaPedidos: erro inesperado")});
    EXPECT_EQ(ambiente.passos.indicador, CorIndicador::Branco);
    // The worker's database connection must be gone from Qt's list once the thread has ended.
    EXPECT_FALSE(QSqlDatabase::connectionNames().contains(QStringLiteral("comunica_1")));
}

} // namespace
} // namespace orvik::testes
