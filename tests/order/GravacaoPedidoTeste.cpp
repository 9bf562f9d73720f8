/*
 * Calls GravaPedido directly and compares the rows it writes, column by column, with the expected
 * header and lines. Each successful save must also empty the open order, which is kept in the
 * products table and in the parameters, while a failed one must leave it and the stored orders as
 * they were. Further tests cover the order number sequence, the tax columns and when the stored
 * catalogue is invalidated. The base fixture supplies the database and the order to save.
 */
#include "order/PedidoGravacaoTeste.h"

#include "db/InvalidacaoCatalogo.h"
#include "order/CancelamentoPedido.h"
#include "support/MensageiroRoteirizado.h"

#include <QDate>

using namespace orvik;
using namespace orvik::testes;

namespace {

// Keeps the expected rows in one place: tests take the common header, add the columns that depend
// on their case, and hand it to Compara.
class GravacaoPedido : public PedidoGravacaoTeste {
protected:
    // Expected columns; every other column of the row must be null.
    static void Compara(const QVariantMap& linha, const QVariantMap& esperado) {
        // Goes through all columns of the stored row, so a column that the save starts to fill
        // makes the tests fail until it is added to the expected values.
        for (auto it = linha.cbegin(); it != linha.cend(); ++it) {
            if (!esperado.contains(it.key())) {
                EXPECT_TRUE(it.value().isNull())
                    << it.key().toStdString() << " = " << it.value().toString().toStdString();
                continue;
            }
            const QVariant& valor = esperado.value(it.key());
            // The type of the expected value picks the comparison: doubles allow for the last
            // bits, anything else is compared as text. An expected date must therefore be written
            // exactly as the driver's value turns into a string.
            if (valor.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(it.value().toDouble(), valor.toDouble()) << it.key().toStdString();
            else
                EXPECT_EQ(it.value().toString(), valor.toString()) << it.key().toStdString();
        }
    }
    // Leaves out the columns that differ between a new and a reopened order, such as FECHADA and
    // PEDIDO_DISTRIBUIDORA; a test that expects them has to insert them. Forgetting one makes
    // Compara demand a null there.
    static QVariantMap Cabecalho(int id, const char* status) {
        QVariantMap cabecalho{
            {QStringLiteral("PEDIDO_ID"), id},
            {QStringLiteral("CLIENTE_ID"), QStringLiteral("C1")},
            {QStringLiteral("CNPJ"), QStringLiteral("11.111.111/0001-11")},
            {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("ALFA FARMA")},
            {QStringLiteral("TABELA_ID"), QStringLiteral("T1")},
            {QStringLiteral("NOME_TABELA"), QStringLiteral("TABELA A")},
            {QStringLiteral("DATA_PEDIDO"), QStringLiteral("2026-03-02")},
            {QStringLiteral("DATA_HORA_ALTERACAO"), QStringLiteral("02/03/2026 09:41:07")},
            {QStringLiteral("STATUS"), QLatin1String(status)},
            {QStringLiteral("PRAZO1"), QStringLiteral("28")},
            {QStringLiteral("PRAZO2"), QStringLiteral("56")},
            {QStringLiteral("PEDIDO_CLIENTE"), QStringLiteral("REF-9")},
            {QStringLiteral("OBS_CLIENTE"), QStringLiteral("entregar cedo")},
            {QStringLiteral("AUTENTICACAO"), 4321.0},
            {QStringLiteral("TOTAL_LIQUIDO"), 93.19},
            {QStringLiteral("TOTAL_LIQUIDO_ESTOQUE"), 60.0},
            {QStringLiteral("TOTAL_ST"), 5.36},
            {QStringLiteral("STATUS_RETORNO"), QStringLiteral("P")},
            {QStringLiteral("ALTERANDO"), QStringLiteral("N")},
        };
        // Unused instalments are stored as the text "0", not as null.
        for (int i = 3; i <= 12; ++i)
            cabecalho.insert(QStringLiteral("PRAZO%1").arg(i), QStringLiteral("0"));
        return cabecalho;
    }
    // The tax per unit is the same 0.32 in each line, so only the tax total is passed in.
    static QVariantMap Item(int pedido, const char* produto, int quantidade, double preco, double desconto,
                            double liquido, double total, const char* promocao, const char* combo,
                            double totalSt) {
        return {
            {QStringLiteral("PEDIDO_ID"), pedido},
            {QStringLiteral("PRODUTO_ID"), QLatin1String(produto)},
            {QStringLiteral("TABELA_ID"), QStringLiteral("T1")},
            {QStringLiteral("QUANTIDADE"), quantidade},
            {QStringLiteral("PRECO_VENDA"), preco},
            {QStringLiteral("DESCONTO"), desconto},
            {QStringLiteral("PRECO_LIQUIDO"), liquido},
            {QStringLiteral("TOTAL_LIQUIDO"), total},
            {QStringLiteral("TABELA_PROMOCIONAL_ID"), QLatin1String(promocao)},
            {QStringLiteral("TABELA_PROMOCIONAL_ID_COMBO"), QLatin1String(combo)},
            {QStringLiteral("DATA_HORA_ALTERACAO"), QStringLiteral("02/03/2026 09:41:07")},
            {QStringLiteral("DATA_HORA_GRAVACAO"), QStringLiteral("2026-03-02T08:15:30.000")},
            {QStringLiteral("VALOR_ST"), 0.32},
            {QStringLiteral("TOTAL_ST"), totalSt},
            {QStringLiteral("BLOQUEADO"), QStringLiteral("N")},
        };
    }
    // Amounts are rounded for storing only after the calculation. For P3, 10 less 14.45 % is
    // 8.555, stored as 8.56, but three of them are 25.665, stored as 25.66 and not 3 x 8.56 =
    // 25.68. The tax totals likewise fit 0.315 per unit: 12 give 3.78 and 3 give 0.945, stored as
    // 0.94. The line totals add up to 93.18 while the header holds 93.19, so do not derive one
    // from the other.
    static QList<QVariantMap> Itens(int pedido) {
        // Values as "#####0.00" shows them, an exact half going to the even neighbour.
        return {Item(pedido, "P1", 1, 20, 14.38, 17.12, 17.12, "CB1", "CB1", 0.32),
                Item(pedido, "P2", 12, 4.2, 0, 4.2, 50.4, "", "", 3.78),
                Item(pedido, "P3", 3, 10, 14.45, 8.56, 25.66, "PR7", "", 0.94)};
    }
    // Counts products that still carry anything of the open order, so 0 means that none does. In
    // the second query coalesce shows a null as "-", because joining a null would make the whole
    // text null; "N--" is thus a closed flag of N and two nulls.
    void EsperaPedidoAbertoVazio() const {
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from produtos where quantidade is not null or "
                                       "bloqueado<>'N' or tabela_promocional_id is not null"))
                      .toInt(),
                  0);
        EXPECT_EQ(Valor(QStringLiteral("select promocao_fechada || coalesce(tipo_pgto_fechada, '-') || "
                                       "coalesce(tabela_id_fechada, '-') from parametros"))
                      .toString(),
                  QStringLiteral("N--"));
    }
    // The counterpart for a failed save. There is no coalesce here: if one of the three parameters
    // had been cleared, the joined text would be null and the comparison would fail.
    void EsperaPedidoAbertoIntacto() const {
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from produtos where quantidade=3 and bloqueado='S' "
                                       "and tabela_promocional_id='CB1'"))
                      .toInt(),
                  3);
        EXPECT_EQ(Valor(QStringLiteral("select promocao_fechada || tipo_pgto_fechada || tabela_id_fechada "
                                       "from parametros"))
                      .toString(),
                  QStringLiteral("SPT9"));
    }
    // Rows are paired by position, so the stored ones are read by product, the order in which
    // Itens lists them. The size is asserted first to keep the index within both lists; that
    // ASSERT leaves only this helper, and the calling test goes on.
    void ComparaItens(int pedido) const {
        const QList<QVariantMap> gravados =
            Linhas(QStringLiteral("pedido_item"), pedido, QStringLiteral("produto_id"));
        const QList<QVariantMap> esperados = Itens(pedido);
        ASSERT_EQ(gravados.size(), esperados.size());
        for (qsizetype i = 0; i < gravados.size(); ++i)
            Compara(gravados[i], esperados[i]);
    }
};

TEST_F(GravacaoPedido, NovoPedidoGravaCabecalhoEItensEEsvaziaOPedidoAberto) {
    ASSERT_EQ(GravaPedido(banco, Pedido(5)), QString());
    const QList<QVariantMap> cabecalhos = Linhas(QStringLiteral("pedido"), 5, QStringLiteral("pedido_id"));
    ASSERT_EQ(cabecalhos.size(), 1);
    QVariantMap esperado = Cabecalho(5, "C");
    // A first save sets these two columns itself. A reopened order keeps the values already in its
    // row, as a later test shows.
    esperado.insert(QStringLiteral("FECHADA"), QStringLiteral("S"));
    esperado.insert(QStringLiteral("PEDIDO_DISTRIBUIDORA"), QStringLiteral("0"));
    Compara(cabecalhos[0], esperado);
    ComparaItens(5);
    EsperaPedidoAbertoVazio();
}

// Saving or cancelling unblocks every product: the catalogue kept for the search is read again only when
// some product was blocked, so the next order's first search is not a cold one.
TEST_F(GravacaoPedido, SoDesbloquearProdutosFazOCatalogoGuardadoSerLidoDeNovo) {
    MensageiroRoteirizado mensageiro;
    // The script holds a single answer, so it has to be set again for each cancellation.
    const auto cancela = [&] {
        mensageiro.respostas = {Botao::Sim};
        ASSERT_TRUE(CancelaPedido(banco, mensageiro, [] {}));
    };
    const auto grava = [&] { ASSERT_EQ(GravaPedido(banco, Pedido(5)), QString()); };
    // The two lambdas have different types; wrapping them in std::function lets one loop run both,
    // saving first and cancelling second.
    for (const std::function<void()>& conclui :
         {std::function<void()>(grava), std::function<void()>(cancela)}) {
        // Blocks P4 so that the first pass has something to unblock, whatever the round before has
        // left. The counter must then differ; by how much is left open.
        Executa(QStringLiteral("update produtos set bloqueado='S' where produto_id='P4'"));
        quint64 antes = InvalidacoesCatalogo();
        conclui();
        EXPECT_NE(InvalidacoesCatalogo(), antes);

        // The first call has unblocked everything, so repeating it changes no product and the
        // counter must stand still.
        antes = InvalidacoesCatalogo();
        conclui();
        EXPECT_EQ(InvalidacoesCatalogo(), antes);
        // "is distinct from" also counts a null, which <> would pass over.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from produtos where bloqueado is distinct from 'N'"))
                      .toInt(),
                  0);
    }
}

// Only the customer's flag differs from the usual order, and with it the tax has to be zero both
// in the header and in the lines.
TEST_F(GravacaoPedido, ClienteSemStGravaStZero) {
    PedidoParaGravar pedido = Pedido(5);
    pedido.cliente.SUBSTITUICAO = QStringLiteral("N");
    ASSERT_EQ(GravaPedido(banco, pedido), QString());
    EXPECT_EQ(Valor(QStringLiteral("select total_st from pedido where pedido_id=5")).toDouble(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select sum(valor_st) + sum(total_st) from pedido_item")).toDouble(), 0);
}

// The old row is filled with values that must change and others that must stay. C9 and the S in
// alterando are replaced, while 777, the sending time and the null in fechada survive; that null
// is checked by leaving FECHADA out of the expected columns.
TEST_F(GravacaoPedido, PedidoReabertoTrocaOsItensEMantemFechadaEDistribuidora) {
    Executa(
        QStringLiteral("insert into pedido (pedido_id, status, cliente_id, fechada, pedido_distribuidora, "
                       "alterando, data_hora_envio) values (8, 'A', 'C9', null, '777', 'S', "
                       "'2026-02-01 10:00:00')"));
    Executa(
        QStringLiteral("insert into pedido_item (pedido_id, produto_id, quantidade) values (8, 'P4', 9)"));
    // P1 is also part of the order being saved, so its 9 must give way to 1 without a second row,
    // whereas P4 is not and has to disappear.
    Executa(
        QStringLiteral("insert into pedido_item (pedido_id, produto_id, quantidade) values (8, 'P1', 9)"));
    ASSERT_EQ(GravaPedido(banco, Pedido(8, "B")), QString());
    const QList<QVariantMap> cabecalhos = Linhas(QStringLiteral("pedido"), 8, QStringLiteral("pedido_id"));
    ASSERT_EQ(cabecalhos.size(), 1);
    QVariantMap esperado = Cabecalho(8, "B");
    esperado.insert(QStringLiteral("PEDIDO_DISTRIBUIDORA"), QStringLiteral("777"));
    esperado.insert(QStringLiteral("DATA_HORA_ENVIO"), QStringLiteral("2026-02-01T10:00:00.000"));
    Compara(cabecalhos[0], esperado);
    ComparaItens(8);
    EsperaPedidoAbertoVazio();
}

// The number sequence before and after saving the given order; depois is the list of numbers
// joined by commas, "" for an empty table.
struct CasoSequencia {
    int pedido;
    const char* antes; // SQL values of SEQ_PEDIDO before, or ""
    const char* depois;
};

class SequenciaPedido : public GravacaoPedido, public ::testing::WithParamInterface<CasoSequencia> {};

TEST_P(SequenciaPedido, PedidoUmInsereOsOutrosAtualizam) {
    const CasoSequencia& caso = GetParam();
    // An empty text leaves the table without a row, which is a case of its own and not the same as
    // a row holding 0.
    if (*caso.antes)
        Executa(
            QStringLiteral("insert into seq_pedido (pedido_id) values (%1)").arg(QLatin1String(caso.antes)));
    ASSERT_EQ(GravaPedido(banco, Pedido(caso.pedido)), QString());
    QStringList valores;
    QSqlQuery consulta(banco);
    ASSERT_TRUE(consulta.exec(QStringLiteral("select pedido_id from seq_pedido order by pedido_id")));
    while (consulta.next())
        valores << consulta.value(0).toString();
    EXPECT_EQ(valores.join(QLatin1Char(',')), QLatin1String(caso.depois));
}

// Order 1 finds no row and inserts it. Order 7 turns 6 into 7, and order 3 turns 9 into 3, so the
// number is overwritten even by a lower one. Order 2 without a row changes nothing, because an
// update does not create one.
INSTANTIATE_TEST_SUITE_P(GravacaoPedido, SequenciaPedido,
                         ::testing::Values(CasoSequencia{1, "", "1"}, CasoSequencia{7, "6", "7"},
                                           CasoSequencia{3, "9", "3"}, CasoSequencia{2, "", ""}));

// Tries the failure on a new order and on a reopened one. The lines are written before the header,
// and the old lines of a reopened order are deleted even earlier, so by the time the header fails
// there is work in the transaction that has to be undone.
TEST_F(GravacaoPedido, FalhaNoCabecalhoDesfazTudo) {
    Executa(QStringLiteral("insert into pedido (pedido_id, status) values (8, 'A')"));
    Executa(
        QStringLiteral("insert into pedido_item (pedido_id, produto_id, quantidade) values (8, 'P4', 9)"));
    for (const int id : {5, 8}) {
        PedidoParaGravar pedido = Pedido(id);
        pedido.obsCliente = QString(101, QLatin1Char('x')); // longer than OBS_CLIENTE holds
        const QString erro = GravaPedido(banco, pedido);
        // The database may word the error either way, so one of the two words is enough.
        EXPECT_TRUE(erro.contains(QLatin1String("truncation")) || erro.contains(QLatin1String("overflow")))
            << erro.toStdString();
    }
    // What remains is exactly what was inserted above: order 8 alone, still with status A and its
    // P4 line, and no row in the sequence.
    EXPECT_EQ(Conta(QStringLiteral("pedido")), 1);
    EXPECT_EQ(Valor(QStringLiteral("select status from pedido")).toString(), QStringLiteral("A"));
    EXPECT_EQ(Valor(QStringLiteral("select list(produto_id) from pedido_item")).toString(),
              QStringLiteral("P4"));
    EXPECT_EQ(Conta(QStringLiteral("seq_pedido")), 0);
    EsperaPedidoAbertoIntacto();
}

} // namespace
