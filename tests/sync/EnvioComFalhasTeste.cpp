#include "PedidosTeste.h"

#include "sync/EnvioPedidos.h"

#include <QSqlQuery>

#include <iostream>
#include <random>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

// How many orders the run uploads: a small number by default, the full 1,000 from scripts/envio-falhas.sh.
int PedidosDoTeste() {
    const int pedidos = qEnvironmentVariableIntValue("ORVIK_PEDIDOS_FALHAS");
    return pedidos > 0 ? pedidos : 60;
}

// Upload runs over a growing set of orders while the server fails at random (fixed seed): it stores an
// order and drops the connection, stores it and answers after the client gave up, fails with 5xx before
// storing, answers "PedidoId" "0", or refuses connections. In the end each order is held exactly once and
// every local order is sent with the server's own number for it.
TEST(EnvioComFalhas, EveryOrderReachesTheServerExactlyOnce) {
    AmbienteComunicacao ambiente;
    LogaRepresentante(ambiente);
    const int total = PedidosDoTeste();
    const QList<QJsonObject> falhas = {
        {{"Tipo", "guardaderruba"}},
        {{"Tipo", "guardaatrasa"}, {"AtrasoMs", 900}},
        {{"Tipo", "500"}},
        {{"Tipo", "503"}},
        {{"Tipo", "pedidozero"}},
        {{"Tipo", "recusa"}},
        {},
    };
    std::mt19937 sorteio(20260302);
    EnvioPedidos envio(300); // the client gives up well before the delayed answers come
    int inseridos = 0;
    int execucoes = 0;
    const int limiteExecucoes = total * 2 + 50;
    for (; execucoes < limiteExecucoes; ++execucoes) {
        const int novos = std::min<int>(total - inseridos, std::uniform_int_distribution(0, 5)(sorteio));
        for (int i = 0; i < novos; ++i)
            InserePedidoTeste(ambiente, ++inseridos);
        QJsonObject falha =
            falhas.at(std::uniform_int_distribution<qsizetype>(0, falhas.size() - 1)(sorteio));
        const bool recusa = falha.value(QLatin1String("Tipo")) == QLatin1String("recusa");
        if (!falha.isEmpty()) {
            falha.insert(QStringLiteral("Vezes"), std::uniform_int_distribution(1, 3)(sorteio));
            ambiente.LigaFalha(recusa ? QStringLiteral("*") : QStringLiteral("EnvioPedido"), falha);
        }
        envio.Executa(*ambiente.contexto, QStringLiteral("EnviaPedidos"));
        if (recusa) {
            ambiente.DesligaFalha(QStringLiteral("*"));
            // What the worker's next tick does after the address was erased: obtain it again.
            ambiente.estado.AlteraConexao(
                [&](DadosConexao& conexao) { conexao.EnderecoBase = ambiente.servidor.Base(); });
        }
        ambiente.DesligaFalha(QStringLiteral("EnvioPedido"));
        QSqlQuery pendentes(ambiente.contexto->Banco());
        pendentes.exec(
            QStringLiteral("select count(*) from pedido where status<>'D' or pedido_servidor is null"));
        if (inseridos == total && pendentes.next() && pendentes.value(0).toInt() == 0)
            break;
    }
    ASSERT_LT(execucoes, limiteExecucoes);

    QMap<qint64, qint64> numeros; // local order -> the server's number
    QMap<qint64, int> vezes;
    int recebidos = 0; // every request that reached the storing, repeats included
    for (const QJsonValue& guardado : ambiente.servidor.Controle("GET", QStringLiteral("/controle/pedidos"))
                                          .value(QLatin1String("Pedidos"))
                                          .toArray()) {
        const qint64 pedidoId = guardado.toObject().value(QLatin1String("PedidoId")).toInteger();
        ++vezes[pedidoId];
        recebidos += guardado.toObject().value(QLatin1String("Envios")).toInt();
        numeros[pedidoId] = guardado.toObject().value(QLatin1String("PedidoServidor")).toInteger();
    }
    std::cout << "pedidos guardados no servidor: " << vezes.size() << " de " << total << " em "
              << execucoes + 1 << " execuções; " << recebidos << " envios recebidos\n";
    ASSERT_EQ(vezes.size(), total);
    for (qint64 pedidoId = 1; pedidoId <= total; ++pedidoId) {
        SCOPED_TRACE(pedidoId);
        EXPECT_EQ(vezes.value(pedidoId), 1);
        EXPECT_EQ(ColunaPedido(ambiente, pedidoId, QStringLiteral("STATUS")).toString(), QStringLiteral("D"));
        EXPECT_EQ(ColunaPedido(ambiente, pedidoId, QStringLiteral("PEDIDO_SERVIDOR")).toLongLong(),
                  numeros.value(pedidoId));
    }
}

} // namespace
} // namespace orvik::testes
