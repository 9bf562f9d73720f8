/*
 * Checks which tasks the periodic schedule puts in the queue and how the communication cycle takes
 * them out. The schedule tests call ExecutaAgenda directly with a chosen counter and compare the
 * whole queue, so nothing queued is run. The cycle tests call Tick by hand, with runners that only
 * record their calls, and look at the queue, the counter and the recorded steps after each tick.
 * The order of the ticks matters, since each one starts from the token and queue left by the one
 * before.
 */
#include "AmbienteComunicacao.h"

#include "sync/AgendaPeriodica.h"
#include "sync/CicloComunicacao.h"

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

// The age is counted back from the environment's clock and not from the real date, so the cases
// give the same result on any day.
void InserePedido(const AmbienteComunicacao& ambiente, int id, const QString& status, int diasAtras) {
    ambiente.Sql(QStringLiteral("insert into pedido (pedido_id, data_pedido, status) values (:i, :d, :s)"),
                 {{QStringLiteral("i"), id},
                  {QStringLiteral("d"), ambiente.relogio.Agora().date().addDays(-diasAtras)},
                  {QStringLiteral("s"), status}});
}

// filaDepois is the complete queue expected after the check, in order, including whatever
// filaAntes had put there.
struct CasoAgenda {
    const char* nome;
    int contador;
    QList<QPair<QString, int>> pedidos; // status, days ago
    QStringList filaAntes;
    QStringList filaDepois;
};

TEST(AgendaPeriodica, EachCheckQueuesFromTheOrdersOfItsPeriod) {
    const QString Retornos = QStringLiteral("BuscaRetornos");
    const QString Notas = QStringLiteral("BuscaRetornosNotas");
    const QString Valida = QStringLiteral("ValidaUsuario");
    // The counter decides which checks are due: 900 is a multiple of 60 and 300 but not of 600,
    // 960 of 60 only, 3600 of all three, and 959 of none. In the 3600 case with an order in D,
    // BuscaRetornos is expected to stay out because BuscaRetornosNotas is queued, as in the case
    // that queues it beforehand.
    const QList<CasoAgenda> casos = {
        {"minuto multiplo de 300: D e E pedem retornos uma vez", 900, {{"D", 1}, {"E", 3}}, {}, {Retornos}},
        {"minuto fora de 300: E nao pede", 960, {{"E", 1}}, {}, {}},
        {"minuto fora de 300: D pede", 960, {{"D", 1}, {"E", 2}}, {}, {Retornos}},
        {"F nunca pede retornos", 900, {{"F", 1}}, {}, {}},
        {"C pede o envio", 60, {{"C", 0}}, {}, {QStringLiteral("EnviaPedidos")}},
        {"pedido de mais de 30 dias nao conta", 900, {{"D", 31}}, {}, {}},
        {"retornos nao entram com as notas na fila", 900, {{"D", 1}}, {Notas}, {Notas}},
        {"hora: notas de dois dias", 3600, {{"G", 2}, {"D", 1}}, {}, {Valida, Notas}},
        {"hora: notas antigas nao", 3600, {{"J", 3}}, {}, {Valida}},
        {"fora dos multiplos nada", 959, {{"D", 1}, {"C", 1}}, {}, {}},
    };
    for (const CasoAgenda& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new environment for each case keeps the tasks of one case out of the next.
        AmbienteComunicacao ambiente;
        int id = 1;
        for (const auto& [status, dias] : caso.pedidos)
            InserePedido(ambiente, id++, status, dias);
        for (const QString& tarefa : caso.filaAntes)
            ambiente.estado.AdicionaTarefa(tarefa);
        ExecutaAgenda(*ambiente.contexto, caso.contador);
        EXPECT_EQ(ambiente.estado.Tarefas(), caso.filaDepois);
    }
}

// The two stamps are the stored times of the last general and stock updates; a default QDateTime
// means that there is none.
struct CasoEstoque {
    const char* nome;
    QDateTime geral;
    QDateTime estoque;
    QStringList fila;
};

TEST(AgendaPeriodica, TheTenMinuteCheckComparesOnlyTheTimeOfDayOfTheStockStamp) {
    const QDate hoje(2026, 3, 2);
    const QString Valida = QStringLiteral("ValidaUsuario");
    // The check is made at 10:00. Stock from 08:30 is an hour and a half old and is due, while
    // 09:30 is not. Stock from 23:00 yesterday is eleven hours old, yet 23:00 as a time of day is
    // not before 09:00, so it is not queued. When the general stamp is missing or from yesterday,
    // AtualizaGeral is queued alone, even with stock from 08:30.
    const QList<CasoEstoque> casos = {
        {"estoque de ontem as 23:00, verificado as 10:00",
         QDateTime(hoje, QTime(8, 0)),
         QDateTime(hoje.addDays(-1), QTime(23, 0)),
         {Valida}},
        {"estoque de hoje as 08:30",
         QDateTime(hoje, QTime(8, 0)),
         QDateTime(hoje, QTime(8, 30)),
         {Valida, QStringLiteral("AtualizaEstoque")}},
        {"estoque de ha menos de uma hora",
         QDateTime(hoje, QTime(8, 0)),
         QDateTime(hoje, QTime(9, 30)),
         {Valida}},
        {"sem carimbo de estoque", QDateTime(hoje, QTime(8, 0)), QDateTime(), {Valida}},
        {"dados de ontem",
         QDateTime(hoje.addDays(-1), QTime(8, 0)),
         QDateTime(hoje, QTime(8, 30)),
         {Valida, QStringLiteral("AtualizaGeral")}},
        {"sem carimbo geral", QDateTime(), QDateTime(), {Valida, QStringLiteral("AtualizaGeral")}},
    };
    for (const CasoEstoque& caso : casos) {
        SCOPED_TRACE(caso.nome);
        AmbienteComunicacao ambiente;
        ambiente.Sql(QStringLiteral(
                         "update parametros set data_hora_atualizacao=:g, data_hora_atualizacao_estoque=:e"),
                     {{QStringLiteral("g"), caso.geral}, {QStringLiteral("e"), caso.estoque}});
        // 600 is a multiple of 600 but not of 3600, so the ten-minute check runs without the
        // hourly one.
        ExecutaAgenda(*ambiente.contexto, 600);
        EXPECT_EQ(ambiente.estado.Tarefas(), caso.fila);
    }
}

// A runner that counts its calls and answers as told.
class ExecutorContado final : public ExecutorTarefa {
public:
    explicit ExecutorContado(bool sucesso) : sucesso_(sucesso) {}
    bool Executa(ContextoComunicacao&, const QString& tarefa) override {
        tarefas.append(tarefa);
        return sucesso_;
    }
    // Holds the names in call order, so a test can check how often the runner was called and for
    // which task.
    QStringList tarefas;

private:
    bool sucesso_;
};

TEST(CicloComunicacao, TheFirstIdleTickRunsTheHourCheckAndItsJobInTheSameTick) {
    AmbienteComunicacao ambiente;
    ambiente.SessaoDe(QStringLiteral("1001"));
    InserePedido(ambiente, 1, QStringLiteral("G"), 1);
    // Data and stock refreshed half an hour ago: a login queues nothing.
    ambiente.Sql(
        QStringLiteral("update parametros set data_hora_atualizacao=:m, data_hora_atualizacao_estoque=:m"),
        {{QStringLiteral("m"), ambiente.Hoje(9, 30)}});
    // The server's data is from 09:00, older than the local 09:30, so the login finds nothing
    // newer to fetch.
    ambiente.servidor.Controle("POST", QStringLiteral("/controle/atualizacao"),
                               {{QStringLiteral("Atualizacao"), QStringLiteral("2026-03-02T09:00:00")}});
    // The runner is set for the stage BuscaRetornos, yet the name it receives below is
    // BuscaRetornosNotas: both tasks lead to this stage.
    auto retornos = std::make_shared<ExecutorContado>(true);
    ambiente.executores.Define(EtapaTarefa::BuscaRetornos, retornos);
    CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
    ciclo.Tick(); // no token yet: logs in, schedules nothing
    ASSERT_FALSE(ambiente.estado.Conexao().TokenServidor.isEmpty());
    // The counter still has its starting value, which makes the first tick that schedules an
    // hourly one.
    EXPECT_EQ(ciclo.ContadorCiclos(), 3600);

    ciclo.Tick();
    // The check ran with 3600 and the counter then began again at 1.
    EXPECT_EQ(ciclo.ContadorCiclos(), 1);
    // The hour check queued the user check and the invoice returns; the user check ran at once.
    EXPECT_EQ(ambiente.estado.Tarefas(), QStringList{QStringLiteral("BuscaRetornosNotas")});
    EXPECT_TRUE(
        ambiente.CaminhosPedidos().endsWith(QStringLiteral("/datasnap/rest/TSMExemplo/ValidaUsuario")));
    // The user check leaves the session without a token, so the next tick has to log in before
    // another job can run.
    EXPECT_TRUE(ambiente.estado.Conexao().TokenServidor.isEmpty());

    ciclo.Tick(); // logs in again
    ciclo.Tick(); // the queue is not empty: no scheduling, the returns run
    EXPECT_EQ(retornos->tarefas, QStringList{QStringLiteral("BuscaRetornosNotas")});
    EXPECT_TRUE(ambiente.estado.FilaVazia());
    // Neither the login tick nor the one with a waiting task moved the counter.
    EXPECT_EQ(ciclo.ContadorCiclos(), 1);
}

TEST(CicloComunicacao, BlankHeadsGoAndTheNextJobRunsInTheSameTick) {
    AmbienteComunicacao ambiente;
    ambiente.SessaoDe(QStringLiteral("1001"));
    // A token that is not empty is enough to skip the login; the runner in this test sends nothing
    // to the server.
    ambiente.estado.AlteraConexao([](DadosConexao& conexao) { conexao.TokenServidor = QStringLiteral("x"); });
    auto envio = std::make_shared<ExecutorContado>(true);
    ambiente.executores.Define(EtapaTarefa::EnviaPedidos, envio);
    ambiente.estado.AdicionaTarefaSempre(QStringLiteral("   "));
    ambiente.estado.AdicionaTarefaSempre(QStringLiteral("EnviaPedidos"));
    ambiente.estado.AdicionaTarefaSempre(QStringLiteral("NomeDesconhecido"));
    CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
    // Dropping the blank entry does not use up the tick, but running a job does: three entries
    // become one.
    ciclo.Tick();
    EXPECT_EQ(envio->tarefas, QStringList{QStringLiteral("EnviaPedidos")});
    EXPECT_EQ(ambiente.estado.Tarefas(), QStringList{QStringLiteral("NomeDesconhecido")});
    EXPECT_EQ(ciclo.ContadorCiclos(), 3600); // the queue was not empty: no scheduling
    ciclo.Tick();
    EXPECT_TRUE(ambiente.estado.FilaVazia()); // an unknown name is dropped when it reaches the head
}

TEST(CicloComunicacao, AFailedUpdateChainStaysAtTheHeadStillClosesTheUpdateScreenAndDoesNotStamp) {
    AmbienteComunicacao ambiente;
    ambiente.SessaoDe(QStringLiteral("1001"));
    ambiente.estado.AlteraConexao([](DadosConexao& conexao) { conexao.TokenServidor = QStringLiteral("x"); });
    // One runner serves several stages, so its list counts the successful steps of the whole
    // chain.
    auto sucesso = std::make_shared<ExecutorContado>(true);
    for (EtapaTarefa etapa : {EtapaTarefa::BuscaVersao, EtapaTarefa::BuscaArquivosFirebird})
        ambiente.executores.Define(etapa, sucesso);
    // BuscaArquivos has no runner yet: the chain must fail there, honestly.
    ambiente.estado.AdicionaTarefa(QStringLiteral("AtualizaGeral"));
    ambiente.passos.telas.atualizacao = true;
    CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
    ciclo.Tick();
    // The two steps are BuscaVersao and BuscaArquivosFirebird; the chain stopped at BuscaArquivos
    // and ran nothing after it.
    EXPECT_EQ(sucesso->tarefas.size(), 2);
    // The failed task keeps its place, so a later tick tries it again without anyone queuing it.
    EXPECT_EQ(ambiente.estado.Tarefas(), QStringList{QStringLiteral("AtualizaGeral")});
    EXPECT_EQ(ambiente.passos.passos,
              QStringList({QStringLiteral("ValidacaoInicial"), QStringLiteral("FechaAtualizacao")}));
    EXPECT_TRUE(ambiente.Parametro(QStringLiteral("DATA_HORA_ATUALIZACAO")).isNull());

    // With every step in place the chain stamps, leaves the queue and refreshes the screens.
    for (EtapaTarefa etapa : {EtapaTarefa::BuscaArquivos, EtapaTarefa::AtualizacaoTabelas,
                              EtapaTarefa::BuscaBannersPromocional, EtapaTarefa::BuscaBanners})
        ambiente.executores.Define(etapa, sucesso);
    // Empties the record only; the flags of the open screens stay as they are.
    ambiente.passos.Limpa();
    ciclo.Tick();
    EXPECT_TRUE(ambiente.estado.FilaVazia());
    EXPECT_FALSE(ambiente.Parametro(QStringLiteral("DATA_HORA_ATUALIZACAO")).isNull());
    EXPECT_FALSE(ambiente.Parametro(QStringLiteral("DATA_HORA_ATUALIZACAO_ESTOQUE")).isNull());
    // The last two steps also follow a failed chain; the first two are added only when it
    // succeeds.
    EXPECT_EQ(ambiente.passos.passos,
              QStringList({QStringLiteral("InvalidaListaProdutos"), QStringLiteral("ValidacaoInicial"),
                           QStringLiteral("ValidacaoInicial"), QStringLiteral("FechaAtualizacao")}));
}

} // namespace
} // namespace orvik::testes
