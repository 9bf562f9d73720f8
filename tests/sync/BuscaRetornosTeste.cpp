/*
 * Runs the job that fetches order returns against a controllable test server and checks what it
 * leaves in the local database, which steps it reports and what it asks for. Each test logs a
 * representative in and inserts local orders; two of them also send those orders first, so that
 * the server has something to answer about. The job is then called directly or, to see how a
 * failure is handled, through the communication cycle. The tests read results back with fresh
 * queries and through the recorded steps and requests, which are cleared wherever an earlier phase
 * would blur the comparison.
 */
#include "PedidosTeste.h"

#include "sync/BuscaRetornos.h"
#include "sync/CicloComunicacao.h"
#include "sync/EnvioPedidos.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

QVariant ColunaItem(const AmbienteComunicacao& ambiente, qint64 pedidoId, const QString& produto,
                    const QString& coluna) {
    QSqlQuery consulta(ambiente.contexto->Banco());
    consulta.prepare(QStringLiteral("select * from pedido_item where pedido_id=:i and produto_id=:p"));
    consulta.bindValue(QStringLiteral(":i"), pedidoId);
    consulta.bindValue(QStringLiteral(":p"), produto);
    consulta.exec();
    return consulta.next() ? consulta.value(coluna) : QVariant();
}

// Must return void, because ASSERT_TRUE leaves the function with a bare return. A failed send ends
// only this helper, not the calling test. The steps recorded while sending are dropped, so later
// checks see just those of the returns job.
void EnviaTodos(AmbienteComunicacao& ambiente) {
    EnvioPedidos envio;
    ASSERT_TRUE(envio.Executa(*ambiente.contexto, QStringLiteral("EnviaPedidos")));
    ambiente.passos.Limpa();
}

TEST(BuscaRetornos, StoresStatusNumbersAndServedQuantitiesAndAlertsOnlyWhenTheStatusChanges) {
    AmbienteComunicacao ambiente;
    LogaRepresentante(ambiente);
    InserePedidoTeste(ambiente, 17);
    EnviaTodos(ambiente);
    ambiente.estado.AdicionaTarefa(QStringLiteral("BuscaRetornos"));
    const QString alerta = QStringLiteral("Alerta:Brenal Distribuidora:Retorno Pedido 17!:Ret|");
    struct Passo {
        const char* nome;
        int avanca; // steps the server's order moves first
        QString status;
        QStringList passos;
    };
    // The rows share one order and one server, so their sequence matters: the first run stores E,
    // the second receives E again and must stay silent, and the third moves the server one step so
    // that F arrives and alerts again.
    const QList<Passo> roteiro = {
        {"em analise", 0, QStringLiteral("E"), {alerta, QStringLiteral("RecarregaPedidos")}},
        {"mesmo status: silencioso", 0, QStringLiteral("E"), {}},
        {"processado", 1, QStringLiteral("F"), {alerta, QStringLiteral("RecarregaPedidos")}},
    };
    BuscaRetornos retornos;
    for (const Passo& passo : roteiro) {
        SCOPED_TRACE(passo.nome);
        if (passo.avanca)
            ambiente.servidor.Controle("POST", QStringLiteral("/controle/retornos/avanca"),
                                       {{"Passos", passo.avanca}});
        // Cleared for each row, otherwise the alert of the first run would still be listed in the
        // silent second one.
        ambiente.passos.Limpa();
        EXPECT_TRUE(retornos.Executa(*ambiente.contexto, QStringLiteral("BuscaRetornos")));
        EXPECT_EQ(ColunaPedido(ambiente, 17, QStringLiteral("STATUS")).toString(), passo.status);
        // The list is compared whole, so the indicator step, which this test does not care about,
        // is removed from a copy first.
        QStringList semIndicador = ambiente.passos.passos;
        semIndicador.removeAll(QStringLiteral("Indicador:Branco"));
        EXPECT_EQ(semIndicador, passo.passos);
    }
    // The server served the first line whole (3 × "2,50") and half of the second (5 of 10 × "1,20").
    EXPECT_EQ(
        ColunaItem(ambiente, 17, QStringLiteral("10001"), QStringLiteral("QUANTIDADE_RETORNO")).toDouble(),
        3);
    EXPECT_EQ(
        ColunaItem(ambiente, 17, QStringLiteral("10001"), QStringLiteral("TOTAL_LIQUIDO_RETORNO")).toDouble(),
        7.5);
    EXPECT_EQ(
        ColunaItem(ambiente, 17, QStringLiteral("10002"), QStringLiteral("QUANTIDADE_RETORNO")).toDouble(),
        5);
    EXPECT_EQ(
        ColunaItem(ambiente, 17, QStringLiteral("10002"), QStringLiteral("DESCONTO_RETORNO")).toDouble(), 20);
    EXPECT_EQ(
        ColunaItem(ambiente, 17, QStringLiteral("10002"), QStringLiteral("PRECO_LIQUIDO_RETORNO")).toDouble(),
        1.2);
    EXPECT_EQ(
        ColunaItem(ambiente, 17, QStringLiteral("10002"), QStringLiteral("TOTAL_LIQUIDO_RETORNO")).toDouble(),
        6);
    // The order's total is the sum of its served lines: 7.5 + 6 = 13.5.
    EXPECT_EQ(ColunaPedido(ambiente, 17, QStringLiteral("TOTAL_LIQUIDO_RETORNO")).toDouble(), 13.5);
    // The expected number is built from the server number stored in the same order, so the test
    // does not depend on which number the server handed out.
    EXPECT_EQ(ColunaPedido(ambiente, 17, QStringLiteral("PEDIDO_DISTRIBUIDORA")).toString(),
              QStringLiteral("DV%1").arg(
                  ColunaPedido(ambiente, 17, QStringLiteral("PEDIDO_SERVIDOR")).toLongLong()));
}

TEST(BuscaRetornos, TheHeadOfTheQueueChoosesWhichOrdersAreAskedFor) {
    AmbienteComunicacao ambiente;
    LogaRepresentante(ambiente);
    // Each tuple is order id, status and the days value given to the insert helper. Orders 3 and 6
    // share status J and differ only in days, 3 against 0, and just 6 is expected. Orders 7 and 8
    // do the same for E: 31 is left out, 30 is asked for. Orders 9 and 10 belong to neither task.
    const QList<std::tuple<qint64, const char*, int>> pedidos = {
        {1, "G", 1}, {2, "H", 2},  {3, "J", 3},  {4, "D", 0}, {5, "F", 1},
        {6, "J", 0}, {7, "E", 31}, {8, "E", 30}, {9, "C", 0}, {10, "I", 0},
    };
    for (const auto& [id, status, dias] : pedidos)
        InserePedidoTeste(ambiente, id, QLatin1String(status), dias);
    // The expected ids are in request order. For the second task 4, 8, 5 follows the statuses D,
    // E, F rather than the ids.
    const QList<QPair<QString, QList<qint64>>> casos = {
        {QStringLiteral("BuscaRetornosNotas"), {1, 2, 6}},
        {QStringLiteral("BuscaRetornos"), {4, 8, 5}},
    };
    BuscaRetornos retornos;
    for (const auto& [cabeca, esperados] : casos) {
        SCOPED_TRACE(cabeca.toStdString());
        // The queue is emptied so that this case's task is its head, and the server's request log
        // is wiped below so that exactly one request can be expected.
        ambiente.estado.LimpaFila();
        ambiente.estado.AdicionaTarefa(cabeca);
        ambiente.servidor.Controle("DELETE", QStringLiteral("/controle/requisicoes"));
        EXPECT_TRUE(retornos.Executa(*ambiente.contexto, cabeca));
        const QJsonArray requisicoes = ambiente.Requisicoes();
        // Has to be an ASSERT: the loop below reads element 0, which does not exist in an empty
        // array.
        ASSERT_EQ(requisicoes.size(), 1);
        QList<qint64> pedidosPedidos;
        for (const QJsonValue& pedido : requisicoes.at(0)
                                            .toObject()
                                            .value(QLatin1String("Json"))
                                            .toObject()
                                            .value(QLatin1String("Pedidos"))
                                            .toArray())
            pedidosPedidos.append(pedido.toObject().value(QLatin1String("PedidoId")).toInteger());
        EXPECT_EQ(pedidosPedidos, esperados);
    }
}

TEST(BuscaRetornos, AMalformedNumberFailsTheJobInTheWorkerWithoutWritingThatOrderAndTheNextAnswerIsApplied) {
    AmbienteComunicacao ambiente;
    LogaRepresentante(ambiente);
    InserePedidoTeste(ambiente, 17);
    InserePedidoTeste(ambiente, 18);
    EnviaTodos(ambiente);
    ambiente.Sql(QStringLiteral("update pedido set status='E' where pedido_id=18")); // asked for after 17
    // The fault hits the second order of the answer, which is 18 thanks to the status set above,
    // and only once, so the second tick receives a well-formed answer.
    ambiente.LigaFalha(QStringLiteral("BuscaRetornos"),
                       {{"Tipo", "numeroinvalido"}, {"Elemento", 2}, {"Vezes", 1}});
    ambiente.executores.Define(EtapaTarefa::BuscaRetornos, std::make_shared<BuscaRetornos>());
    ambiente.estado.AdicionaTarefa(QStringLiteral("BuscaRetornos"));
    CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores, 1);

    ciclo.Tick();
    EXPECT_EQ(ambiente.passos.Com(QStringLiteral("MensagemStatus")),
              QStringList{QStringLiteral("MensagemStatus:Falha na tarefa BuscaRetornos: retorno do pedido 18 "
                                         "com \"TotalLiquido\" inválido: "
                                         "\"2,50x\"")});
    // The failed task stays in the queue, which is why the second tick can repeat it without
    // adding it again.
    EXPECT_EQ(ambiente.estado.Tarefas(), QStringList{QStringLiteral("BuscaRetornos")});
    // Order 17 comes before the bad one and keeps its new status, so an error in one order does
    // not undo those already applied.
    EXPECT_EQ(ColunaPedido(ambiente, 17, QStringLiteral("STATUS")).toString(), QStringLiteral("E"));
    EXPECT_TRUE(ColunaPedido(ambiente, 18, QStringLiteral("TOTAL_LIQUIDO_RETORNO")).isNull());
    EXPECT_TRUE(ColunaPedido(ambiente, 18, QStringLiteral("PEDIDO_DISTRIBUIDORA")).isNull());

    ciclo.Tick();
    EXPECT_TRUE(ambiente.estado.FilaVazia());
    // This is the whole order served: 3 × 2.50 + 10 × 1.20 = 19.5.
    EXPECT_EQ(ColunaPedido(ambiente, 18, QStringLiteral("TOTAL_LIQUIDO_RETORNO")).toDouble(), 19.5);
    // QString compares null and empty as equal, so either stored form passes here.
    EXPECT_EQ(ColunaPedido(ambiente, 18, QStringLiteral("PEDIDO_DISTRIBUIDORA")).toString(), QString());
}

} // namespace
} // namespace orvik::testes
