/*
 * Runs the login against a test server and a test database, either by calling Login directly or
 * through CicloComunicacao::Tick, which decides from the shared connection state whether a login
 * is due. Each scenario builds its own AmbienteComunicacao, prepares the stored user and the
 * connection, acts, and then looks at the results: the session and its token, the stored
 * parameters, the queue of tasks, and the recorded screen steps. The state must be prepared before
 * the first Tick, since that is when it is read.
 */
#include "AmbienteComunicacao.h"

#include "app/ValoresShell.h"
#include "db/TravaEscrita.h"
#include "sync/CicloComunicacao.h"
#include "sync/LoginServidor.h"

#include <QMutexLocker>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace orvik::testes {
namespace {

TEST(Login, ByCnpjFromTheFirstConfigurationClosesItAndKeepsTheUser) {
    AmbienteComunicacao ambiente;
    // An empty user leaves the CNPJ below as the one identity to log in with.
    ambiente.InstalaUsuario(QString());
    ambiente.passos.telas.confInicio = true;
    ambiente.estado.AlteraConexao([&](DadosConexao& conexao) {
        conexao.EnderecoBase = ambiente.servidor.Base();
        conexao.CnpjPendente = CnpjUsuario1001;
    });
    // Login is not called by name here: the pending CNPJ in the connection is what makes the tick
    // perform it.
    CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
    ciclo.Tick();
    const DadosConexao conexao = ambiente.estado.Conexao();
    EXPECT_EQ(conexao.UsuarioSessao, QStringLiteral("1001"));
    EXPECT_TRUE(conexao.CnpjPendente.isEmpty());
    EXPECT_FALSE(conexao.TokenServidor.isEmpty());
    EXPECT_FALSE(ambiente.passos.telas.confInicio);
    // The user must reach the database as well as the session.
    EXPECT_EQ(ambiente.Parametro(QStringLiteral("USUARIO_ID")).toLongLong(), 1001);
    EXPECT_EQ(ambiente.Parametro(QStringLiteral("STATUS")).toString(), QStringLiteral("S"));
    // The recorded request shows that the CNPJ was sent as it was typed.
    EXPECT_EQ(ambiente.Requisicoes()
                  .at(0)
                  .toObject()
                  .value(QLatin1String("Json"))
                  .toObject()
                  .value(QLatin1String("Cnpj")),
              CnpjUsuario1001);
    // Never refreshed: the update screen opens and the full refresh is queued.
    EXPECT_TRUE(ambiente.passos.passos.contains(QStringLiteral("AbreAtualizacao")));
    EXPECT_EQ(ambiente.estado.Tarefas(), QStringList{QStringLiteral("AtualizaGeral")});
}

// Success and a known user are separate results. "dadosvazios" succeeds with a token but leaves
// the session without a user, while "semtoken" succeeds with a user and no token.
TEST(Login, ATokenAloneOrTheUsersDataAloneIsALoginAndOnlyAnAnswerWithNeitherFails) {
    struct Caso {
        const char* falha; // the shape of the server's answer
        bool sucesso;
        bool comToken;
        QString usuario; // the session's user afterwards, and the one stored
    };
    const QList<Caso> casos = {
        {"nenhuma", true, true, QStringLiteral("1001")},
        {"dadosvazios", true, true, QString()},
        {"semtoken", true, false, QStringLiteral("1001")},
        {"null", false, false, QString()},
        {"semdados", false, false, QString()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.falha);
        AmbienteComunicacao ambiente;
        ambiente.InstalaUsuario(QString());
        ambiente.passos.telas.confInicio = true;
        ambiente.estado.AlteraConexao([&](DadosConexao& conexao) {
            conexao.EnderecoBase = ambiente.servidor.Base();
            conexao.CnpjPendente = CnpjUsuario1001;
        });
        // Makes the test server give its login answer in the shape of this case.
        ambiente.LigaFalha(QStringLiteral("Login"),
                           {{QStringLiteral("Tipo"), QString::fromLatin1(caso.falha)}});
        // Login takes a CNPJ and then a user, and "N" fills the place of the one not given.
        EXPECT_EQ(Login(*ambiente.contexto, CnpjUsuario1001, QStringLiteral("N")), caso.sucesso);
        const DadosConexao conexao = ambiente.estado.Conexao();
        EXPECT_EQ(!conexao.TokenServidor.isEmpty(), caso.comToken);
        EXPECT_EQ(conexao.UsuarioSessao, caso.usuario);
        // A null parameter is turned into an empty text so that one expected value serves both the
        // session and the database.
        const QVariant guardado = ambiente.Parametro(QStringLiteral("USUARIO_ID"));
        EXPECT_EQ(guardado.isNull() ? QString() : guardado.toString(), caso.usuario);
        // Only the user's data end the first configuration.
        EXPECT_EQ(ambiente.passos.passos.contains(QStringLiteral("FechaConfInicio")),
                  !caso.usuario.isEmpty());
        // The full refresh depends on success alone, so it is queued even when the answer brought
        // a token without user data.
        EXPECT_EQ(ambiente.estado.Tarefas(),
                  caso.sucesso ? QStringList{QStringLiteral("AtualizaGeral")} : QStringList());
    }
}

// The user's data are written like every other write: never while a screen holds the write lock.
TEST(Login, TheUsersDataWaitForTheWriteLock) {
    AmbienteComunicacao ambiente;
    ambiente.InstalaUsuario(QString());
    ambiente.estado.AlteraConexao(
        [&](DadosConexao& conexao) { conexao.EnderecoBase = ambiente.servidor.Base(); });
    // Signals that the other thread already holds the lock. Without it, Login could take the lock
    // first and the test would prove nothing.
    QSemaphore travada;
    std::atomic_bool liberada = false;
    std::unique_ptr<QThread> tela(QThread::create([&] {
        // The lock is held until the lambda ends, after the flag is set. A writer that gets the
        // lock next therefore sees the flag as true.
        QMutexLocker trava(&TravaEscrita());
        travada.release();
        // Gives a Login that ignores the lock time to finish while the flag is still false.
        QThread::msleep(300);
        liberada = true;
    }));
    tela->start();
    travada.acquire();
    EXPECT_TRUE(Login(*ambiente.contexto, CnpjUsuario1001, QStringLiteral("N")));
    EXPECT_TRUE(liberada) << "wrote while another writer held the lock";
    // A QThread must not be destroyed while it runs, so the thread is joined before the unique_ptr
    // goes out of scope.
    tela->wait();
    EXPECT_EQ(ambiente.Parametro(QStringLiteral("USUARIO_ID")).toLongLong(), 1001);
}

// Both identities are checked as cleared, whichever was tried. That is what leaves the second tick
// with nothing to do, instead of repeating a login that already failed.
TEST(Login, AFailedOneFromTheFirstConfigurationClearsWhatWasTriedAndWritesTheReason) {
    struct Caso {
        bool porCnpj;
        QString valor;
        QString motivo;
    };
    const QList<Caso> casos = {
        {true, QStringLiteral("99888777000166"),
         QStringLiteral("CNPJ está inatívo ou não foi cadastrado na empresa!")},
        {false, QStringLiteral("4242"), QStringLiteral("Este usuário não está cadastrado!")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.valor.toStdString());
        AmbienteComunicacao ambiente;
        ambiente.passos.telas.confInicio = true;
        // The value under test goes into one of two fields: the CNPJ still pending or the user of
        // the session.
        ambiente.estado.AlteraConexao([&](DadosConexao& conexao) {
            conexao.EnderecoBase = ambiente.servidor.Base();
            (caso.porCnpj ? conexao.CnpjPendente : conexao.UsuarioSessao) = caso.valor;
        });
        CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
        ciclo.Tick();
        EXPECT_TRUE(ambiente.estado.Conexao().CnpjPendente.isEmpty());
        EXPECT_TRUE(ambiente.estado.Conexao().UsuarioSessao.isEmpty());
        // The first configuration stays open so that another identity can be entered, and the
        // reason is shown there exactly once.
        EXPECT_TRUE(ambiente.passos.telas.confInicio);
        EXPECT_EQ(ambiente.passos.Com(QStringLiteral("MensagemConfiguracao:")),
                  QStringList{QStringLiteral("MensagemConfiguracao:") + caso.motivo});
        ciclo.Tick(); // nothing pending: no new login
        EXPECT_EQ(ambiente.CaminhosPedidos().size(), 1);
    }
}

TEST(Login, ABlockedUserLosesTheCommercialTablesAndGetsTheFirstConfiguration) {
    AmbienteComunicacao ambiente;
    ambiente.SessaoDe(QStringLiteral("1003"));
    // One row goes into each table first, so that a count of zero afterwards proves a deletion.
    ambiente.Sql(QStringLiteral("insert into estoque (produto_id) values (1)"));
    ambiente.Sql(QStringLiteral("insert into produtos (produto_id) values (1)"));
    ambiente.Sql(QStringLiteral("insert into pedido (pedido_id, status) values (1, 'D')"));
    CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
    ciclo.Tick();
    EXPECT_EQ(ambiente.Linhas(QStringLiteral("ESTOQUE")), 0);
    EXPECT_EQ(ambiente.Linhas(QStringLiteral("PRODUTOS")), 0);
    EXPECT_EQ(ambiente.Linhas(QStringLiteral("PEDIDO")), 1); // orders are kept
    // The screen opens and the token is dropped, so the blocked user is left without a session.
    EXPECT_TRUE(ambiente.passos.telas.confInicio);
    EXPECT_TRUE(
        ambiente.passos.passos.contains(QStringLiteral("MensagemConfiguracao:Este usuário está bloqueado!")));
    EXPECT_TRUE(ambiente.estado.Conexao().TokenServidor.isEmpty());
}

// No base address is set in these scenarios, so the tick has to obtain one according to the
// connection type.
TEST(Login, TheConnectionTypeChoosesTheAddressAndAnyOtherTypeAsksForTheFirstConfigurationEachTime) {
    // Each type is paired with the key for the encoded address that must end up stored in
    // ENDERECO_CONEXAO. Different keys show that the two types do not end with the same address.
    for (const auto& [tipo, chave] : {std::pair{"Interna", 7}, std::pair{"Externa", 11}}) {
        SCOPED_TRACE(tipo);
        AmbienteComunicacao ambiente;
        ambiente.InstalaUsuario(QStringLiteral("1001"), QString::fromLatin1(tipo), false);
        ambiente.estado.AlteraConexao(
            [](DadosConexao& conexao) { conexao.UsuarioSessao = QStringLiteral("1001"); });
        CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
        ciclo.Tick();
        EXPECT_EQ(ambiente.Parametro(QStringLiteral("ENDERECO_CONEXAO")).toString(),
                  ambiente.EnderecoCodificado(chave));
        EXPECT_FALSE(ambiente.estado.Conexao().TokenServidor.isEmpty());
    }
    AmbienteComunicacao ambiente;
    // A type that is neither of the two above. It yields no address, so the base stays empty and
    // the next tick meets the same situation again.
    ambiente.InstalaUsuario(QStringLiteral("1001"), QStringLiteral("Satelite"), false);
    ambiente.estado.AlteraConexao(
        [](DadosConexao& conexao) { conexao.UsuarioSessao = QStringLiteral("1001"); });
    CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
    ciclo.Tick();
    ciclo.Tick();
    // Two ticks give two requests to open the screen: the first one does not silence the second.
    EXPECT_EQ(ambiente.passos.Com(QStringLiteral("AbreConfInicio")).size(), 2);
    EXPECT_TRUE(ambiente.estado.Conexao().EnderecoBase.isEmpty());
    // The central token is reused; only the address is asked again.
    EXPECT_EQ(ambiente.CaminhosPedidos(),
              QStringList({QStringLiteral("/talcor/v1/login"), QStringLiteral("/talcor/v1/endereco/BD"),
                           QStringLiteral("/talcor/v1/endereco/BD")}));
}

// The central login still happens, but the company name is not recognised, so no address request
// follows it.
TEST(Login, AnUnknownCompanyEndsTheApplicationWithoutAsking) {
    AmbienteComunicacao ambiente;
    Shell().NomeEmpresa = QStringLiteral("Drogaria Qualquer");
    ambiente.InstalaUsuario(QStringLiteral("1001"), QStringLiteral("Externa"), false);
    ambiente.estado.AlteraConexao(
        [](DadosConexao& conexao) { conexao.UsuarioSessao = QStringLiteral("1001"); });
    CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores);
    ciclo.Tick();
    // The whole list of steps is compared, so opening the first configuration or any other extra
    // step would fail the test.
    EXPECT_EQ(ambiente.passos.passos,
              QStringList({QStringLiteral("Indicador:Branco"),
                           QStringLiteral("ExibeErro:Empresa não definida, entre em contato com o suporte."),
                           QStringLiteral("EncerraAplicacao")}));
    // The cycle must also report itself as ended, besides asking for the application to close.
    EXPECT_TRUE(ciclo.Encerrado());
    EXPECT_EQ(ambiente.CaminhosPedidos(), QStringList{QStringLiteral("/talcor/v1/login")});
}

// The hour is measured against the test's clock: a stamp of 08:00 is too old and one of 09:30 is
// still fresh. A missing stamp counts as old, so the stock is fetched.
TEST(Login, DataFromTodayGetTheStockRefreshOnlyWhenTheStockIsOlderThanAnHour) {
    struct Caso {
        const char* nome;
        QTime estoque; // invalid: no stamp
        QStringList fila;
    };
    const QList<Caso> casos = {
        {"estoque das 08:00", QTime(8, 0), {QStringLiteral("AtualizaEstoque")}},
        {"estoque das 09:30", QTime(9, 30), {}},
        {"sem carimbo de estoque", QTime(), {QStringLiteral("AtualizaEstoque")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        AmbienteComunicacao ambiente;
        ambiente.SessaoDe(QStringLiteral("1001"));
        // The general stamp is from today in every case, which leaves the age of the stock as the
        // one difference between them. An invalid time is stored as null.
        ambiente.Sql(
            QStringLiteral(
                "update parametros set data_hora_atualizacao=:g, data_hora_atualizacao_estoque=:e"),
            {{QStringLiteral("g"), ambiente.Hoje(7)},
             {QStringLiteral("e"), caso.estoque.isValid()
                                       ? QVariant(QDateTime(ambiente.relogio.Agora().date(), caso.estoque))
                                       : QVariant()}});
        // Here the user is given and "N" takes the place of the CNPJ.
        EXPECT_TRUE(Login(*ambiente.contexto, QStringLiteral("N"), QStringLiteral("1001")));
        EXPECT_EQ(ambiente.estado.Tarefas(), caso.fila);
        // A stock refresh is queued without opening the update screen, unlike the full refresh of
        // a user never refreshed.
        EXPECT_FALSE(ambiente.passos.passos.contains(QStringLiteral("AbreAtualizacao")));
    }
}

} // namespace
} // namespace orvik::testes
