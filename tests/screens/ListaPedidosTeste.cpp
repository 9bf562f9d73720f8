/*
 * Checks the order list from its rules up to its queries. Two plain tests cover which menu actions
 * an order's status and date allow and which colours its status and returned quantity get, with
 * today's date passed in. The database test then inserts orders, products and items through
 * Executa and reads them back with PedidosLista and ItensPedidosLista, checking row order, status
 * texts and joined columns.
 */
#include "screens/ListaPedidos.h"

#include "app/BancoAppTeste.h"

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

const QDate Hoje(2026, 3, 10);

TEST(AcoesPorStatus, EntradasDoMenuPorStatusEData) {
    struct Caso {
        const char* status;
        int diasAtras;
        AcoesVisiveis esperado;
    };
    // D and F keep buscarRetornos at 30 days, but for G it depends on age: present at 1 day, gone
    // at 3. J at 2 days marks the edge. H, I, the unknown X and the empty status get clonar and
    // remover alone.
    const Caso casos[] = {
        {"A", 0, {.editar = true, .excluir = true}},
        {"B", 0, {.editar = true, .excluir = true, .clonar = true}},
        {"C", 0, {.clonar = true}},
        {"D", 30, {.clonar = true, .buscarRetornos = true, .remover = true}},
        {"F", 30, {.clonar = true, .buscarRetornos = true, .remover = true}},
        {"G", 3, {.clonar = true, .remover = true}},                         // three days ago: not recent
        {"G", 1, {.clonar = true, .buscarRetornos = true, .remover = true}}, // yesterday
        {"J", 2, {.clonar = true, .buscarRetornos = true, .remover = true}}, // two days ago still counts
        {"H", 5, {.clonar = true, .remover = true}},
        {"I", 0, {.clonar = true, .remover = true}},
        {"X", 0, {.clonar = true, .remover = true}},
        {"", 0, {.clonar = true, .remover = true}},
    };
    for (const Caso& caso : casos) {
        const AcoesVisiveis acoes =
            AcoesPorStatus(QLatin1String(caso.status), Hoje.addDays(-caso.diasAtras), Hoje);
        // Packs the five flags into one string, such as --CBR for D, so a failed case prints all
        // of them at a glance.
        const auto texto = [](const AcoesVisiveis& a) {
            return std::string{a.editar ? 'E' : '-', a.excluir ? 'X' : '-', a.clonar ? 'C' : '-',
                               a.buscarRetornos ? 'B' : '-', a.remover ? 'R' : '-'};
        };
        EXPECT_EQ(texto(acoes), texto(caso.esperado)) << caso.status << " " << caso.diasAtras;
    }
}

TEST(CoresLista, StatusEQuantidadeRetornada) {
    EXPECT_EQ(CorStatusPedido(QStringLiteral("Em Transito")), CorStatusPedido(QStringLiteral("Entregue")));
    EXPECT_EQ(CorStatusPedido(QStringLiteral("Em Transito")), 0x39A4FBu);
    EXPECT_EQ(CorStatusPedido(QStringLiteral("Em Análise")), 0xB0D0C5u);
    EXPECT_EQ(CorStatusPedido(QStringLiteral("Faturado")), 0x72BEFCu);
    EXPECT_EQ(CorStatusPedido(QStringLiteral("Editando")), std::nullopt);
    EXPECT_EQ(CorStatusPedido(QStringLiteral("Outros")), std::nullopt);
    EXPECT_EQ(CorStatusPedido(QVariant()), std::nullopt); // unreadable: as "Editando"

    struct Caso {
        QVariant retorno;
        QVariant pedido;
        std::optional<quint32> cor;
    };
    // A missing return and a return of 0 get the same colour; 4 of 10 gets the second one, and
    // from 10 of 10 upwards there is none, so 12 of 10 is not marked.
    const Caso casos[] = {
        {QVariant(), 10, 0xFF7575}, // nothing came back yet
        {0, 10, 0xFF7575},          // none served
        {4, 10, 0xFFE495},          // served short
        {10, 10, std::nullopt},     // served in full
        {12, 10, std::nullopt},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(CorQuantidadeRetorno(caso.retorno, caso.pedido), caso.cor)
            << caso.retorno.toString().toStdString();
}

class ListaPedidosTeste : public BancoAppTeste {};

TEST_F(ListaPedidosTeste, ConsultaComTextosDeStatusParcelamentoEItens) {
    // The id fills %1 first; the later call fills %2 to %4 in one pass, so text inside those
    // values is not searched for markers again. Status brings its own quotes, which lets a null
    // pointer become an unquoted SQL null.
    const auto pedido = [&](int id, const char* status, const char* data, const char* prazo2) {
        Executa(QStringLiteral(
                    "insert into pedido (pedido_id, status, data_pedido, cnpj, tabela_id, nome_tabela,"
                    " razao_social, total_liquido, prazo1, prazo2, prazo3, prazo4, prazo5, prazo6, prazo7,"
                    " prazo8, prazo9, prazo10, prazo11, prazo12) values (%1, %2, '%3', '11', 'T1',"
                    " 'TABELA UM', 'FARMA', 10.5, '28', '%4', '0', '0', '0', '0', '0', '0', '0', '0', '0',"
                    " '0')")
                    .arg(id)
                    .arg(status ? QStringLiteral("'%1'").arg(QLatin1String(status)) : QStringLiteral("null"),
                         QLatin1String(data), QLatin1String(prazo2)));
    };
    pedido(1, "G", "2026-03-01", "56");
    pedido(2, "E", "2026-03-05", "0");
    pedido(3, "G", "2026-03-09", "0");
    pedido(4, "Z", "2026-03-09", "0");
    pedido(5, "H", "2026-03-09", "0");
    Executa(QStringLiteral("insert into fabricante (fabricante_id, nome_fabricante) values ('F1', 'LAB')"));
    Executa(
        QStringLiteral("insert into produtos (produto_id, nome_produto, codigo_barra, fabricante_id) values"
                       " ('P2', 'BETA', '789002', 'F1')"));
    Executa(
        QStringLiteral("insert into produtos (produto_id, nome_produto, codigo_barra, fabricante_id) values"
                       " ('P1', 'ALFA', '789001', 'F1')"));
    Executa(QStringLiteral(
        "insert into pedido_item (pedido_id, produto_id, quantidade, quantidade_retorno) values"
        " (1, 'P2', 10, 4)"));
    // Leaves quantidade_retorno out, so this item must come back as null rather than 0.
    Executa(
        QStringLiteral("insert into pedido_item (pedido_id, produto_id, quantidade) values (1, 'P1', 3)"));

    const auto pedidos = PedidosLista(banco);
    QStringList vistos;
    for (const auto& lido : pedidos)
        vistos << QStringLiteral("%1 %2 %3").arg(lido.PEDIDO_ID).arg(lido.STATUS_ID, lido.STATUS);
    // The groups run E, G, H and then the unknown Z, which is not the order of insertion; inside
    // G, order 3 of 9 March comes before order 1 of 1 March.
    EXPECT_EQ(vistos, QStringList({"2 E Em Análise", "3 G Faturado", "1 G Faturado", "5 H Em Transito",
                                   "4 Z Outros"}));
    ASSERT_EQ(pedidos.size(), 5u);
    // All twelve terms are shown, zeros included, so the second one reads [56] from prazo2.
    EXPECT_EQ(pedidos[2].PARCELAMENTO, QStringLiteral("[28] [56] [0] [0] [0] [0] [0] [0] [0] [0] [0] [0]"));
    EXPECT_EQ(pedidos[2].TABELA, QStringLiteral("T1-TABELA UM"));
    EXPECT_EQ(pedidos[2].DATA_PEDIDO, QDate(2026, 3, 1));
    EXPECT_DOUBLE_EQ(pedidos[2].TOTAL_LIQUIDO.toDouble(), 10.5);
    EXPECT_TRUE(pedidos[2].TOTAL_LIQUIDO_RETORNO.isNull());

    const auto itens = ItensPedidosLista(banco);
    ASSERT_EQ(itens.size(), 2u);
    // ALFA comes first although it was inserted after BETA.
    EXPECT_EQ(itens[0].NOME_PRODUTO, QStringLiteral("ALFA"));
    EXPECT_TRUE(itens[0].QUANTIDADE_RETORNO.isNull());
    EXPECT_EQ(itens[1].CODIGO_BARRA, QStringLiteral("789002"));
    EXPECT_EQ(itens[1].NOME_FABRICANTE, QStringLiteral("LAB"));
    EXPECT_EQ(itens[1].QUANTIDADE_RETORNO.toInt(), 4);
}

} // namespace
} // namespace orvik::testes
