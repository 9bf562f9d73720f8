/*
 * Sends orders to the server, repeats them and follows their returns. An order carries the
 * client's own number and is answered with a server number; the server must recognise the client's
 * number when it comes again and reply with the server number given first. What was really stored
 * is read through the control address, independently of what the client was told. Faults are
 * placed around the storing step to show that a repeat gives the right result whether or not the
 * first attempt was kept.
 */
#include "AcessoDemo.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

// Builds an order that the server accepts, with one header and three items. The default
// representative is the one TokenDemo logs in, and a different one makes the order invalid for
// that token. PEDIDO_ID must stay a JSON number, as the same value sent as text is refused.
QJsonObject Pedido(qint64 pedidoId, qint64 usuarioId = 1001) {
    QJsonObject capa{{"PEDIDO_ID", pedidoId},   {"DATA_PEDIDO", "05/03/2024"},
                     {"PEDIDO_CLIENTE", "A-1"}, {"CLIENTE_ID", "5001"},
                     {"TABELA_ID", "1"},        {"FECHADA", "N"},
                     {"TOTAL_LIQUIDO", 57.5},   {"TOTAL_LIQUIDO_ESTOQUE", 0},
                     {"OBS_CLIENTE", ""},       {"AUTENTICACAO", 481001},
                     {"USUARIO_ID", usuarioId}};
    // All twelve PRAZO keys are sent: PRAZO1 holds 28 and the others an empty text, so none is
    // missing.
    for (int i = 1; i <= 12; ++i)
        capa.insert(QStringLiteral("PRAZO%1").arg(i), i == 1 ? QStringLiteral("28") : QString());
    QJsonArray itens;
    const QList<QPair<QString, int>> linhas{{"10001", 3}, {"10002", 10}, {"10003", 5}};
    for (const auto& [produto, quantidade] : linhas)
        itens.append(QJsonObject{{"PEDIDO_ID", pedidoId},
                                 {"PRODUTO_ID", produto},
                                 {"TABELA_ID", "1"},
                                 {"QUANTIDADE", quantidade},
                                 {"PRECO_VENDA", 2.5},
                                 {"DESCONTO", 0},
                                 {"PRECO_LIQUIDO", 2.5},
                                 {"TOTAL_LIQUIDO", 2.5 * quantidade},
                                 {"TABELA_PROMOCIONAL_ID", ""},
                                 {"BLOQUEADO", "N"},
                                 {"DATA_HORA_ALTERACAO", ""}});
    return {{"Capa", QJsonArray{capa}}, {"Item", itens}};
}

// Asks for the return of one order and gives its first entry. The key values repeat those of the
// order built above. An order the representative may not see still gets status 200 but no entry,
// which appears here as an empty object.
QJsonObject Retorno(const ServidorTeste& servidor, const QString& token, qint64 pedidoId) {
    const QJsonObject pedido{{"PedidoId", pedidoId},
                             {"Autenticacao", "481001"},
                             {"ClienteId", "5001"},
                             {"DataPedido", "05/03/2024"},
                             {"Status", "D"}};
    const RespostaHttp resposta = Requisita("POST", servidor.Metodo(QStringLiteral("BuscaRetornos")),
                                            CorpoJson({{"Pedidos", QJsonArray{pedido}}}), token);
    EXPECT_EQ(resposta.status, 200);
    return resposta.Objeto().value(QLatin1String("Retornos")).toArray().at(0).toObject();
}

TEST(ServidorPedidos, AnOrderSentTwiceGetsOneNumberAndIsStoredOnce) {
    const ServidorTeste servidor;
    const QString token = TokenDemo(servidor);
    const auto envia = [&](const QJsonObject& pedido) {
        return Requisita("POST", servidor.Metodo(QStringLiteral("EnvioPedido")), CorpoJson(pedido), token);
    };
    const auto numeroRecebido = [](const RespostaHttp& resposta) {
        return resposta.Objeto()
            .value(QLatin1String("Dados"))
            .toArray()
            .at(0)
            .toObject()
            .value(QLatin1String("PedidoId"));
    };
    const RespostaHttp primeiro = envia(Pedido(17));
    ASSERT_EQ(primeiro.status, 200);
    const QJsonValue numero = numeroRecebido(primeiro);
    // Checked before the comparisons, because two missing numbers would also be equal to each
    // other.
    ASSERT_GT(numero.toInteger(), 0);
    // The body is identical to the first one, so the server must treat it as a repeat and return
    // the number it already gave. Order 18 differs in its number and gets a new one.
    EXPECT_EQ(numeroRecebido(envia(Pedido(17))), numero);
    EXPECT_NE(numeroRecebido(envia(Pedido(18))), numero);

    const QJsonArray guardados = servidor.Controle("GET", QStringLiteral("/controle/pedidos"))
                                     .value(QLatin1String("Pedidos"))
                                     .toArray();
    // Three sends leave two stored orders; the first of them counts two sends.
    ASSERT_EQ(guardados.size(), 2);
    EXPECT_EQ(guardados.at(0).toObject().value(QLatin1String("Envios")).toInt(), 2);

    // Wrong shapes, and an order in another representative's name, are refused and not stored.
    QJsonObject semItens = Pedido(19);
    semItens.remove(QStringLiteral("Item"));
    QJsonObject idTexto = Pedido(20);
    QJsonObject capa = idTexto.value(QLatin1String("Capa")).toArray().at(0).toObject();
    capa.insert(QStringLiteral("PEDIDO_ID"), QStringLiteral("20"));
    // The JSON lookups return copies, so the changed header has to be put back into the order,
    // wrapped in an array again.
    idTexto.insert(QStringLiteral("Capa"), QJsonArray{capa});
    // Each order has one defect: no items, a number sent as text, or representative 1002 under the
    // token of 1001. All must get the same answer.
    for (const QJsonObject& invalido : {semItens, idTexto, Pedido(21, 1002)}) {
        const RespostaHttp resposta = envia(invalido);
        EXPECT_EQ(resposta.status, 400);
        EXPECT_EQ(ObsDoErro(resposta), QStringLiteral("parametros invalidos"));
    }
    EXPECT_EQ(servidor.Controle("GET", QStringLiteral("/controle/pedidos"))
                  .value(QLatin1String("Pedidos"))
                  .toArray()
                  .size(),
              2);
}

// The faults around storing an order: the client gets no usable answer, and what the server holds tells
// whether a repeat must be recognised.
TEST(ServidorPedidos, FaultsAroundStoringAnOrderAndTheRepeatThatFollows) {
    const ServidorTeste servidor;
    const QString token = TokenDemo(servidor);
    // Describes the state after the first attempt: whether the client got any status, and whether
    // the server kept the order. The two are independent of each other, which is why both are
    // checked.
    struct Caso {
        const char* tipo;
        bool semResposta; // no status at all reaches the client
        bool guardado;
    };
    // The first two faults keep the order but leave the client without an answer, by dropping the
    // connection or by delaying it. The other two answer the client and store nothing.
    const QList<Caso> casos = {
        {"guardaderruba", true, true},
        {"guardaatrasa", true, true},
        {"500", false, false},
        {"pedidozero", false, false},
    };
    qint64 pedidoId = 40;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        // A new number for each case, 41 to 44, so that an order kept by an earlier case cannot be
        // taken for a repeat.
        ++pedidoId;
        servidor.Controle("POST", QStringLiteral("/controle/falhas"),
                          {{"Metodo", "EnvioPedido"}, {"Tipo", caso.tipo}, {"AtrasoMs", 3000}});
        // The limit of 500 ms is well below the delay of 3000 ms, so the delayed case ends without
        // a status.
        const RespostaHttp falha = Requisita("POST", servidor.Metodo(QStringLiteral("EnvioPedido")),
                                             CorpoJson(Pedido(pedidoId)), token, 500);
        EXPECT_EQ(falha.status == 0, caso.semResposta);
        // This fault has no error status to show for itself; the client can recognise it only by
        // the order number, which is the text 0.
        if (QLatin1String(caso.tipo) == QLatin1String("pedidozero")) {
            EXPECT_EQ(falha.Objeto()
                          .value(QLatin1String("Dados"))
                          .toArray()
                          .at(0)
                          .toObject()
                          .value(QLatin1String("PedidoId")),
                      QJsonValue(QStringLiteral("0")));
        }
        // Collects the server numbers stored under this client number. More than one entry would
        // mean that a repeat was stored as a new order.
        QList<qint64> guardados;
        for (const QJsonValue& guardado : servidor.Controle("GET", QStringLiteral("/controle/pedidos"))
                                              .value(QLatin1String("Pedidos"))
                                              .toArray())
            if (guardado.toObject().value(QLatin1String("PedidoId")).toInteger() == pedidoId)
                guardados.append(guardado.toObject().value(QLatin1String("PedidoServidor")).toInteger());
        // Must stop the test on a mismatch, because the first entry is read below whenever the
        // order should have been kept.
        ASSERT_EQ(guardados.size(), caso.guardado ? 1 : 0);

        // The repeat is answered with the number stored first, and nothing is stored twice. (The client's
        // library resends a request whose connection was dropped by itself; the fault holds until switched
        // off.)
        servidor.Controle("POST", QStringLiteral("/controle/falhas"),
                          {{"Metodo", "EnvioPedido"}, {"Tipo", "nenhuma"}});
        const RespostaHttp repeticao = Requisita("POST", servidor.Metodo(QStringLiteral("EnvioPedido")),
                                                 CorpoJson(Pedido(pedidoId)), token);
        // A missing or non-numeric value becomes 0 here, which fails both comparisons below, as
        // server numbers are positive.
        const qint64 numero = repeticao.Objeto()
                                  .value(QLatin1String("Dados"))
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value(QLatin1String("PedidoId"))
                                  .toInteger();
        if (caso.guardado)
            EXPECT_EQ(numero, guardados.at(0));
        else
            EXPECT_GT(numero, 0);
    }
    // Every case ends with its order stored once, either by the first attempt or by the repeat, so
    // four cases leave four orders.
    EXPECT_EQ(servidor.Controle("GET", QStringLiteral("/controle/pedidos"))
                  .value(QLatin1String("Pedidos"))
                  .toArray()
                  .size(),
              casos.size());
}

TEST(ServidorPedidos, ReturnsMoveTheStatusForwardAndReportServedQuantities) {
    const ServidorTeste servidor;
    const QString token = TokenDemo(servidor);
    Requisita("POST", servidor.Metodo(QStringLiteral("EnvioPedido")), CorpoJson(Pedido(30)), token);

    const QJsonObject analise = Retorno(servidor, token, 30);
    EXPECT_EQ(analise.value(QLatin1String("PedidoId")).toInteger(), 30);
    EXPECT_EQ(analise.value(QLatin1String("Status")).toString(), QStringLiteral("E"));
    // The total went out as the number 57.5 and comes back as text with a decimal comma and two
    // decimals.
    EXPECT_EQ(analise.value(QLatin1String("TotalLiquido")).toString(), QStringLiteral("57,50"));

    QStringList statuses;
    // The status moves only when the control address is told to advance, one step at a time, so
    // the test does not depend on the clock.
    for (int passo = 0; passo < 5; ++passo) {
        servidor.Controle("POST", QStringLiteral("/controle/retornos/avanca"), {{"Passos", 1}});
        statuses.append(Retorno(servidor, token, 30).value(QLatin1String("Status")).toString());
    }
    // Five advances produce four changes: J is the last status, and a further step leaves it as it
    // is.
    EXPECT_EQ(statuses, (QStringList{"F", "G", "H", "J", "J"}));

    const QJsonObject entregue = Retorno(servidor, token, 30);
    EXPECT_FALSE(entregue.value(QLatin1String("PedidoDistribuidora")).toString().isEmpty());
    EXPECT_FALSE(entregue.value(QLatin1String("NumeroNota")).toString().isEmpty());
    // Quantities and prices arrive as Brazilian text, so 57,50 has to be read with this locale to
    // become 57.5.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    double total = 0;
    int emFalta = 0;
    const QJsonArray itens = entregue.value(QLatin1String("Itens")).toArray();
    ASSERT_EQ(itens.size(), 3);
    for (const QJsonValue& item : itens) {
        bool ok = false;
        const double quantidade =
            brasil.toDouble(item.toObject().value(QLatin1String("Quantidade")).toString(), &ok);
        // A text that cannot be read would count as 0 and look like an item not served, so the
        // test stops here instead.
        ASSERT_TRUE(ok);
        const double preco =
            brasil.toDouble(item.toObject().value(QLatin1String("PrecoLiquido")).toString(), &ok);
        ASSERT_TRUE(ok);
        total += quantidade * preco;
        // Counts the items served below the ordered quantity, each product against its own figure:
        // 10002 served with 8 of 10 adds one, with all 10 it adds nothing.
        emFalta +=
            item.toObject().value(QLatin1String("ProdutoId")) == QStringLiteral("10002") && quantidade < 10
                ? 1
                : 0;
        emFalta +=
            item.toObject().value(QLatin1String("ProdutoId")) == QStringLiteral("10001") && quantidade < 3
                ? 1
                : 0;
        emFalta +=
            item.toObject().value(QLatin1String("ProdutoId")) == QStringLiteral("10003") && quantidade < 5
                ? 1
                : 0;
    }
    // At least one item must be short, or the return would not show that served quantities can
    // differ from ordered ones.
    EXPECT_GE(emFalta, 1);
    // The reported total must follow from the served quantities and net prices, not from what was
    // ordered.
    EXPECT_DOUBLE_EQ(brasil.toDouble(entregue.value(QLatin1String("TotalLiquido")).toString()), total);
    EXPECT_LT(total, 57.5);

    // Another representative does not see this order.
    EXPECT_TRUE(Retorno(servidor, TokenDemo(servidor, "1002"), 30).isEmpty());
}

} // namespace
} // namespace orvik::testes
