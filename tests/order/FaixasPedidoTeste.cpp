/*
 * Checks, against a test database, which promotional ranges a product gets and which combos its
 * button opens. The fixture inserts one product and price, each test adds promotions and items
 * through Promocao and Item, and FaixasPedido loads them once and then serves a list per grid.
 * Dates, customer, price type and table come from contexto, so a case changes the outcome through
 * the rows it inserts or the context fields it sets. Context changes have to be made before
 * CarregaPromocoes runs.
 */
#include "order/FaixasPedido.h"

#include "app/BancoAppTeste.h"
#include "app/Falha.h"
#include "order/CombosAbrir.h"
#include "order/LinhaProduto.h"
#include "order/PesquisaProdutos.h"

using namespace orvik;
using namespace orvik::testes;

namespace {

// A fixed day keeps the date cases independent of the clock. The default promotion period, 1 to 31
// December, contains it.
const QDate kHoje(2026, 12, 22);

// One product P1 at 10.00 in table T1 (price type 1) and the promotions a case adds.
class FaixasPedidoTeste : public BancoAppTeste {
protected:
    void SetUp() override {
        // The base class has to run first, because the inserts below need the database it
        // prepares.
        BancoAppTeste::SetUp();
        contexto.cliente.CLIENTE_ID = QStringLiteral("C1");
        contexto.cliente.TIPO_PRECO = 1;
        contexto.tabela.TABELA_ID = QStringLiteral("T1");
        // Promocao writes the same payment condition, so this field does not filter out any
        // promotion in these tests.
        contexto.tabela.CONDICAO_PGTO = QStringLiteral("V");
        contexto.hoje = kHoje;
        Executa(QStringLiteral("insert into produtos (produto_id, nome_produto) values ('P1', 'DIPIRONA')"));
        Executa(QStringLiteral(
            "insert into tabela_preco_item (tabela_id, produto_id, tipo_preco, preco, desconto1, "
            "desconto2, preco_minimo) values ('T1', 'P1', 1, 10, 0, 0, null)"));
    }

public:
    using BancoAppTeste::Executa;

    void Promocao(const char* id, const char* tipo, const char* inicio = "2026-12-01",
                  const char* fim = "2026-12-31") const {
        Executa(QStringLiteral("insert into tabela_promocional (tabela_id, tipo, data_inicial, data_final, "
                               "condicao_pgto) values ('%1', '%2', '%3', '%4', 'V')")
                    .arg(QLatin1String(id), QLatin1String(tipo), QLatin1String(inicio), QLatin1String(fim)));
    }
    void Item(const char* tabela, const char* progressivo, int minimo, int maximo, double desconto1,
              double precoMinimo = 0, int tipoPreco = 1, double desconto2 = 0) const {
        // The placeholders are out of order in the text because each arg() call fills the lowest
        // number left. The order of the calls therefore decides which column gets what: %6 is the
        // price type, %7 the minimum price and %8 the second discount. The base price is 10 for
        // every item.
        Executa(QStringLiteral(
                    "insert into tabela_promocional_item (tabela_id, produto_id, tipo_preco, preco, "
                    "desconto1, desconto2, quantidade, quantidade_maxima, progressivo_id, preco_minimo) "
                    "values ('%1', 'P1', %6, 10, %2, %8, %3, %4, '%5', %7)")
                    .arg(QLatin1String(tabela))
                    .arg(desconto1)
                    .arg(minimo)
                    .arg(maximo)
                    .arg(QLatin1String(progressivo))
                    .arg(tipoPreco)
                    .arg(precoMinimo)
                    .arg(desconto2));
    }
    // Loads into a new FaixasPedido on each call, so the rows and context of the current case are
    // used, and returns the range ids in listed order for a direct comparison.
    QStringList Progressivos(GradeItens grade = GradeItens::Pesquisa) {
        FaixasPedido faixas;
        faixas.CarregaPromocoes(banco, contexto, QStringLiteral("S"));
        QStringList ids;
        for (const FaixaPromocional& faixa : faixas.Faixas(grade, QStringLiteral("P1")))
            ids << faixa.PROGRESSIVO_ID;
        return ids;
    }

    ContextoPesquisa contexto;
};

// Which ranges are listed, in which order.
TEST_F(FaixasPedidoTeste, FaixasListadas) {
    const struct {
        const char* descricao;
        std::function<void(FaixasPedidoTeste&)> prepara;
        QStringList esperadas;
    } casos[] = {
        {"by minimum, then by net price",
         [](FaixasPedidoTeste& t) {
             // Inserted in the reverse of the expected order, so the result cannot come from
             // insertion. The two ranges starting at 1 sort by net price, 9.20 before 9.50, and
             // the one starting at 10 comes last although its 9.00 is the cheapest.
             t.Promocao("A1", "A");
             t.Item("A1", "R10", 10, 0, 10);
             t.Item("A1", "R1B", 1, 9, 5);
             t.Item("A1", "R1A", 1, 9, 8);
         },
         {"R1A", "R1B", "R10"}},
        {"a range whose floored net price equals the table's is not listed",
         [](FaixasPedidoTeste& t) {
             // The table's net is 10.00. IGUAL gives no discount, and PISO would reach 8.00 but
             // its minimum price of 10 lifts it back, so neither improves on the table. At 0.1 %
             // MENOR gives 9.99 and is listed.
             t.Promocao("A1", "A");
             t.Item("A1", "IGUAL", 1, 0, 0);
             t.Item("A1", "PISO", 1, 0, 20, 10);
             t.Item("A1", "MENOR", 5, 0, 0.1);
         },
         {"MENOR"}},
        {"a promotion starting today is listed with DIF_DATA_INICIAL_PROMO 1",
         [](FaixasPedidoTeste& t) {
             // The offset is added to today, so promotions starting up to 23 December already
             // count, and the one starting on the 24th does not.
             t.contexto.DIF_DATA_INICIAL_PROMO = 1;
             t.Promocao("HOJE", "A", "2026-12-22");
             t.Promocao("AMANHA", "A", "2026-12-23");
             t.Promocao("DEPOIS", "A", "2026-12-24");
             t.Item("HOJE", "H", 1, 0, 10);
             t.Item("AMANHA", "M", 2, 0, 10);
             t.Item("DEPOIS", "D", 3, 0, 10);
         },
         {"H", "M"}},
        {"the end offset is added as well",
         [](FaixasPedidoTeste& t) {
             // Today plus 2 is 24 December, and a promotion has to last at least until then. CURTA
             // ends on the 23rd and drops out although it is still running today.
             t.contexto.DIF_DATA_FINAL_PROMO = 2;
             t.Promocao("CURTA", "A", "2026-12-01", "2026-12-23");
             t.Promocao("LONGA", "A", "2026-12-01", "2026-12-24");
             t.Item("CURTA", "C", 1, 0, 10);
             t.Item("LONGA", "L", 2, 0, 10);
         },
         {"L"}},
        {"combos only in a closed-package order",
         [](FaixasPedidoTeste& t) {
             // Type F marks the combos. Without the setting changed in the next case their ranges
             // stay off the list.
             t.Promocao("A1", "A");
             t.Promocao("F1", "F");
             t.Item("A1", "A", 1, 0, 10);
             t.Item("F1", "F", 2, 0, 10);
         },
         {"A"}},
        {"closed-package order: ordinary and combo ranges",
         [](FaixasPedidoTeste& t) {
             // The setting is read from the database, so the update must come before Progressivos
             // loads the promotions.
             t.Executa(QStringLiteral("update parametros set promocao_fechada='S'"));
             t.Promocao("A1", "A");
             t.Promocao("F1", "F");
             t.Item("A1", "A", 1, 0, 10);
             t.Item("F1", "F", 2, 0, 10);
         },
         {"A", "F"}},
        {"only the customer's price type",
         [](FaixasPedidoTeste& t) {
             // The ids name the price types of the items; the customer has type 1.
             t.Promocao("A1", "A");
             t.Item("A1", "T1", 1, 0, 10);
             t.Item("A1", "T2", 2, 0, 10, 0, 2);
         },
         {"T1"}},
        {"not a promotion assigned to another customer, nor one blocked for this one",
         [](FaixasPedidoTeste& t) {
             // A promotion with no customer rows is open to everyone, as the other cases rely on.
             // Once rows exist, the customer needs one of its own that is not blocked: OUTRO names
             // only C2, BLOQ has C1 blocked, and MEU lets C1 in.
             t.Promocao("OUTRO", "A");
             t.Promocao("BLOQ", "A");
             t.Promocao("MEU", "A");
             t.Item("OUTRO", "O", 1, 0, 10);
             t.Item("BLOQ", "B", 2, 0, 10);
             t.Item("MEU", "M", 3, 0, 10);
             t.Executa(
                 QStringLiteral("insert into tabela_promocional_cliente (tabela_id, cliente_id, bloqueado) "
                                "values ('OUTRO', 'C2', 'N')"));
             t.Executa(
                 QStringLiteral("insert into tabela_promocional_cliente (tabela_id, cliente_id, bloqueado) "
                                "values ('BLOQ', 'C1', 'S')"));
             t.Executa(
                 QStringLiteral("insert into tabela_promocional_cliente (tabela_id, cliente_id, bloqueado) "
                                "values ('MEU', 'C1', 'N')"));
         },
         {"M"}},
        {"linked to the chosen table when the setting asks",
         [](FaixasPedidoTeste& t) {
             // With this set to S a promotion needs a link row to the chosen table T1, which SOLTA
             // lacks. Elsewhere the field is left alone and unlinked promotions are listed.
             t.contexto.vinculo_prom_tabela = QStringLiteral("S");
             t.Promocao("LIGADA", "A");
             t.Promocao("SOLTA", "A");
             t.Item("LIGADA", "L", 1, 0, 10);
             t.Item("SOLTA", "S", 2, 0, 10);
             t.Executa(
                 QStringLiteral("insert into tabela_promocional_tabela (tabela_promocional_id, tabela_id) "
                                "values ('LIGADA', 'T1')"));
         },
         {"L"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // Each case starts from a new database, otherwise promotions of earlier cases would be
        // listed too. Tearing down first keeps the calls paired with those the test framework
        // makes itself. The contexto object is not rebuilt: an offset or table link set by one
        // case stays in force for those after it, so new cases must fit with that or set the field
        // themselves.
        TearDown();
        SetUp();
        caso.prepara(*this);
        // Both grids list the same ranges in the same order; only their prices differ, which the
        // next test covers.
        EXPECT_EQ(Progressivos(), caso.esperadas);
        EXPECT_EQ(Progressivos(GradeItens::Pedido), caso.esperadas);
    }
}

// Each grid's range list has its own net price: the order grid's is not rounded.
TEST_F(FaixasPedidoTeste, PrecosDeCadaGrade) {
    Promocao("A1", "A");
    // The discounts apply one after the other: 10 x 0.895 x 0.967 = 8.65465.
    Item("A1", "R", 1, 0, 10.5, 0, 1, 3.3); // combined 13.4535 %
    FaixasPedido faixas;
    faixas.CarregaPromocoes(banco, contexto, QStringLiteral("S"));
    // Both lists come from the same load, so any difference between them is due to the grid alone.
    const auto& pesquisa = faixas.Faixas(GradeItens::Pesquisa, QStringLiteral("P1"));
    const auto& pedido = faixas.Faixas(GradeItens::Pedido, QStringLiteral("P1"));
    ASSERT_EQ(pesquisa.size(), 1u);
    ASSERT_EQ(pedido.size(), 1u);
    // The percentage is rounded for display, but PRECO1 is not derived from it: 13.45 % would give
    // 8.655 instead of 8.65465.
    EXPECT_DOUBLE_EQ(pesquisa[0].DESCONTO, 13.45);
    EXPECT_NEAR(pesquisa[0].PRECO1, 8.65465, 1e-9);
    EXPECT_DOUBLE_EQ(pesquisa[0].PRECO_LIQUIDO, 8.65);
    EXPECT_NEAR(pedido[0].PRECO_LIQUIDO, 8.65465, 1e-9);
    // A product without promotions gets an empty list and not an error.
    EXPECT_TRUE(faixas.Faixas(GradeItens::Pesquisa, QStringLiteral("P2")).empty());
}

// Both ends of the range belong to it, so 10 and 20 are reached while 9 and 21 are not. The second
// range leaves its maximum unset, which makes it open, and an empty quantity reaches nothing.
TEST(FaixaAlcancada, Casos) {
    FaixaPromocional faixa;
    faixa.QUANTIDADE = 10;
    faixa.QUANTIDADE_MAXIMA = 20;
    FaixaPromocional aberta;
    aberta.QUANTIDADE = 10;
    EXPECT_FALSE(FaixaAlcancada(faixa, QStringLiteral("9")));
    EXPECT_TRUE(FaixaAlcancada(faixa, QStringLiteral("10")));
    EXPECT_TRUE(FaixaAlcancada(faixa, QStringLiteral("20")));
    EXPECT_FALSE(FaixaAlcancada(faixa, QStringLiteral("21")));
    EXPECT_TRUE(FaixaAlcancada(aberta, QStringLiteral("5000")));
    EXPECT_FALSE(FaixaAlcancada(aberta, QString()));
}

// The combos a row's button opens.
TEST_F(FaixasPedidoTeste, CombosParaAbrir) {
    // Unlike the range list, this lookup finds combos without the closed-package setting. F1 and
    // F2 qualify, F3 has not started, F4 belongs to price type 2 and A1 is not a combo.
    Promocao("F1", "F");
    Promocao("F2", "F");
    Promocao("F3", "F", "2026-12-23"); // starts tomorrow
    Promocao("F4", "F");
    Promocao("A1", "A");
    Item("F1", "1", 1, 0, 10);
    Item("F2", "2", 1, 0, 10);
    Item("F3", "3", 1, 0, 10);
    Item("F4", "4", 1, 0, 10, 0, 2); // another price type
    Item("A1", "5", 1, 0, 10);
    LinhaProduto linha;
    linha.PRODUTO_ID = QStringLiteral("P1");
    // Every id is followed by a comma, the last one too.
    EXPECT_EQ(CombosParaAbrir(banco, linha, contexto, {}), QStringLiteral("F1,F2,"));
    // Combos named in the last argument are left out of the result.
    EXPECT_EQ(CombosParaAbrir(banco, linha, contexto, {QStringLiteral("F1")}), QStringLiteral("F2,"));
    // A combo id already on the line is returned alone, and the promotions are not consulted: no
    // F9 was inserted.
    linha.TABELA_PROMOCIONAL_ID_COMBO = QStringLiteral("F9");
    EXPECT_EQ(CombosParaAbrir(banco, linha, contexto, {}), QStringLiteral("F9,"));
    // It has to be cleared, or the line's own combo would hide that P2 has none.
    linha.TABELA_PROMOCIONAL_ID_COMBO.clear();
    linha.PRODUTO_ID = QStringLiteral("P2");
    EXPECT_EQ(CombosParaAbrir(banco, linha, contexto, {}), QString());
}

} // namespace
