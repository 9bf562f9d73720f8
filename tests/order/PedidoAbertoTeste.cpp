/*
 * Checks that the product search shows the open order as it was last written, whichever part of
 * the program wrote it. The fixture runs one search first, and later calls read quantities from
 * the order kept in memory. Tests then write through the order's own functions, which must keep
 * that memory in step, or through plain SQL on a second connection, which needs an explicit
 * invalidation or a new data generation before the change shows. Refused writes must leave memory
 * and table as they were.
 */
#include "order/PedidoAberto.h"

#include "app/BancoAppTeste.h"
#include "app/ValoresEntregaPedido.h"
#include "db/ConexaoFirebird.h"
#include "db/GeracaoDados.h"
#include "db/InvalidacaoPedidoAberto.h"
#include "order/CancelamentoPedido.h"
#include "order/EscritaPedidoAberto.h"
#include "order/GravacaoQuantidade.h"
#include "order/ImportacaoPedido.h"
#include "order/PesquisaProdutos.h"
#include "rules/CombosPedido.h"
#include "rules/EntradaQuantidadePromocao.h"
#include "support/MensageiroRoteirizado.h"

#include <QLocale>
#include <QScopeGuard>

#include <functional>

using namespace orvik;
using namespace orvik::testes;

namespace {

// Lies inside the December period of combo F1, which would not apply on a date outside it.
const QDate kHoje(2026, 12, 22);
// A fixed moment lets a test compare the stored change time exactly.
const QDateTime kAgora(kHoje, QTime(10, 30));

// A catalogue of two products sold by table T1, one of them in combo F1 (two units per pack), and a search
// that has already listed them: from here on it lists from the open order kept in memory.
class PedidoAbertoTeste : public BancoAppTeste {
protected:
    void SetUp() override {
        BancoAppTeste::SetUp();
        // This flag is shared by the whole process, so it is cleared to stop the search from
        // relying on a list of an earlier test.
        EntregaPedido().ListaProdutosCarregada = false;
        contexto.cliente.CLIENTE_ID = QStringLiteral("C1");
        contexto.cliente.UF = QStringLiteral("SP");
        contexto.cliente.TIPO_PRECO = 1;
        contexto.cliente.PRAZO_MEDIO_MAXIMO = 60;
        contexto.tabela.TABELA_ID = QStringLiteral("T1");
        contexto.tabela.CONDICAO_PGTO = QStringLiteral("V");
        contexto.hoje = kHoje;
        contexto.ver_estoque = QStringLiteral("S");
        Executa(QStringLiteral(
            "insert into categoria (categoria_id, nome_categoria) values ('CAT1', 'ANALGESICOS')"));
        for (const char* id : {"P1", "P2"}) {
            // The barcode takes the id without its first letter, so P1 gets 7891, the code the
            // import writer looks for.
            Executa(QStringLiteral(
                        "insert into produtos (produto_id, nome_produto, nome_fabricante, fabricante_id, "
                        "categoria_id, codigo_barra, grupo_id) "
                        "values ('%1', 'PRODUTO %1', 'EMS', 'F-EMS', 'CAT1', '789%2', 'G1')")
                        .arg(QLatin1String(id), QLatin1String(id + 1)));
            Executa(QStringLiteral("insert into estoque (produto_id, quantidade) values ('%1', 10)")
                        .arg(QLatin1String(id)));
            Executa(QStringLiteral(
                        "insert into tabela_preco_item (tabela_id, produto_id, tipo_preco, preco, "
                        "desconto1, desconto2, desconto3, prazo) values ('T1', '%1', 1, 10, 0, 0, 0, 28)")
                        .arg(QLatin1String(id)));
        }
        Executa(QStringLiteral("insert into tabela_promocional (tabela_id, tipo, data_inicial, data_final, "
                               "condicao_pgto) values ('F1', 'F', '2026-12-01', '2026-12-31', 'V')"));
        // The minimum quantity of 2 makes one pack of the combo two units of P1.
        Executa(
            QStringLiteral("insert into tabela_promocional_item (tabela_id, produto_id, tipo_preco, preco, "
                           "desconto1, desconto2, desconto3, prazo, quantidade, quantidade_maxima, "
                           "progressivo_id) values ('F1', 'P1', 1, 10, 10, 0, 0, 0, 2, 0, '1')"));
        // An empty answer means that no combo is unavailable to the customer.
        pesquisa.combosDesc = [](const QString&) { return QString(); };
        // This first search builds the product list, and it also shows that the order starts out
        // empty.
        EXPECT_EQ(Quantidade("P1"), std::nullopt);
    }
    void TearDown() override {
        EntregaPedido().ListaProdutosCarregada = false;
        BancoAppTeste::TearDown();
    }

    // The quantity the search lists for the product; none when it is not in the open order.
    std::optional<int> Quantidade(const char* produto) {
        // A product missing from the list and a product without quantity both return none; the
        // recorded failure is what tells them apart.
        for (const auto& linha : pesquisa.ListaItensPesquisaParte2(contexto, {}, TipoPesquisa::Edit, {}))
            if (linha->PRODUTO_ID == QLatin1String(produto))
                return linha->QUANTIDADE;
        ADD_FAILURE() << produto << " não foi listado";
        return std::nullopt;
    }

    ContextoPesquisa contexto;
    PesquisaProdutos pesquisa{NomeConexao};
};

// Every way the order form writes a quantity, each followed by the way it takes the product out again.
struct Escritor {
    const char* nome;
    std::function<void(const QSqlDatabase&)> poe;  // P1 with 8 units
    std::function<void(const QSqlDatabase&)> tira; // P1 out of the order
};

// Stands in for a file reader: it delivers a single entry for P1's barcode and returns an empty
// reason, meaning that the reading went well.
void Importa(const QSqlDatabase& banco, const char* quantidade) {
    ImportaEntradas(banco, QLocale(QLocale::Portuguese, QLocale::Brazil), [&](const auto& entrada) {
        entrada({QStringLiteral("7891"), QString::fromLatin1(quantidade)});
        return QString();
    });
}

// The writers all aim at 8 units so that one expectation serves them: the combo is written as 4
// packs of 2. The import is undone through the item entry.
const Escritor kEscritores[] = {
    {"entrada de itens",
     [](const QSqlDatabase& b) { EXPECT_EQ(GravaQuantidade(b, QStringLiteral("P1"), 8, kAgora), QString()); },
     [](const QSqlDatabase& b) {
         EXPECT_EQ(GravaQuantidade(b, QStringLiteral("P1"), std::nullopt, kAgora), QString());
     }},
    {"tela de promoções",
     [](const QSqlDatabase& b) { EXPECT_EQ(GravaQuantidadePromocao(b, QStringLiteral("P1"), 8), QString()); },
     [](const QSqlDatabase& b) {
         EXPECT_EQ(GravaQuantidadePromocao(b, QStringLiteral("P1"), std::nullopt), QString());
     }},
    {"combo", [](const QSqlDatabase& b) { GravaCombo(b, QStringLiteral("F1"), 1, 4, kAgora); },
     [](const QSqlDatabase& b) { RemoveCombo(b, QStringLiteral("F1")); }},
    {"importação", [](const QSqlDatabase& b) { Importa(b, "8"); },
     [](const QSqlDatabase& b) { GravaQuantidade(b, QStringLiteral("P1"), std::nullopt, kAgora); }},
};

// The writers share one database, so each must leave P1 out of the order before the next begins.
// P2 is looked at as well, to catch a write that spills over to another product.
TEST_F(PedidoAbertoTeste, PesquisaMostraOQueCadaEscritorDoPedidoGrava) {
    for (const Escritor& escritor : kEscritores) {
        SCOPED_TRACE(escritor.nome);
        escritor.poe(banco);
        EXPECT_EQ(Quantidade("P1"), std::optional<int>(8));
        EXPECT_EQ(Quantidade("P2"), std::nullopt);
        escritor.tira(banco);
        EXPECT_EQ(Quantidade("P1"), std::nullopt);
    }
}

TEST_F(PedidoAbertoTeste, LinhaDaMemoriaIgualALinhaDoBanco) {
    // The combo mark stays with the product when the item entry changes only its quantity.
    GravaCombo(banco, QStringLiteral("F1"), 1, 1, kAgora);
    // This writer takes no time of change, so the change time expected below is still the one the
    // combo wrote.
    ASSERT_EQ(GravaQuantidadePromocao(banco, QStringLiteral("P1"), 6), QString());
    // Copied by value, because the invalidation on the next line discards what is in memory; the
    // second read then has to come from the table.
    const RetratoPedidoAberto lido = *PedidoAbertoAtual(banco);
    InvalidaPedidoAberto();
    const RetratoPedidoAberto relido = *PedidoAbertoAtual(banco);
    ASSERT_TRUE(lido.itens.contains(QStringLiteral("P1")));
    const ItemPedidoAberto& item = lido.itens[QStringLiteral("P1")];
    EXPECT_EQ(item.quantidade, 6);
    EXPECT_EQ(item.combo, QStringLiteral("F1"));
    EXPECT_EQ(item.alteracao, kAgora);
    // Comparing the keys first shows that no product was lost or added by the reload.
    EXPECT_EQ(relido.itens.keys(), lido.itens.keys());
    EXPECT_EQ(relido.itens[QStringLiteral("P1")].combo, item.combo);
    EXPECT_EQ(relido.itens[QStringLiteral("P1")].alteracao, item.alteracao);
}

// The changes of one call go in together or not at all. The change to P2 is valid and comes first,
// so a writer that stored them one at a time would leave P2 with 3 units.
TEST_F(PedidoAbertoTeste, EscritaRecusadaNaoMudaAMemoria) {
    ASSERT_EQ(GravaQuantidade(banco, QStringLiteral("P1"), 8, kAgora), QString());
    // The second change is refused (a combo id longer than the column): neither reaches the order.
    EXPECT_NE(GravaNoPedidoAberto(banco, {{QStringLiteral("P2"), 3, std::nullopt, kAgora},
                                          {QStringLiteral("P1"), 5, QString(200, u'X'), kAgora}}),
              QString());
    EXPECT_EQ(Quantidade("P1"), std::optional<int>(8));
    EXPECT_EQ(Quantidade("P2"), std::nullopt);
}

// The column holds 32-bit integers; the driver would silently cut a larger value.
TEST_F(PedidoAbertoTeste, QuantidadeAlemDaColunaERecusadaSemMudarNada) {
    ASSERT_EQ(GravaQuantidade(banco, QStringLiteral("P1"), 8, kAgora), QString());
    // One value far outside the range and the two nearest to its ends. Cut to 32 bits, 2^40 would
    // turn into 0 and 2147483648 into -2147483648, both of which look like plausible numbers.
    for (const qint64 quantidade : {qint64(1) << 40, qint64(2147483648), qint64(-2147483649)}) {
        EXPECT_EQ(GravaQuantidade(banco, QStringLiteral("P1"), quantidade, kAgora),
                  QStringLiteral("A quantidade %1 está fora do limite aceito (de -2147483648 a 2147483647).")
                      .arg(quantidade))
            << quantidade;
        EXPECT_EQ(Quantidade("P1"), std::optional<int>(8));
        // The table is read directly, since the search answers from memory and would not reveal a
        // wrong value in the column.
        QSqlQuery lida(banco);
        ASSERT_TRUE(lida.exec(QStringLiteral("select quantidade from produtos where produto_id = 'P1'")));
        ASSERT_TRUE(lida.next());
        EXPECT_EQ(lida.value(0).toLongLong(), 8);
    }
    // The upper limit itself belongs to the accepted range.
    EXPECT_EQ(GravaQuantidade(banco, QStringLiteral("P1"), 2147483647, kAgora), QString());
    EXPECT_EQ(Quantidade("P1"), std::optional<int>(2147483647));
}

TEST_F(PedidoAbertoTeste, EscritaDeOutraConexaoApareceDepoisDaInvalidacao) {
    const QString nome = QStringLiteral("outra_janela");
    // Declared before the query so that it runs after the query is destroyed; a connection should
    // have no query left on it when it is closed.
    const auto fecha = qScopeGuard([&] { ConexaoFirebird::Fecha(nome); });
    QSqlQuery outra(ConexaoFirebird::Abre(nome, banco.databaseName()));
    ASSERT_TRUE(outra.exec(QStringLiteral("update produtos set quantidade = 5 where produto_id = 'P2'")));
    // SQL on another connection tells this process nothing, so the order in memory stays old until
    // it is invalidated.
    InvalidaPedidoAberto();
    EXPECT_EQ(Quantidade("P2"), std::optional<int>(5));

    // A merge of downloaded data counts as a change by the worker.
    ASSERT_TRUE(outra.exec(QStringLiteral("update produtos set quantidade = 9 where produto_id = 'P2'")));
    // No invalidation here: moving the data generation on must be enough by itself.
    AvancaGeracaoDados();
    EXPECT_EQ(Quantidade("P2"), std::optional<int>(9));
}

TEST_F(PedidoAbertoTeste, CancelarOPedidoEsvaziaOPedidoDaPesquisa) {
    ASSERT_EQ(GravaQuantidade(banco, QStringLiteral("P1"), 8, kAgora), QString());
    // Reading the quantity now puts the order in memory, so the check after the cancellation would
    // catch a stale copy.
    EXPECT_EQ(Quantidade("P1"), std::optional<int>(8));
    MensageiroRoteirizado mensageiro;
    // Scripted reply to the confirmation question; without a yes the order would stay.
    mensageiro.respostas = {Botao::Sim};
    ASSERT_TRUE(CancelaPedido(banco, mensageiro, [] {}));
    EXPECT_EQ(Quantidade("P1"), std::nullopt);
}

} // namespace
