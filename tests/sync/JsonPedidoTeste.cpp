/*
 * Compares the JSON built for the server byte by byte: MontaJsonPedido for one order with its
 * lines, and MontaJsonRetornos for a list of orders. Expected texts are put together by Objeto and
 * Capa from members in a fixed order, while Registro reads the order row that is passed in. Member
 * order, quoting and number format all count, so a change in any of them fails here.
 */
#include "PedidosTeste.h"

#include "sync/JsonPedido.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

using Membros = QList<QPair<QByteArray, QByteArray>>; // member, its JSON text

// Joined by hand because QJsonObject sorts its keys and would lose the order under test. Values go
// in as they are, so a text must bring its own quotes: {"TABELA_ID", "\"1\""} gives
// "TABELA_ID":"1".
QByteArray Objeto(const Membros& membros) {
    QByteArrayList partes;
    for (const auto& [nome, valor] : membros)
        partes.append('"' + nome + "\":" + valor);
    return '{' + partes.join(',') + '}';
}

// The header of the fixture: the five members before the terms, the twelve terms, the six after them.
Membros Capa(const Membros& antes, const QByteArrayList& prazos, const Membros& depois) {
    Membros capa = antes;
    // value() returns an empty array past the end of the list, so {"28", "56"} fills PRAZO1 and
    // PRAZO2 and leaves PRAZO3 to PRAZO12 as "". Terms are quoted even when numeric.
    for (int prazo = 1; prazo <= 12; ++prazo)
        capa.append({"PRAZO" + QByteArray::number(prazo), '"' + prazos.value(prazo - 1) + '"'});
    return capa + depois;
}

// The returned record holds its own field values and outlives the query. EXPECT is used because
// ASSERT cannot stand in a function that returns a value.
QSqlRecord Registro(const AmbienteComunicacao& ambiente, qint64 pedidoId) {
    QSqlQuery consulta(ambiente.contexto->Banco());
    consulta.prepare(QStringLiteral("select * from pedido where pedido_id=:i"));
    consulta.bindValue(QStringLiteral(":i"), pedidoId);
    consulta.exec();
    EXPECT_TRUE(consulta.next());
    return consulta.record();
}

TEST(MontaJsonPedido, WritesEveryMemberInTheServersOrderWithItsJsonType) {
    AmbienteComunicacao ambiente;
    ambiente.InstalaUsuario(QStringLiteral("1001"));
    InserePedidoTeste(ambiente, 17);
    ambiente.Sql(QStringLiteral("insert into pedido (pedido_id, data_pedido, status) values (18, :d, 'C')"),
                 {{QStringLiteral("d"), QDate(2026, 2, 27)}});

    // Dates are written day first, and CLIENTE_ID and TABELA_ID are quoted while PEDIDO_ID, the
    // totals, AUTENTICACAO and USUARIO_ID are bare numbers. TOTAL_LIQUIDO 19.5 is the sum of the
    // two lines below, 7.5 + 12.
    const QByteArray capa17 = Objeto(Capa({{"PEDIDO_ID", "17"},
                                           {"DATA_PEDIDO", "\"02/03/2026\""},
                                           {"PEDIDO_CLIENTE", "\"A-7\""},
                                           {"CLIENTE_ID", "\"5001\""},
                                           {"TABELA_ID", "\"1\""}},
                                          {"28", "56"},
                                          {{"FECHADA", "\"N\""},
                                           {"TOTAL_LIQUIDO", "19.5"},
                                           {"TOTAL_LIQUIDO_ESTOQUE", "0"},
                                           {"OBS_CLIENTE", "\"entregar cedo\""},
                                           {"AUTENTICACAO", "481001"},
                                           {"USUARIO_ID", "1001"}}));
    // 3 units at 2.5 without discount give 7.5. The missing promotion is written as an empty text,
    // not as null or 0.
    const QByteArray linha1 = Objeto({{"PEDIDO_ID", "17"},
                                      {"PRODUTO_ID", "\"10001\""},
                                      {"TABELA_ID", "\"1\""},
                                      {"QUANTIDADE", "3"},
                                      {"PRECO_VENDA", "2.5"},
                                      {"DESCONTO", "0"},
                                      {"PRECO_LIQUIDO", "2.5"},
                                      {"TOTAL_LIQUIDO", "7.5"},
                                      {"TABELA_PROMOCIONAL_ID", "\"\""},
                                      {"BLOQUEADO", "\"N\""},
                                      {"DATA_HORA_ALTERACAO", "\"02/03/2026 09:41:07\""}});
    // A price of 1.5 less 20 percent is 1.2, and 10 units make 12, written without trailing zeros.
    // The empty flag and change time become "".
    const QByteArray linha2 = Objeto({{"PEDIDO_ID", "17"},
                                      {"PRODUTO_ID", "\"10002\""},
                                      {"TABELA_ID", "\"1\""},
                                      {"QUANTIDADE", "10"},
                                      {"PRECO_VENDA", "1.5"},
                                      {"DESCONTO", "20"},
                                      {"PRECO_LIQUIDO", "1.2"},
                                      {"TOTAL_LIQUIDO", "12"},
                                      {"TABELA_PROMOCIONAL_ID", "\"77\""},
                                      {"BLOQUEADO", "\"\""},
                                      {"DATA_HORA_ALTERACAO", "\"\""}});
    // An order whose columns are all empty: empty texts and zeros, no lines.
    const QByteArray capa18 = Objeto(Capa({{"PEDIDO_ID", "18"},
                                           {"DATA_PEDIDO", "\"27/02/2026\""},
                                           {"PEDIDO_CLIENTE", "\"\""},
                                           {"CLIENTE_ID", "\"\""},
                                           {"TABELA_ID", "\"\""}},
                                          {},
                                          {{"FECHADA", "\"\""},
                                           {"TOTAL_LIQUIDO", "0"},
                                           {"TOTAL_LIQUIDO_ESTOQUE", "0"},
                                           {"OBS_CLIENTE", "\"\""},
                                           {"AUTENTICACAO", "0"},
                                           {"USUARIO_ID", "1001"}}));

    // The header is an array of one object, and an order without lines still has "Item" with an
    // empty array.
    const QList<QPair<qint64, QByteArray>> casos{
        {17, "{\"Capa\":[" + capa17 + "],\"Item\":[" + linha1 + ',' + linha2 + "]}"},
        {18, "{\"Capa\":[" + capa18 + "],\"Item\":[]}"},
    };
    for (const auto& [pedidoId, esperado] : casos) {
        SCOPED_TRACE(pedidoId);
        EXPECT_EQ(
            MontaJsonPedido(ambiente.contexto->Banco(), Registro(ambiente, pedidoId), QStringLiteral("1001")),
            esperado);
    }
}

// AUTENTICACAO differs between the two formats: here it is quoted, and empty when the column is,
// whereas MontaJsonPedido writes a number and 0.
TEST(MontaJsonRetornos, ListsTheFiveMembersOfEachOrderAndAnEmptyArrayForNone) {
    AmbienteComunicacao ambiente;
    // Three days before the fixture's date of 2 March 2026 is 27 February, the date expected for
    // order 17.
    InserePedidoTeste(ambiente, 17, QStringLiteral("D"), 3);
    ambiente.Sql(QStringLiteral("insert into pedido (pedido_id, data_pedido, status) values (18, :d, 'E')"),
                 {{QStringLiteral("d"), QDate(2026, 2, 27)}});
    EXPECT_EQ(
        MontaJsonRetornos({Registro(ambiente, 17), Registro(ambiente, 18)}),
        QByteArray(
            R"({"Pedidos":[)"
            R"({"PedidoId":17,"Autenticacao":"481001","ClienteId":"5001","DataPedido":"27/02/2026","Status":"D"},)"
            R"({"PedidoId":18,"Autenticacao":"","ClienteId":"","DataPedido":"27/02/2026","Status":"E"}]})"));
    EXPECT_EQ(MontaJsonRetornos({}), QByteArray(R"({"Pedidos":[]})"));
}

} // namespace
} // namespace orvik::testes
