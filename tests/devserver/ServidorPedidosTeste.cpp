#include "AcessoDemo.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

QJsonObject Pedido(qint64 pedidoId, qint64 usuarioId = 1001) {
    QJsonObject capa{{"PEDIDO_ID", pedidoId},   {"DATA_PEDIDO", "05/03/2024"},
                     {"PEDIDO_CLIENTE", "A-1"}, {"CLIENTE_ID", "5001"},
                     {"TABELA_ID", "1"},        {"FECHADA", "N"},
                     {"TOTAL_LIQUIDO", 57.5},   {"TOTAL_LIQUIDO_ESTOQUE", 0},
                     {"OBS_CLIENTE", ""},       {"AUTENTICACAO", 481001},
                     {"USUARIO_ID", usuarioId}};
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
        return resposta.Objeto().value(QLatin1String("Dados")).toArray().at(0).toObject().value(QLatin1String("PedidoId"));
    };
    const RespostaHttp primeiro = envia(Pedido(17));
    ASSERT_EQ(primeiro.status, 200);
    const QJsonValue numero = numeroRecebido(primeiro);
    ASSERT_GT(numero.toInteger(), 0);
    EXPECT_EQ(numeroRecebido(envia(Pedido(17))), numero);
    EXPECT_NE(numeroRecebido(envia(Pedido(18))), numero);

    const QJsonArray guardados = servidor.Controle("GET", QStringLiteral("/controle/pedidos"))
                                     .value(QLatin1String("Pedidos"))
                                     .toArray();
    ASSERT_EQ(guardados.size(), 2);
    EXPECT_EQ(guardados.at(0).toObject().value(QLatin1String("Envios")).toInt(), 2);

    // Wrong shapes, and an order in another representative's name, are refused and not stored.
    QJsonObject semItens = Pedido(19);
    semItens.remove(QStringLiteral("Item"));
    QJsonObject idTexto = Pedido(20);
    QJsonObject capa = idTexto.value(QLatin1String("Capa")).toArray().at(0).toObject();
    capa.insert(QStringLiteral("PEDIDO_ID"), QStringLiteral("20"));
    idTexto.insert(QStringLiteral("Capa"), QJsonArray{capa});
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

TEST(ServidorPedidos, ReturnsMoveTheStatusForwardAndReportServedQuantities) {
    const ServidorTeste servidor;
    const QString token = TokenDemo(servidor);
    Requisita("POST", servidor.Metodo(QStringLiteral("EnvioPedido")), CorpoJson(Pedido(30)), token);

    const QJsonObject analise = Retorno(servidor, token, 30);
    EXPECT_EQ(analise.value(QLatin1String("PedidoId")).toInteger(), 30);
    EXPECT_EQ(analise.value(QLatin1String("Status")).toString(), QStringLiteral("E"));
    EXPECT_EQ(analise.value(QLatin1String("TotalLiquido")).toString(), QStringLiteral("57,50"));

    QStringList statuses;
    for (int passo = 0; passo < 5; ++passo) {
        servidor.Controle("POST", QStringLiteral("/controle/retornos/avanca"), {{"Passos", 1}});
        statuses.append(Retorno(servidor, token, 30).value(QLatin1String("Status")).toString());
    }
    EXPECT_EQ(statuses, (QStringList{"F", "G", "H", "J", "J"}));

    const QJsonObject entregue = Retorno(servidor, token, 30);
    EXPECT_FALSE(entregue.value(QLatin1String("PedidoDistribuidora")).toString().isEmpty());
    EXPECT_FALSE(entregue.value(QLatin1String("NumeroNota")).toString().isEmpty());
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    double total = 0;
    int emFalta = 0;
    const QJsonArray itens = entregue.value(QLatin1String("Itens")).toArray();
    ASSERT_EQ(itens.size(), 3);
    for (const QJsonValue& item : itens) {
        bool ok = false;
        const double quantidade =
            brasil.toDouble(item.toObject().value(QLatin1String("Quantidade")).toString(), &ok);
        ASSERT_TRUE(ok);
        const double preco =
            brasil.toDouble(item.toObject().value(QLatin1String("PrecoLiquido")).toString(), &ok);
        ASSERT_TRUE(ok);
        total += quantidade * preco;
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
    EXPECT_GE(emFalta, 1);
    EXPECT_DOUBLE_EQ(brasil.toDouble(entregue.value(QLatin1String("TotalLiquido")).toString()), total);
    EXPECT_LT(total, 57.5);

    // Another representative does not see this order.
    EXPECT_TRUE(Retorno(servidor, TokenDemo(servidor, "1002"), 30).isEmpty());
}

} // namespace
} // namespace orvik::testes
