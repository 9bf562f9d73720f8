/*
 * Tests combos from listing to order check against a test database. LeCombos lists the combos open
 * to the customer in contexto, PedeCombo records a typed number of packages in the produtos rows,
 * and ValidaCombosInseridos later keeps, rebuilds or removes what was recorded. The fixture writes
 * the rows and reads the order back from the same produtos table, so most tests compare the whole
 * order as text. The last test covers the once-a-day automatic opening.
 */
#include "rules/CombosPedido.h"

#include "app/BancoAppTeste.h"
#include "order/PesquisaProdutos.h"
#include "rules/AberturaCombos.h"
#include "rules/ValidacaoCombos.h"
#include "support/MensageiroRoteirizado.h"

#include <functional>

using namespace orvik;
using namespace orvik::testes;

namespace {

// Fixed and passed to the rules, so the validity windows below don't depend on the day the tests
// run.
const QDate kHoje(2026, 12, 22);
const QDateTime kAgora(kHoje, QTime(10, 30));

// Customer C1 (price type 1) with table T1; the products and combos each case adds.
class CombosPedidoTeste : public BancoAppTeste {
protected:
    // The rows the helpers insert match these values: price type 1, table T1 and payment condition
    // V. Changing one side alone can make the combos or prices stop matching.
    void SetUp() override {
        BancoAppTeste::SetUp();
        contexto.cliente.CLIENTE_ID = QStringLiteral("C1");
        contexto.cliente.UF = QStringLiteral("SP");
        contexto.cliente.TIPO_PRECO = 1;
        contexto.tabela.TABELA_ID = QStringLiteral("T1");
        contexto.tabela.CONDICAO_PGTO = QStringLiteral("V");
        contexto.hoje = kHoje;
    }

public:
    using BancoAppTeste::Executa;

    // The limit goes into the statement as SQL text, so the default writes a real null, which
    // means no limit, and "1" writes a number. The price is 10 in table T1.
    void Produto(const char* id, double estoque, const char* limite = "null") const {
        Executa(QStringLiteral("insert into produtos (produto_id, nome_produto, quantidade_limite_venda) "
                               "values ('%1', 'PRODUTO %1', %2)")
                    .arg(QLatin1String(id), QLatin1String(limite)));
        Executa(QStringLiteral("insert into estoque (produto_id, quantidade) values ('%1', %2)")
                    .arg(QLatin1String(id))
                    .arg(estoque));
        Executa(QStringLiteral("insert into tabela_preco_item (tabela_id, produto_id, tipo_preco, preco) "
                               "values ('T1', '%1', 1, 10)")
                    .arg(QLatin1String(id)));
    }
    // The default window, 1 to 31 December 2026, contains kHoje; a case that needs an expired
    // combo moves its end.
    void Combo(const char* id, const char* fim = "2026-12-31") const {
        Executa(QStringLiteral(
                    "insert into tabela_promocional (tabela_id, nome_tabela, tipo, data_inicial, "
                    "data_final, condicao_pgto) values ('%1', 'COMBO %1', 'F', '2026-12-01', '%2', 'V')")
                    .arg(QLatin1String(id), QLatin1String(fim)));
    }
    // Units are per package. The price of 10 with a first discount of 10 percent gives 9.00 net,
    // the figure the totals below build on. A maximum of 0 sets no cap: stock and the sale limit
    // then decide.
    void Item(const char* combo, const char* produto, int unidades, int maximo = 0) const {
        Executa(
            QStringLiteral("insert into tabela_promocional_item (tabela_id, produto_id, tipo_preco, preco, "
                           "desconto1, desconto2, quantidade, quantidade_maxima, progressivo_id) "
                           "values ('%1', '%2', 1, 10, 10, 0, %3, %4, '%1-%2')")
                .arg(QLatin1String(combo), QLatin1String(produto))
                .arg(unidades)
                .arg(maximo));
    }
    // Combo X: A with 2 units and B with 3, stocks 10 and 7.
    void ComboX() const {
        Produto("A", 10);
        Produto("B", 7);
        Combo("X");
        Item("X", "A", 2);
        Item("X", "B", 3);
    }
    // Each product in the order as "id=quantity/combo", by id.
    QStringList Pedido() const {
        // A product is in the order when its quantity is not null. The combo is empty for an
        // ordinary line, so D with 50 units reads "D=50/".
        QSqlQuery consulta(banco);
        EXPECT_TRUE(consulta.exec(
            QStringLiteral("select produto_id, quantidade, coalesce(tabela_promocional_id, '') from produtos "
                           "where quantidade is not null order by produto_id")));
        QStringList linhas;
        while (consulta.next())
            linhas << consulta.value(0).toString() + QLatin1Char('=') + consulta.value(1).toString() +
                          QLatin1Char('/') + consulta.value(2).toString();
        return linhas;
    }
    // Reads the list from the database again on each call, so it shows what the last request
    // recorded. When the combo is not listed it marks the test as failed and returns an empty
    // combo, and the test goes on.
    ComboCliente Le(const char* id) const {
        for (const ComboCliente& combo : LeCombos(banco, contexto, {}).combos)
            if (combo.TABELA_ID == QLatin1String(id))
                return combo;
        ADD_FAILURE() << "combo " << id << " not listed";
        return {};
    }
    // Takes the quantity as the text a user would type and returns the packages now in the order,
    // 0 when the combo was refused or taken out.
    qint64 Pede(MensageiroRoteirizado& mensageiro, const char* combo, const char* texto) const {
        return PedeCombo(mensageiro, banco, Le(combo), 1, QLatin1String(texto), kAgora);
    }

    ContextoPesquisa contexto;
};

TEST_F(CombosPedidoTeste, AcimaDoMaximoAvisaEGravaOMaximo) {
    ComboX();
    const CombosLidos lidos = LeCombos(banco, contexto, {});
    ASSERT_EQ(lidos.combos.size(), 1u);
    // Stock of 10 allows 5 packages of A at 2 units, but 7 of B allow only 2 at 3 units; the
    // scarcest item decides.
    EXPECT_EQ(lidos.combos[0].QUANTIDADE_MAXIMA, 2);
    EXPECT_EQ(lidos.combos[0].QUANTIDADE_PEDIDO, 0);
    // One package has 2 + 3 = 5 units at 9.00 net, so 45.00; B alone makes 3 x 9 = 27.00.
    EXPECT_DOUBLE_EQ(lidos.combos[0].TOTAL_COMBO, 5 * 9.0);
    ASSERT_EQ(lidos.itens.size(), 2u);
    EXPECT_DOUBLE_EQ(lidos.itens[0].PRECO_LIQUIDO, 9.0);
    EXPECT_DOUBLE_EQ(lidos.itens[0].DESCONTO, 10.0);
    EXPECT_DOUBLE_EQ(lidos.itens[1].TOTAL_COMBO, 27.0);

    MensageiroRoteirizado mensageiro;
    // Three packages are asked for and two recorded: the request is lowered to the maximum with a
    // message, not refused. Two packages give A 2 x 2 = 4 and B 2 x 3 = 6.
    EXPECT_EQ(Pede(mensageiro, "X", "3"), 2);
    EXPECT_EQ(
        mensageiro.Textos(),
        QStringList{QStringLiteral("Quantidade máxima que pode ser pedida neste combo é de 2 combo(s)!")});
    EXPECT_EQ(Pedido(), (QStringList{QStringLiteral("A=4/X"), QStringLiteral("B=6/X")}));
    EXPECT_EQ(Le("X").QUANTIDADE_PEDIDO, 2);
    EXPECT_TRUE(Le("X").NoPedido());
}

TEST_F(CombosPedidoTeste, ProdutoDeOutroComboNoPedidoRecusa) {
    ComboX();
    // Plenty of stock, so Y can only be refused for A, which X already holds.
    Produto("C", 50);
    Combo("Y");
    Item("Y", "A", 1);
    Item("Y", "C", 1);
    MensageiroRoteirizado mensageiro;
    ASSERT_EQ(Pede(mensageiro, "X", "1"), 1);
    EXPECT_EQ(Pede(mensageiro, "Y", "1"), 0);
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(mensageiro.mensagens[0].texto,
              QStringLiteral("Existe algum produto neste combo que confronta com algum combo já inserido no "
                             "pedido! "));
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Erro);
    // The refusal leaves the order as it was: A still belongs to X, and C, which was free, was not
    // added either.
    EXPECT_EQ(Pedido(), (QStringList{QStringLiteral("A=2/X"), QStringLiteral("B=3/X")}));
}

TEST_F(CombosPedidoTeste, ComboTomaALinhaComumEZeroSoTiraOsSeus) {
    Produto("A", 500);
    Produto("B", 500);
    Produto("D", 500);
    Combo("X");
    Item("X", "A", 5);
    Item("X", "B", 1);
    // Ordinary lines, with a quantity but no combo: A is also an item of X, D is not.
    Executa(QStringLiteral("update produtos set quantidade=50 where produto_id in ('A', 'D')"));
    MensageiroRoteirizado mensageiro;
    // The combo replaces the 50 of A with 2 x 5 = 10 instead of adding to it, and B gets 2 x 1 =
    // 2. D is untouched.
    EXPECT_EQ(Pede(mensageiro, "X", "2"), 2);
    EXPECT_EQ(Pedido(),
              (QStringList{QStringLiteral("A=10/X"), QStringLiteral("B=2/X"), QStringLiteral("D=50/")}));
    EXPECT_EQ(
        Valor(QStringLiteral("select data_hora_alteracao from produtos where produto_id='A'")).toDateTime(),
        kAgora);
    // Empty, non-numeric and negative text all count as zero, which takes the combo out without a
    // message. Each round orders one package first, so there is something to remove. The 50 units
    // A had before the combo don't come back.
    for (const char* texto : {"", "abc", "-1", "0"}) {
        SCOPED_TRACE(texto);
        ASSERT_EQ(Pede(mensageiro, "X", "1"), 1);
        EXPECT_EQ(Pede(mensageiro, "X", texto), 0);
        EXPECT_EQ(Pedido(), QStringList{QStringLiteral("D=50/")});
    }
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
}

// Combo 121 comes before the others, which follow by id. The third argument lists combos to leave
// out: 300 is missing from the list, and with all four left out ExistemCombos is false.
TEST_F(CombosPedidoTeste, Combo121PrimeiroEIndisponiveisFora) {
    Produto("A", 100);
    for (const char* id : {"100", "121", "200", "300"}) {
        Combo(id);
        Item(id, "A", 1);
    }
    QStringList ids;
    for (const ComboCliente& combo : LeCombos(banco, contexto, {QStringLiteral("300")}).combos)
        ids << combo.TABELA_ID;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("121"), QStringLiteral("100"), QStringLiteral("200")}));
    EXPECT_TRUE(ExistemCombos(banco, contexto, {QStringLiteral("300")}));
    EXPECT_FALSE(ExistemCombos(
        banco, contexto,
        {QStringLiteral("100"), QStringLiteral("121"), QStringLiteral("200"), QStringLiteral("300")}));
}

// The evaluations are filled in by position, so a reordered field in AvaliacaoCombo would silently
// change the cases. The last case differs from the whole combo only in its final number, 3 instead
// of 2. The fifth number gives the packages to rebuild with, and 0 is raised to 1. PacotesRefeitos
// is checked even where the decision is not to rebuild.
TEST(DecisaoCombos, PorAvaliacao) {
    const struct {
        const char* descricao;
        AvaliacaoCombo avaliacao;
        DecisaoCombo decisao;
        qint64 pacotes;
    } casos[] = {
        {"nothing of it valid any more", {{}, 0, 0, std::nullopt, 0, 2}, DecisaoCombo::Remove, 1},
        {"no package possible", {{}, 2, 2, 0, 1, 2}, DecisaoCombo::Remove, 1},
        {"whole", {{}, 2, 2, 3, 2, 2}, DecisaoCombo::Mantem, 2},
        {"an item missing", {{}, 2, 1, 3, 0, 1}, DecisaoCombo::Refaz, 1},
        {"a product marked that is no item", {{}, 2, 2, 3, 2, 3}, DecisaoCombo::Refaz, 2},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        EXPECT_EQ(DecideCombo(caso.avaliacao), caso.decisao);
        EXPECT_EQ(PacotesRefeitos(caso.avaliacao), caso.pacotes);
    }
}

// The order starts with two packages of X (A=4, B=6); each case changes something before the check.
TEST_F(CombosPedidoTeste, ValidaCombosInseridos) {
    // An empty function changes nothing. Rebuilding without B falls back to one package, A=2 and
    // B=3, although A still had 4 units. A daily limit of 1 can't hold the 2 units of A that a
    // package needs, so nothing is left. The expired combo ends on 21 December, the day before
    // kHoje.
    const struct {
        const char* descricao;
        std::function<void(CombosPedidoTeste&)> altera;
        QStringList pedido;
    } casos[] = {
        {"whole combo stays", {}, {QStringLiteral("A=4/X"), QStringLiteral("B=6/X")}},
        {"B taken out by hand: rebuilt with one package",
         [](CombosPedidoTeste& t) {
             t.Executa(QStringLiteral("update produtos set quantidade=null, tabela_promocional_id=null "
                                      "where produto_id='B'"));
         },
         {QStringLiteral("A=2/X"), QStringLiteral("B=3/X")}},
        {"daily limit below one package: removed",
         [](CombosPedidoTeste& t) {
             t.Executa(QStringLiteral("update produtos set quantidade_limite_venda=1 where produto_id='A'"));
         },
         {}},
        {"stock gone: removed",
         [](CombosPedidoTeste& t) {
             t.Executa(QStringLiteral("update estoque set quantidade=0 where produto_id='B'"));
         },
         {}},
        {"expired: removed",
         [](CombosPedidoTeste& t) {
             t.Executa(
                 QStringLiteral("update tabela_promocional set data_final='2026-12-21' where tabela_id='X'"));
         },
         {}},
        {"product blocked for the customer: rebuilt from the smallest package",
         [](CombosPedidoTeste& t) {
             t.Executa(QStringLiteral(
                 "insert into produtos_blo_cliente (produto_id, cliente_id) values ('B', 'C1')"));
         },
         {QStringLiteral("A=2/X"), QStringLiteral("B=3/X")}},
        {"a product marked that is no item: rebuilt without it",
         [](CombosPedidoTeste& t) {
             t.Produto("E", 10);
             t.Executa(QStringLiteral("update produtos set quantidade=1, tabela_promocional_id='X' "
                                      "where produto_id='E'"));
         },
         {QStringLiteral("A=4/X"), QStringLiteral("B=6/X")}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // Run by hand between cases, so each one starts from the fixture's own rows and not from
        // what the previous case changed.
        TearDown();
        SetUp();
        ComboX();
        // Writes the two packages directly, with no typed text or message, so only the check that
        // follows is under test.
        GravaCombo(banco, QStringLiteral("X"), 1, 2, kAgora);
        if (caso.altera)
            caso.altera(*this);
        ValidaCombosInseridos(banco, contexto, kAgora);
        EXPECT_EQ(Pedido(), caso.pedido);
    }
}

// Stock would allow 50 packages, but the sale limit of 1 is below the 2 units one package needs.
// The combo is still listed, with a maximum of 0.
TEST_F(CombosPedidoTeste, LimiteAbaixoDeUmPacoteNaoPodeSerPedido) {
    Produto("A", 100, "1");
    Combo("X");
    Item("X", "A", 2);
    EXPECT_EQ(Le("X").QUANTIDADE_MAXIMA, 0);
}

TEST_F(CombosPedidoTeste, AberturaAutomaticaUmaVezPorDia) {
    // The last column is the date stored afterwards. A null date is set to today without opening,
    // so the first automatic opening can come only on a later day. With the button hidden or the
    // opening suppressed the old date stays, and the day's opening is not used up.
    const struct {
        const char* descricao;
        const char* ultima;
        bool botao;
        bool suprimida;
        bool abre;
        std::optional<QDate> marcada;
    } casos[] = {
        {"opened yesterday", "'2026-12-21'", true, false, true, kHoje},
        {"opened today already", "'2026-12-22'", true, false, false, kHoje},
        {"never opened: not on the first day", "null", true, false, false, kHoje},
        {"no combos: the button is hidden", "'2026-12-21'", false, false, false, QDate(2026, 12, 21)},
        {"started from a banner promotion", "'2026-12-21'", true, true, false, QDate(2026, 12, 21)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        Executa(QStringLiteral("update parametros set data_hora_abertura_combo=") +
                QLatin1String(caso.ultima));
        // One object stands for one order form: it answers yes at most once, even if asked again.
        AberturaCombos abertura;
        if (caso.suprimida)
            abertura.Suprime();
        EXPECT_EQ(abertura.Devida(banco, kHoje, caso.botao), caso.abre);
        EXPECT_FALSE(abertura.Devida(banco, kHoje, caso.botao)) << "twice in one form";
        EXPECT_EQ(Valor(QStringLiteral("select data_hora_abertura_combo from parametros")).toDate(),
                  caso.marcada.value_or(QDate()));
        // Only where today was stored must a second form stay closed. After the banner case a new
        // form would open, since yesterday's date is still there and nothing suppresses it.
        if (caso.marcada == kHoje) {
            EXPECT_FALSE(AberturaCombos().Devida(banco, kHoje, caso.botao)) << "a second form the same day";
        }
    }
}

} // namespace
