/*
 * Tests how requests behave when the server refuses, fails or sends an unusable answer, and how
 * the worker recovers. A test sets a fault on the server, advances the test clock by hand and
 * calls Tick, then checks the requests received, the pauses, the stored address, the token and the
 * indicator. Time moves only with the test clock, so waits of minutes cost nothing. The last tests
 * call TrataErro directly and check how each reason given by the server becomes a message and a
 * change of state.
 */
#include "AmbienteComunicacao.h"

#include "sync/CicloComunicacao.h"
#include "sync/RequisicaoRest.h"
#include "sync/TrataErro.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

// The path as the server records it. In this namespace the name means this text and not the Login
// function that PedidosTeste.cpp calls.
const QString Login = QStringLiteral("/datasnap/rest/TSMExemplo/Login");

TEST(Transporte, FiveRefusedConnectionsEraseTheAddressAndTheNextTickObtainsItAgain) {
    AmbienteComunicacao ambiente;
    ambiente.SessaoDe(QStringLiteral("1001"));
    CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
    ambiente.LigaFalha(QStringLiteral("*"), {{QStringLiteral("Tipo"), QStringLiteral("recusa")}});
    // One tick makes all five tries; the list of pauses below shows one of 100 ms after each, the
    // fifth included.
    ciclo.Tick();
    // The address must go from the database as well as from memory; if either kept it, the two
    // would disagree about where to connect.
    EXPECT_EQ(ambiente.Parametro(QStringLiteral("ENDERECO_CONEXAO")).toString(), QString());
    EXPECT_TRUE(ambiente.estado.Conexao().EnderecoBase.isEmpty());
    EXPECT_EQ(ambiente.passos.indicadoresVermelhos, 5);
    EXPECT_EQ(ambiente.relogio.esperas, QList<int>({100, 100, 100, 100, 100}));

    ambiente.DesligaFalha(QStringLiteral("*"));
    // The clock has not reached the next try, so this tick must send nothing. The request list
    // below would otherwise hold more than one sequence.
    ciclo.Tick(); // the next try waits a second
    ambiente.relogio.Define(ambiente.relogio.Agora().addSecs(1));
    ciclo.Tick();
    // Reconnecting takes three steps in order: log in to the central service, ask it for the
    // address, log in to the server found there. The refused tries leave no entry in this list.
    EXPECT_EQ(ambiente.CaminhosPedidos(), QStringList({QStringLiteral("/talcor/v1/login"),
                                                       QStringLiteral("/talcor/v1/endereco/BD"), Login}));
    EXPECT_EQ(ambiente.Parametro(QStringLiteral("ENDERECO_CONEXAO")).toString(),
              ambiente.EnderecoCodificado(11));
    EXPECT_EQ(ambiente.estado.Conexao().EnderecoBase, ambiente.servidor.Base());
    EXPECT_FALSE(ambiente.estado.Conexao().TokenServidor.isEmpty());
    EXPECT_EQ(ambiente.passos.indicador, CorIndicador::Branco);
}

TEST(Transporte, ServerErrorsAreRetriedAndOnly500ErasesTheAddress) {
    // Both codes get the same five tries; they differ in whether the address is kept. After a 503
    // the next tick can use the same address, while a 500 forces a new lookup.
    for (const auto& [tipo, apaga] : {std::pair{"503", false}, std::pair{"500", true}}) {
        SCOPED_TRACE(tipo);
        AmbienteComunicacao ambiente;
        ambiente.SessaoDe(QStringLiteral("1001"));
        ambiente.LigaFalha(QStringLiteral("Login"), {{QStringLiteral("Tipo"), QString::fromLatin1(tipo)}});
        CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
        ciclo.Tick();
        EXPECT_EQ(ambiente.CaminhosPedidos(), QStringList(5, Login));
        EXPECT_EQ(ambiente.Parametro(QStringLiteral("ENDERECO_CONEXAO")).toString().isEmpty(), apaga);
        EXPECT_EQ(ambiente.estado.Conexao().EnderecoBase.isEmpty(), apaga);
        EXPECT_TRUE(ambiente.estado.Conexao().TokenServidor.isEmpty());
        EXPECT_EQ(ambiente.passos.indicador, CorIndicador::Vermelho);
        // The user gets no configuration message for a server error; the red indicator is the only
        // sign checked here.
        EXPECT_TRUE(ambiente.passos.Com(QStringLiteral("MensagemConfiguracao")).isEmpty());
    }
}

TEST(Transporte, A404IsNotRetriedAndShowsNothing) {
    AmbienteComunicacao ambiente;
    PedidoRest pedido;
    pedido.verbo = "POST";
    pedido.endereco = EnderecoMetodo(ambiente.servidor.Base(), QStringLiteral("Inexistente"));
    pedido.corpo = "{}";
    // Called directly, with no cycle, so whatever is recorded comes from this one request.
    const RespostaRest resposta = Requisita(*ambiente.contexto, pedido);
    EXPECT_EQ(resposta.status, 404);
    // The server did answer, so a 404 is not a transport failure, and that is what separates it
    // from the cases that are tried again.
    EXPECT_FALSE(resposta.falhaTransporte);
    // One try only: no pause and a single red indicator.
    EXPECT_EQ(ambiente.passos.passos, QStringList{QStringLiteral("Indicador:Vermelho")});
    EXPECT_TRUE(ambiente.relogio.esperas.isEmpty());
}

TEST(Transporte, RequestsCarryTheDefaultHeadersAndTheBearerButNoSecretInTheRecord) {
    AmbienteComunicacao ambiente;
    ambiente.SessaoDe(QStringLiteral("1001"));
    CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
    ciclo.Tick(); // login
    // Drops whatever the login queued, so the next tick runs ValidaUsuario and the record holds
    // exactly two requests.
    ambiente.estado.LimpaFila();
    ambiente.estado.AdicionaTarefa(QStringLiteral("ValidaUsuario"));
    ciclo.Tick();
    const QJsonArray requisicoes = ambiente.Requisicoes();
    ASSERT_EQ(requisicoes.size(), 2);
    const QJsonObject login = requisicoes.at(0).toObject();
    // The members in their fixed order; the password is masked by the server's record.
    EXPECT_EQ(login.value(QLatin1String("Corpo")).toString(),
              QStringLiteral(R"({"User":"Torvane","Pas":"***","UsuarioId":"1001","Cnpj":"N"})"));
    const QJsonObject cabecalhos = login.value(QLatin1String("Cabecalhos")).toObject();
    EXPECT_EQ(cabecalhos.value(QLatin1String("Accept")).toString(),
              QStringLiteral("application/json, text/plain; q=0.9, text/html;q=0.8,"));
    EXPECT_EQ(cabecalhos.value(QLatin1String("Accept-Charset")).toString(), QStringLiteral("utf-8, *;q=0.8"));
    EXPECT_EQ(cabecalhos.value(QLatin1String("Content-Type")).toString(), QStringLiteral("application/json"));
    // The login goes out without a token, since it is the request that obtains one.
    EXPECT_FALSE(cabecalhos.contains(QLatin1String("Authorization")));
    const QJsonObject valida = requisicoes.at(1).toObject();
    EXPECT_EQ(valida.value(QLatin1String("Metodo")).toString(), QStringLiteral("GET"));
    // The masked value still proves that the header was sent with a bearer token.
    EXPECT_EQ(
        valida.value(QLatin1String("Cabecalhos")).toObject().value(QLatin1String("Authorization")).toString(),
        QStringLiteral("Bearer ***"));
    // Nothing the worker showed contains a password.
    for (const QString& passo : ambiente.passos.passos)
        EXPECT_FALSE(passo.contains(QLatin1String("demo-")));
}

TEST(Transporte, ANullBodyOnLoginIsAFailureWithoutToken) {
    // Three answers that arrive but bring no usable token.
    for (const char* tipo : {"null", "naojson", "semdados"}) {
        SCOPED_TRACE(tipo);
        AmbienteComunicacao ambiente;
        ambiente.SessaoDe(QStringLiteral("1001"));
        ambiente.LigaFalha(QStringLiteral("Login"), {{QStringLiteral("Tipo"), QString::fromLatin1(tipo)}});
        CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
        ciclo.Tick();
        EXPECT_TRUE(ambiente.estado.Conexao().TokenServidor.isEmpty());
        EXPECT_EQ(ambiente.CaminhosPedidos(), QStringList{Login}); // an answer: no retry
        // White although the login failed: the indicator follows the connection, and the server
        // did answer.
        EXPECT_EQ(ambiente.passos.indicador, CorIndicador::Branco);
        EXPECT_TRUE(ambiente.Parametro(QStringLiteral("STATUS")).isNull());
    }
}

// A job with one exchange, a request for returns; it succeeds only on an answer it can read. Records when
// it ran, in seconds of the test's clock from its start.
class ExecutorRetornos final : public ExecutorTarefa {
public:
    // The start is taken from the clock at construction, so the executor must be created just
    // before the timed part of the test. The clock is held by reference and has to outlive it.
    explicit ExecutorRetornos(const RelogioTeste& relogio) : relogio_(relogio), inicio_(relogio.Agora()) {}
    bool Executa(ContextoComunicacao& contexto, const QString&) override {
        // Recorded before the request, because the pauses between tries move the clock.
        segundos.append(static_cast<int>(inicio_.secsTo(relogio_.Agora())));
        PedidoRest pedido;
        pedido.verbo = "POST";
        pedido.endereco =
            EnderecoMetodo(contexto.estado.Conexao().EnderecoBase, QStringLiteral("BuscaRetornos"));
        pedido.token = contexto.estado.Conexao().TokenServidor;
        pedido.corpo = R"({"Pedidos":[]})";
        // The result decides the fate of the job: false keeps it in the queue for a later try,
        // true removes it.
        return Requisita(contexto, pedido).utilizavel;
    }
    QList<int> segundos;

private:
    const RelogioTeste& relogio_;
    const QDateTime inicio_;
};

TEST(Transporte, UnusableAnswersKeepTheJobAtTheHeadWithTriesSpacedUpTo300SecondsUntilASuccessResetsThem) {
    struct Caso {
        const char* falha;
        QList<int> segundos; // when the job ran in the first 900 s, one tick a second
    };
    // The waits count from the end of the failed exchange; the five tries of a 503 take half a second.
    const QList<Caso> casos = {
        {"naojson", {0, 1, 3, 7, 15, 31, 63, 127, 255, 511, 811}},
        {"null", {0, 1, 3, 7, 15, 31, 63, 127, 255, 511, 811}},
        {"503", {0, 2, 5, 10, 19, 36, 69, 134, 263, 520, 821}},
    };
    const QString aviso = QStringLiteral("MensagemStatus:Sem resposta válida do servidor para BuscaRetornos; "
                                         "nova tentativa em 300 s.");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.falha);
        AmbienteComunicacao ambiente;
        ambiente.SessaoDe(QStringLiteral("1001"));
        // Recent refresh dates keep the login from queuing an update, so the queue is empty and
        // the job under test will be alone in it.
        ambiente.Sql(QStringLiteral(
                         "update parametros set data_hora_atualizacao=:m, data_hora_atualizacao_estoque=:m"),
                     {{QStringLiteral("m"), ambiente.Hoje(9, 30)}});
        CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
        ciclo.Tick(); // login
        ASSERT_TRUE(ambiente.estado.FilaVazia());
        auto retornos = std::make_shared<ExecutorRetornos>(ambiente.relogio);
        // Takes the place of the usual job for this step, so the test sees each run and its time.
        ambiente.executores.Define(EtapaTarefa::BuscaRetornos, retornos);
        const QJsonObject falha{{QStringLiteral("Tipo"), QString::fromLatin1(caso.falha)}};
        ambiente.estado.AdicionaTarefa(QStringLiteral("BuscaRetornos"));
        ambiente.LigaFalha(QStringLiteral("BuscaRetornos"), falha);
        int segundo = 0;
        // fim is a second on the shared scale, not a duration, and is itself not run. segundo is
        // captured by reference, so each call goes on where the last one stopped. The condition is
        // checked before each tick.
        const auto passaAte = [&](int fim, const std::function<bool()>& para) {
            for (; segundo < fim && !para(); ++segundo) {
                ambiente.relogio.Define(ambiente.Hoje(10).addSecs(segundo));
                ciclo.Tick();
            }
        };
        passaAte(900, [] { return false; });
        EXPECT_EQ(retornos->segundos, caso.segundos);
        // After some ten failures the job is still there, and only once.
        EXPECT_EQ(ambiente.estado.Tarefas(), QStringList{QStringLiteral("BuscaRetornos")});
        EXPECT_TRUE(ambiente.passos.passos.contains(aviso));

        ambiente.DesligaFalha(QStringLiteral("BuscaRetornos"));
        // Ending the fault does not shorten the wait already set. After the run at 811 the next is
        // due at 1111, and after the one at 821, which ended at 821.5, at 1122; hence the check
        // for more than 1100.
        passaAte(1300, [&] { return ambiente.estado.FilaVazia(); });
        ASSERT_TRUE(ambiente.estado.FilaVazia());
        EXPECT_GT(retornos->segundos.last(), 1100);
        // After the success a new failure waits one second again, not five minutes.
        ambiente.estado.AdicionaTarefa(QStringLiteral("BuscaRetornos"));
        ambiente.LigaFalha(QStringLiteral("BuscaRetornos"), falha);
        const qsizetype antes = retornos->segundos.size();
        // The argument is worked out before the loop starts, so this gives five more ticks. They
        // are enough for a failure and a second try one or two seconds later.
        passaAte(segundo + 5, [] { return false; });
        // An ASSERT, because the next line reads the entry at antes + 1, which must exist.
        ASSERT_GE(retornos->segundos.size(), antes + 2);
        EXPECT_LE(retornos->segundos.at(antes + 1) - retornos->segundos.at(antes), 2);
    }
}

TEST(Transporte, AfterAnOutageThatOutlivedTheCentralTokenTheWorkerLogsInToTheCentralAgainAndReconnects) {
    AmbienteComunicacao ambiente;
    ambiente.SessaoDe(QStringLiteral("1001"), false);
    ambiente.Sql(
        QStringLiteral("update parametros set data_hora_atualizacao=:m, data_hora_atualizacao_estoque=:m"),
        {{QStringLiteral("m"), ambiente.Hoje(9, 30)}});
    CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
    ciclo.Tick();
    ASSERT_FALSE(ambiente.estado.Conexao().TokenServidor.isEmpty());

    // Gives the worker a job that needs the server, so the next tick meets the outage and loses
    // the address.
    ambiente.estado.AdicionaTarefa(QStringLiteral("ValidaUsuario"));
    ambiente.LigaFalha(QStringLiteral("*"), {{QStringLiteral("Tipo"), QStringLiteral("recusa")}});
    ciclo.Tick();
    ASSERT_TRUE(ambiente.estado.Conexao().EnderecoBase.isEmpty());
    // Ends the central token on the server's side only; the worker still holds it and learns of
    // this from the refusal.
    ambiente.servidor.Controle("POST", QStringLiteral("/controle/tokens/central/expira"));
    ambiente.DesligaFalha(QStringLiteral("*"));
    // Empties the record, so the list below starts with the reconnection.
    ambiente.servidor.Controle("DELETE", QStringLiteral("/controle/requisicoes"));

    ambiente.relogio.Define(ambiente.relogio.Agora().addSecs(1)); // the wait after the outage
    ciclo.Tick();
    // The address is first asked for with the old token. When that is refused, the worker logs in
    // to the central service, asks again and then logs in to the server, all in one tick.
    // ValidaUsuario is not sent in this tick.
    EXPECT_EQ(ambiente.CaminhosPedidos(),
              QStringList({QStringLiteral("/talcor/v1/endereco/BD"), QStringLiteral("/talcor/v1/login"),
                           QStringLiteral("/talcor/v1/endereco/BD"), Login}));
    EXPECT_EQ(ambiente.estado.Conexao().EnderecoBase, ambiente.servidor.Base());
    EXPECT_FALSE(ambiente.estado.Conexao().TokenServidor.isEmpty());
    EXPECT_EQ(ambiente.passos.indicador, CorIndicador::Branco);
}

// Wraps the reasons in the "Erro" array, the form in which TrataErro gets them.
QJsonObject Erros(const QJsonArray& elementos) {
    return {{QStringLiteral("Erro"), elementos}};
}

TEST(TrataErro, TheLastReasonWinsAndTheContactFollowsAfterACarriageReturn) {
    AmbienteComunicacao ambiente;
    // A token is set first, so that its removal by "token expirado" can be seen.
    ambiente.estado.AlteraConexao([](DadosConexao& conexao) { conexao.TokenServidor = QStringLiteral("t"); });
    const QString mensagem =
        TrataErro(*ambiente.contexto,
                  Erros({QJsonObject{{QStringLiteral("Obs"), QStringLiteral("senha incorreta")}},
                         QJsonObject{{QStringLiteral("Obs"), QStringLiteral("token expirado")},
                                     {QStringLiteral("Contato"), QStringLiteral("Ligue para 0800 123")}}}));
    // The first reason leaves no trace in the message. The contact is added after the carriage
    // return and gets a closing period.
    EXPECT_EQ(mensagem,
              QStringLiteral("Token expirado, entre em contato com o suporte!!\rLigue para 0800 123."));
    EXPECT_TRUE(ambiente.estado.Conexao().TokenServidor.isEmpty());
}

TEST(TrataErro, EachReasonHasItsTextAndOnlyTheUserReasonsClearTheCommercialTables) {
    struct Caso {
        const char* obs;
        const char* mensagem;
        bool limpa;
    };
    // The texts are compared exactly: "erro desconhecido" and "nao identificado" differ only in
    // the number of exclamation marks.
    const QList<Caso> casos = {
        {"usuario nao cadastrado", "Este usuário não está cadastrado!", true},
        {"usuario bloqueado", "Este usuário está bloqueado!", true},
        {"cnpj nao cadastrado ou inativo", "CNPJ está inatívo ou não foi cadastrado na empresa!", false},
        {"parametros invalidos", "Parametros inválidos, entre em contato com o suporte!", false},
        {"erro desconhecido", "Retorno desconhecido, entre em contato com o suporte!", false},
        {"nao identificado", "Retorno desconhecido, entre em contato com o suporte!!", false},
        {"usuario nao tem acesso a este metodo", "Sem acesso ao metodo, entre em contato com o suporte!!",
         false},
        {"Senha Incorreta", "Erro não catalogado", false}, // the comparison is case-sensitive
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.obs);
        AmbienteComunicacao ambiente;
        // One row of stock shows whether the tables were cleared: 0 rows are left after a user
        // reason and 1 after the others.
        ambiente.Sql(QStringLiteral("insert into estoque (produto_id) values (1)"));
        ambiente.estado.AlteraConexao(
            [](DadosConexao& conexao) { conexao.TokenServidor = QStringLiteral("t"); });
        const QString mensagem = TrataErro(
            *ambiente.contexto, Erros({QJsonObject{{QStringLiteral("Obs"), QString::fromUtf8(caso.obs)}}}));
        EXPECT_EQ(mensagem, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(ambiente.Linhas(QStringLiteral("ESTOQUE")), caso.limpa ? 0 : 1);
        // Clearing goes together with opening the initial configuration screen; the other reasons
        // open nothing.
        EXPECT_EQ(ambiente.passos.passos,
                  caso.limpa ? QStringList{QStringLiteral("AbreConfInicio")} : QStringList());
        // None of these reasons drops the token, unlike the expired token above.
        EXPECT_FALSE(ambiente.estado.Conexao().TokenServidor.isEmpty());
    }
}

} // namespace
} // namespace orvik::testes
