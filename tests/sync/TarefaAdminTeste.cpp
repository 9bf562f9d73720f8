/*
 * Runs the orvik-admin program as a separate process on the test's program folder and checks its
 * exit code, its output and the effect on the orders. Tarefa closes the test's database
 * connection, runs the program to its end and opens the connection again, so the test can query
 * the result. The expected codes are 0 for a job that succeeded, 1 for one that failed and 2 when
 * the job could not be run.
 */
#include "PedidosTeste.h"

#include "db/ConexaoFirebird.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

struct Execucao {
    int codigo = -1;
    QString saida;
    QString erro;
};

// orvik-admin tarefa on the test's program folder; the test lets go of the database meanwhile unless told.
Execucao Tarefa(AmbienteComunicacao& ambiente, const QStringList& argumentos, bool soltaBanco = true) {
    const QString conexao = ambiente.contexto->nomeConexao;
    // The program refuses a database that is in use, so the test's connection has to be closed
    // first. It is opened again afterwards because later queries go through the same connection
    // name.
    if (soltaBanco)
        ConexaoFirebird::Fecha(conexao);
    QProcess admin;
    // ORVIK_ADMIN has to expand to a string literal, since QStringLiteral takes nothing else.
    admin.start(QStringLiteral(ORVIK_ADMIN), argumentos);
    EXPECT_TRUE(admin.waitForFinished(120000));
    if (soltaBanco)
        ConexaoFirebird::Abre(conexao, ambiente.instalacao.Caminho(QStringLiteral("db/DB.FBD")));
    return {admin.exitCode(), QString::fromUtf8(admin.readAllStandardOutput()),
            QString::fromUtf8(admin.readAllStandardError())};
}

TEST(TarefaAdmin, RunsOneJobOfTheWorkerAgainstTheFoldersServersAndExitsWithItsResult) {
    AmbienteComunicacao ambiente;
    ambiente.InstalaUsuario(QStringLiteral("1001"));
    // The other process cannot see the configuration in the test's memory, so it is written to the
    // folder.
    ambiente.contexto->configuracao.Grava(ambiente.instalacao.Caminho(QStringLiteral("Instalacao.ini")));
    // orvik-admin runs on the system's clock: an order of today.
    InserePedidoTeste(ambiente, 17, QStringLiteral("C"),
                      QDate::currentDate().daysTo(ambiente.relogio.Agora().date()));
    const QString pasta = ambiente.instalacao.Raiz();
    struct Caso {
        const char* nome;
        QStringList argumentos;
        QJsonObject falha; // on EnvioPedido
        int codigo;
        QString saida; // a line of the standard output, when given
        QString erro;  // the start of the error output, when given
    };
    // The cases share one environment and their order matters: the first send fails and leaves
    // order 17 pending, the second sends it, and the third fetches the return for that sent order.
    const QList<Caso> casos = {
        {"PedidoId 0: falha", {"tarefa", pasta, "EnviaPedidos"}, {{"Tipo", "pedidozero"}}, 1, {}, {}},
        {"envio",
         {"tarefa", pasta, "EnviaPedidos"},
         {},
         0,
         QStringLiteral("alerta: Brenal Distribuidora: Pedido 17 enviado com sucesso!"),
         {}},
        {"retornos",
         {"tarefa", pasta, "BuscaRetornos"},
         {},
         0,
         QStringLiteral("alerta: Brenal Distribuidora: Retorno Pedido 17!"),
         {}},
        {"validacao", {"tarefa", pasta, "ValidaUsuario"}, {}, 0, {}, {}},
        {"tarefa desconhecida", {"tarefa", pasta, "Outra"}, {}, 2, {}, QStringLiteral("uso:")},
        {"pasta inexistente",
         {"tarefa", pasta + QStringLiteral("/nada"), "EnviaPedidos"},
         {},
         2,
         {},
         QStringLiteral("pasta do programa não encontrada")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (!caso.falha.isEmpty())
            ambiente.LigaFalha(QStringLiteral("EnvioPedido"), caso.falha);
        const Execucao execucao = Tarefa(ambiente, caso.argumentos);
        // Switched off after every case, so the failure of the first does not reach the send that
        // follows.
        ambiente.DesligaFalha(QStringLiteral("EnvioPedido"));
        EXPECT_EQ(execucao.codigo, caso.codigo) << execucao.erro.toStdString();
        if (!caso.saida.isEmpty()) {
            // The expected alert must be a whole line of the output, while the error text below is
            // compared only by its beginning.
            EXPECT_TRUE(execucao.saida.split(QLatin1Char('\n')).contains(caso.saida))
                << execucao.saida.toStdString();
        }
        if (!caso.erro.isEmpty()) {
            EXPECT_TRUE(execucao.erro.startsWith(caso.erro)) << execucao.erro.toStdString();
        }
        // Both outputs are searched, because a password could show up in either.
        const QString tudo = execucao.saida + execucao.erro;
        for (const QString& segredo :
             {ambiente.contexto->configuracao.senhaApi, ambiente.contexto->configuracao.senhaCentral})
            EXPECT_FALSE(tudo.contains(segredo));
    }
    EXPECT_EQ(ColunaPedido(ambiente, 17, QStringLiteral("STATUS")).toString(), QStringLiteral("E"));
    // One failed and one successful send must leave a single copy on the server.
    EXPECT_EQ(PedidosNoServidor(ambiente), (QMap<qint64, int>{{17, 1}}));
}

TEST(TarefaAdmin, RefusesToRunWhileTheProgramHoldsTheDatabase) {
    AmbienteComunicacao ambiente; // its connection holds the database as the program would
    ambiente.InstalaUsuario(QStringLiteral("1001"));
    ambiente.contexto->configuracao.Grava(ambiente.instalacao.Caminho(QStringLiteral("Instalacao.ini")));
    // The false keeps the test's connection open during the run, which is what makes the program
    // refuse.
    const Execucao execucao = Tarefa(
        ambiente, {QStringLiteral("tarefa"), ambiente.instalacao.Raiz(), QStringLiteral("ValidaUsuario")},
        false);
    EXPECT_EQ(execucao.codigo, 2);
    EXPECT_EQ(execucao.erro, QStringLiteral("Aplicativo já está aberto!\n"));
    // The refusal comes before any contact with the servers.
    EXPECT_TRUE(ambiente.CaminhosPedidos().isEmpty());
}

} // namespace
} // namespace orvik::testes
