/*
 * Runs the communication cycle with the program's own executors and checks that waiting orders
 * pass through the queue and let later tasks run. The order of requests at the server is the
 * evidence.
 */
#include "PedidosTeste.h"

#include "sync/CicloComunicacao.h"
#include "sync/ExecutoresPrograma.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

TEST(FilaPedidos, OrdersWaitingAtStartNoLongerJamTheQueue) {
    AmbienteComunicacao ambiente;
    LogaRepresentante(ambiente);
    ambiente.Sql(
        QStringLiteral("update parametros set data_hora_atualizacao=:m, data_hora_atualizacao_estoque=:m"),
        {{QStringLiteral("m"), ambiente.Hoje(9, 30)}});
    InserePedidoTeste(ambiente, 1, QStringLiteral("C"));
    InserePedidoTeste(ambiente, 2, QStringLiteral("D"));
    InserePedidoTeste(ambiente, 3, QStringLiteral("E"));
    // Orders 2 and 3 already have a server number, so only order 1 needs an upload.
    ambiente.Sql(QStringLiteral("update pedido set pedido_servidor=900002 where pedido_id in (2, 3)"));
    RegistraExecutoresPrograma(ambiente.executores, QCoreApplication::applicationFilePath());
    // The minute check comes first; the ten-minute check (the user check) 60 idle ticks later.
    CicloComunicacao ciclo(*ambiente.contexto, ambiente.executores, 540);
    // The limit of 80 leaves room for the 60 idle ticks and ends the loop if ValidaUsuario never
    // comes.
    for (int tick = 0;
         tick < 80 &&
         !ambiente.CaminhosPedidos().join(QLatin1Char(' ')).contains(QLatin1String("ValidaUsuario"));
         ++tick)
        ciclo.Tick();
    QStringList metodos;
    for (const QString& caminho : ambiente.CaminhosPedidos())
        metodos.append(caminho.section(QLatin1Char('/'), -1));
    metodos.removeAll(QStringLiteral("Login"));
    // Each method appears once; a task stuck at the head would repeat or keep ValidaUsuario out.
    EXPECT_EQ(metodos, (QStringList{QStringLiteral("EnvioPedido"), QStringLiteral("BuscaRetornos"),
                                    QStringLiteral("ValidaUsuario")}));
    EXPECT_EQ(ColunaPedido(ambiente, 1, QStringLiteral("STATUS")).toString(), QStringLiteral("E"));
}

} // namespace
} // namespace orvik::testes
