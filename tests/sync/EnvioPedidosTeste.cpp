/*
 * Checks which orders EnvioPedidos uploads, how the server's answer changes an order, and what the
 * job returns. Orders are inserted straight into the local database, Executa runs the job, and the
 * result is read back from three sides: the order's columns, the orders held by the test server
 * and the recorded steps. LogaRepresentante has to come before a run that should send; the last
 * test leaves it out to show the failure.
 */
#include "PedidosTeste.h"

#include "sync/EnvioPedidos.h"

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

const QString Empresa = QStringLiteral("Brenal Distribuidora");

// With order 17 the recorded step ends in "Pedido 17 enviado com sucesso!:Ped|". The comparison is
// exact, so any change of wording in the alert must be made here too.
QString AlertaEnviado(qint64 pedidoId) {
    return QStringLiteral("Alerta:%1:Pedido %2 enviado com sucesso!:Ped|").arg(Empresa).arg(pedidoId);
}

TEST(EnviaPedidos, SendsRecentFinishedOrdersAndSentOnesWhoseAnswerWasLostLongEnoughAgo) {
    AmbienteComunicacao ambiente;
    LogaRepresentante(ambiente);
    struct Caso {
        qint64 pedidoId;
        const char* status;
        int diasAtras;
        const char* envio; // the send time, as an expression of the database's clock; none when empty
        bool enviado;
    };
    // The cases sit on both sides of each limit. Status C goes at 15 days but not at 16. Status D
    // without a server number goes again when its send time is 40 seconds old or absent, not when
    // it is 10 seconds old, and not at 16 days. Status E stays.
    const QList<Caso> casos = {
        {1, "C", 16, "", false},
        {2, "C", 15, "", true},
        {3, "D", 0, "dateadd(-10 second to current_timestamp)", false},
        {4, "D", 0, "dateadd(-40 second to current_timestamp)", true},
        {5, "D", 0, "", true},
        {6, "D", 16, "", false},
        {7, "E", 0, "", false},
    };
    for (const Caso& caso : casos) {
        InserePedidoTeste(ambiente, caso.pedidoId, QLatin1String(caso.status), caso.diasAtras);
        // An empty envio skips the update and leaves the column null. The expression is put into
        // the SQL text because a bound value would not be evaluated by the database.
        if (*caso.envio)
            ambiente.Sql(QStringLiteral("update pedido set data_hora_envio=%1 where pedido_id=:i")
                             .arg(QLatin1String(caso.envio)),
                         {{QStringLiteral("i"), caso.pedidoId}});
    }
    // A sent order with the server's number is never sent again.
    InserePedidoTeste(ambiente, 8, QStringLiteral("D"));
    // Without this number, order 8 would look like case 5, which is sent; the number alone keeps
    // it back.
    ambiente.Sql(QStringLiteral("update pedido set pedido_servidor=5 where pedido_id=8"));

    EnvioPedidos envio;
    EXPECT_TRUE(envio.Executa(*ambiente.contexto, QStringLiteral("EnviaPedidos")));

    const QMap<qint64, int> noServidor = PedidosNoServidor(ambiente);
    QStringList alertas;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.pedidoId);
        // value() gives 0 for an order the server does not hold, so orders not sent need no
        // separate check.
        EXPECT_EQ(noServidor.value(caso.pedidoId), caso.enviado ? 1 : 0);
        const QString status = ColunaPedido(ambiente, caso.pedidoId, QStringLiteral("STATUS")).toString();
        EXPECT_EQ(status, caso.enviado ? QStringLiteral("D") : QLatin1String(caso.status));
        EXPECT_EQ(ColunaPedido(ambiente, caso.pedidoId, QStringLiteral("PEDIDO_SERVIDOR")).isNull(),
                  !caso.enviado);
        // Null remains only where the order was neither sent now nor given a time before: cases 1,
        // 6 and 7. Case 3 keeps its earlier time.
        EXPECT_EQ(ColunaPedido(ambiente, caso.pedidoId, QStringLiteral("DATA_HORA_ENVIO")).isNull(),
                  !caso.enviado && !*caso.envio);
        if (caso.enviado)
            alertas << AlertaEnviado(caso.pedidoId) << QStringLiteral("RecarregaPedidos");
    }
    EXPECT_EQ(noServidor.value(8), 0);
    // Each alert is followed by the list's reload; the orders go in the database's order of the selection.
    QStringList semIndicador = ambiente.passos.passos;
    // The indicator steps would break the strict alternation of alert and reload that the next
    // loop relies on.
    semIndicador.removeAll(QStringLiteral("Indicador:Branco"));
    // With an odd number of steps value(i + 1) returns an empty string, so the check fails without
    // reading past the end.
    for (qsizetype i = 0; i < semIndicador.size(); i += 2)
        EXPECT_EQ(semIndicador.value(i + 1), QStringLiteral("RecarregaPedidos"));
    // Sorting drops the sending order, which is not fixed here, and therefore has to come after
    // the pairing check.
    semIndicador.sort();
    alertas.sort();
    EXPECT_EQ(semIndicador, alertas);
}

TEST(EnviaPedidos, TheAnswerDecidesTheOrdersStateAndTheJobsResult) {
    struct Caso {
        const char* nome;
        QJsonObject falha; // on EnvioPedido for the first run; none when empty
        bool sucesso;
        QString status;
        QStringList mensagens;
    };
    // A true result does not mean the order was sent: after missing data, a 503 or a 400 the job
    // succeeds while the order stays C. Only the "0" answer makes it fail.
    const QList<Caso> casos = {
        {"numero do servidor", {}, true, QStringLiteral("D"), {}},
        {"PedidoId \"0\"", {{"Tipo", "pedidozero"}}, false, QStringLiteral("C"), {}},
        {"200 sem Dados", {{"Tipo", "semdados"}}, true, QStringLiteral("C"), {}},
        {"503 em todas as tentativas", {{"Tipo", "503"}}, true, QStringLiteral("C"), {}},
        {"erro 400",
         {{"Tipo", "400"}, {"Obs", "parametros invalidos"}},
         true,
         QStringLiteral("C"),
         {QStringLiteral("MensagemConfiguracao:Parametros inválidos, entre em contato com o suporte!")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        AmbienteComunicacao ambiente;
        LogaRepresentante(ambiente);
        InserePedidoTeste(ambiente, 17);
        if (!caso.falha.isEmpty())
            ambiente.LigaFalha(QStringLiteral("EnvioPedido"), caso.falha);
        EnvioPedidos envio;
        EXPECT_EQ(envio.Executa(*ambiente.contexto, QStringLiteral("EnviaPedidos")), caso.sucesso);
        EXPECT_EQ(ColunaPedido(ambiente, 17, QStringLiteral("STATUS")).toString(), caso.status);
        EXPECT_EQ(ambiente.passos.Com(QStringLiteral("MensagemConfiguracao")), caso.mensagens);
        EXPECT_EQ(ambiente.passos.Com(QStringLiteral("Alerta")).size(),
                  caso.status == QLatin1String("D") ? 1 : 0);
        // An error answered by the server must leave the base address in place, or the next run
        // would have nowhere to send.
        EXPECT_EQ(ambiente.estado.Conexao().EnderecoBase, ambiente.servidor.Base());

        // The next run, with a sound server, sends what was left and the server holds it once.
        ambiente.DesligaFalha(QStringLiteral("EnvioPedido"));
        EXPECT_TRUE(envio.Executa(*ambiente.contexto, QStringLiteral("EnviaPedidos")));
        EXPECT_EQ(ColunaPedido(ambiente, 17, QStringLiteral("STATUS")).toString(), QStringLiteral("D"));
        // Comparing the whole map shows that order 17 is held once and nothing else is, also in
        // the first case, where it was already sent before this second run.
        EXPECT_EQ(PedidosNoServidor(ambiente), (QMap<qint64, int>{{17, 1}}));
    }
}

// SessaoDe sets the session without logging in. The empty path list shows that the job stops
// before making any request.
TEST(EnviaPedidos, WithoutATokenNothingIsSentAndTheJobFails) {
    AmbienteComunicacao ambiente;
    ambiente.SessaoDe(QStringLiteral("1001"));
    InserePedidoTeste(ambiente, 17);
    EnvioPedidos envio;
    EXPECT_FALSE(envio.Executa(*ambiente.contexto, QStringLiteral("EnviaPedidos")));
    EXPECT_TRUE(ambiente.CaminhosPedidos().isEmpty());
}

} // namespace
} // namespace orvik::testes
