/*
 * Exercises the product search against a small catalogue: which products are listed, which price
 * wins, and when lists kept in memory must be built again. Tests insert rows through the fixture's
 * helpers, call the search with a shared context and check the rows it returns. A process-wide
 * flag says whether the main list is still valid; tests clear it to force a build, or leave it set
 * to show that another signal is enough. A second fixture covers sets built ahead on other
 * threads, which have to equal a list built on demand and go out of date for the same reasons.
 */
#include "order/PesquisaProdutos.h"

#include "app/BancoAppTeste.h"
#include "app/Falha.h"
#include "app/Utilitarios.h"
#include "app/ValoresEntregaPedido.h"
#include "db/GeracaoDados.h"
#include "db/InvalidacaoCatalogo.h"

#include <QSet>
#include <QSqlQuery>

#include <functional>
#include <tuple>

using namespace orvik;
using namespace orvik::testes;

namespace {

// Falls inside the December period that the fixture's promotions and additional discounts use.
const QDate kHoje(2026, 12, 22);

class PesquisaProdutosTeste : public BancoAppTeste {
protected:
    void SetUp() override {
        BancoAppTeste::SetUp();
        // The flag and the banner promotion outlive a test, so both are reset here and again in
        // TearDown.
        EntregaPedido().ListaProdutosCarregada = false;
        EntregaPedido().PromocaoBanner.clear();
        contexto.cliente.CLIENTE_ID = QStringLiteral("C1");
        contexto.cliente.UF = QStringLiteral("SP");
        contexto.cliente.CIDADE_ID = QStringLiteral("CID1");
        contexto.cliente.SEGMENTO_ID = QStringLiteral("SEG1");
        contexto.cliente.TIPO_PRECO = 1;
        contexto.cliente.PRAZO_MEDIO_MAXIMO = 60;
        contexto.cliente.SUBSTITUICAO = QStringLiteral("S");
        // Table T1 and payment condition V match the rows the helpers write; a test that changes
        // them looks at other prices.
        contexto.tabela.TABELA_ID = QStringLiteral("T1");
        contexto.tabela.CONDICAO_PGTO = QStringLiteral("V");
        contexto.hoje = kHoje;
        contexto.ver_estoque = QStringLiteral("S");
        Executa(QStringLiteral("insert into categoria (categoria_id, nome_categoria) values ('CAT1', 'ANALGESICOS')"));
        Executa(QStringLiteral("insert into categoria (categoria_id, nome_categoria) values ('CAT2', 'VITAMINAS')"));
        // An empty answer leaves all combos available; tests that need an unavailable one replace
        // this function.
        pesquisa.combosDesc = [](const QString&) { return QString(); };
    }
    void TearDown() override {
        EntregaPedido().ListaProdutosCarregada = false;
        EntregaPedido().PromocaoBanner.clear();
        BancoAppTeste::TearDown();
    }

    // The defaults describe a product that can be sold, so a test spells out just the fields it is
    // about.
    struct Produto {
        const char* id;
        const char* nome;
        const char* estoque = "10"; // SQL text: a number or null; "sem" leaves out the stock row
        const char* fabricante = "EMS";
        const char* categoria = "CAT1";
        const char* barra = "";
        const char* principio = "";
        const char* referencia = "";
        double preco = 10.0; // price-table item; 0 leaves the product out of the table
    };
    // The values are pasted into the SQL text, so a caller has to double any apostrophe. The
    // manufacturer id is "F-" plus the name: ACHE gives F-ACHE, the form the rules refer to.
    void Insere(const Produto& p) {
        Executa(QStringLiteral("insert into produtos (produto_id, nome_produto, nome_fabricante, fabricante_id, "
                               "categoria_id, codigo_barra, principio_ativo, referencia, grupo_id) values "
                               "('%1', '%2', '%3', 'F-%3', '%4', '%5', '%6', '%7', 'G1')")
                    .arg(QLatin1String(p.id), QLatin1String(p.nome), QLatin1String(p.fabricante),
                         QLatin1String(p.categoria), QLatin1String(p.barra), QLatin1String(p.principio),
                         QLatin1String(p.referencia)));
        // No stock row, a null quantity and a quantity of zero are three different states, and the
        // search treats the first unlike the others.
        if (qstrcmp(p.estoque, "sem") != 0)
            Executa(QStringLiteral("insert into estoque (produto_id, quantidade) values ('%1', %2)")
                        .arg(QLatin1String(p.id), QLatin1String(p.estoque)));
        if (p.preco > 0)
            ItemTabela(p.id, p.preco);
    }
    // The rows go to table T1 with price type 1, a third discount of 1.5 and a term of 28 days.
    // Tests count on these two fixed values when a promotion brings none of its own.
    void ItemTabela(const char* produto, double preco, double d1 = 0, double d2 = 0, const char* minimo = "null") {
        Executa(QStringLiteral("insert into tabela_preco_item (tabela_id, produto_id, tipo_preco, preco, desconto1, "
                               "desconto2, desconto3, prazo, preco_minimo) values ('T1', '%1', 1, %2, %3, %4, 1.5, "
                               "28, %5)")
                    .arg(QLatin1String(produto))
                    .arg(preco)
                    .arg(d1)
                    .arg(d2)
                    .arg(QLatin1String(minimo)));
    }
    // Type A is used for ordinary promotions and type F for combos. The period covers December
    // 2026 and the payment condition is that of the context.
    void Promocao(const char* id, const char* tipo) {
        Executa(QStringLiteral("insert into tabela_promocional (tabela_id, tipo, data_inicial, data_final, "
                               "condicao_pgto) values ('%1', '%2', '2026-12-01', '2026-12-31', 'V')")
                    .arg(QLatin1String(id), QLatin1String(tipo)));
    }
    // A maximum of 0 leaves the range open at the top, and the progressive id keeps several ranges
    // of one product apart. The third discount and the term are stored as 0, which makes the
    // search fall back to the price table's.
    void ItemPromocao(const char* tabela, const char* produto, double preco, double d1, int minimo = 1,
                      int maximo = 0, const char* progressivo = "1") {
        Executa(QStringLiteral("insert into tabela_promocional_item (tabela_id, produto_id, tipo_preco, preco, "
                               "desconto1, desconto2, desconto3, prazo, quantidade, quantidade_maxima, "
                               "progressivo_id, preco_minimo) values ('%1', '%2', 1, %3, %4, 0, 0, 0, %5, %6, "
                               "'%7', 0.01)")
                    .arg(QLatin1String(tabela), QLatin1String(produto))
                    .arg(preco)
                    .arg(d1)
                    .arg(minimo)
                    .arg(maximo)
                    .arg(QLatin1String(progressivo)));
    }
    void Regra(const char* origemTipo, const char* origemId, const char* tipo, const char* codigo,
               const char* autorizado) {
        // autorizado nullptr: a rule row without an answer
        Executa(QStringLiteral(
                    "insert into bloqueios_gerais (origem_tipo, origem_id, tipo, codigo_id, autorizado) "
                    "values ('%1', '%2', '%3', '%4', %5)")
                    .arg(QLatin1String(origemTipo), QLatin1String(origemId), QLatin1String(tipo),
                         QLatin1String(codigo),
                         autorizado ? QStringLiteral("'%1'").arg(QLatin1String(autorizado))
                                    : QStringLiteral("null")));
    }

    // The defaults ask for everything: no text, no filter.
    LinhasProduto Lista(const QString& texto = {}, const FiltrosPesquisa& filtros = {},
                        TipoPesquisa tipo = TipoPesquisa::Edit) {
        return pesquisa.ListaItensPesquisaParte2(contexto, filtros, tipo, texto);
    }
    // A search whose lists cannot be read fails with the products' message.
    void ListaFalhaAoCarregar() {
        try {
            Lista();
            // Reached just when the search returns normally; an exception of another type goes
            // past the handler and fails the test by itself.
            ADD_FAILURE() << "a pesquisa devia falhar";
        } catch (const Falha& falha) {
            EXPECT_TRUE(falha.Mensagem().startsWith(QStringLiteral("Erro ao carregar os produtos: ")))
                << falha.Mensagem().toStdString();
        }
    }
    // The search's shared rows and the order's own rows alike.
    static const LinhaProduto& De(const LinhaProduto& linha) { return linha; }
    static const LinhaProduto& De(const std::shared_ptr<const LinhaProduto>& linha) { return *linha; }
    // A set ignores order and repeated rows, so tests that care about those check the size or a
    // position as well.
    template <typename Linhas> static QSet<QString> Ids(const Linhas& linhas) {
        QSet<QString> ids;
        for (const auto& linha : linhas)
            ids.insert(De(linha).PRODUTO_ID);
        return ids;
    }
    // Returns a reference into the list that was passed in. A temporary list lives until the end
    // of the full expression, so reading a field straight away works, but the reference must not
    // be kept. A missing product throws, which ends the test with its id.
    template <typename Linhas> static const LinhaProduto& Linha(const Linhas& linhas, const char* id) {
        for (const auto& linha : linhas)
            if (De(linha).PRODUTO_ID == QLatin1String(id))
                return De(linha);
        throw std::runtime_error(std::string("produto ausente: ") + id);
    }

    ContextoPesquisa contexto;
    PesquisaProdutos pesquisa{NomeConexao};
};

using Conjunto = QSet<QString>;

// The filters hold the names shown on the screen, such as ACHE or ANALGESICOS, not the ids.
FiltrosPesquisa Fabricantes(QStringList fabricantes, QStringList categorias = {}) {
    FiltrosPesquisa filtros;
    filtros.fabricantes = std::move(fabricantes);
    filtros.categorias = std::move(categorias);
    return filtros;
}

// The pointer to member picks which check box to set, and the others keep their defaults.
FiltrosPesquisa Marcado(bool FiltrosPesquisa::*caixa) {
    FiltrosPesquisa filtros;
    filtros.*caixa = true;
    return filtros;
}

// Each typed word may match in a different field: P2 has one in the name and the other in the
// reference. P3 is found by its barcode, which holds both words in the typed order; P6 has them
// the other way round and is left out. P4 and P5 each lack one word.
TEST_F(PesquisaProdutosTeste, PalavrasEmQualquerCampoOuPadraoDoCodigo) {
    Insere({"P1", "DIPIRONA SODICA 500MG"});
    Insere({.id = "P2", .nome = "DIPIRONA GOTAS", .referencia = "500"});
    Insere({.id = "P3", .nome = "ANADOR", .barra = "DIPIRONA-X-500-1"});
    Insere({"P4", "DIPIRONA GOTAS 20ML"});
    Insere({"P5", "PARACETAMOL 500MG"});
    Insere({.id = "P6", .nome = "CAFEINA", .barra = "500-DIPIRONA"});

    EXPECT_EQ(Ids(Lista(QStringLiteral("DIPIRONA 500"))), (Conjunto{"P1", "P2", "P3"}));
    // Extra blanks between and around the words change nothing, and a text of blanks alone lists
    // everything.
    EXPECT_EQ(Ids(Lista(QStringLiteral("  DIPIRONA   500 "))), (Conjunto{"P1", "P2", "P3"}));
    EXPECT_EQ(Ids(Lista(QStringLiteral("P5"))), (Conjunto{"P5"}));
    EXPECT_EQ(Ids(Lista(QStringLiteral("   "))), (Conjunto{"P1", "P2", "P3", "P4", "P5", "P6"}));
}

TEST_F(PesquisaProdutosTeste, ValorComApostrofoEPorcentagemNaoMudaAConsulta) {
    Insere({"P1", "OLEO D''AGUA"}); // SQL text of the fixture
    Insere({"P2", "OLEO MINERAL"});
    // The text is typed with a single apostrophe, as the user would, and has to match the stored
    // name.
    EXPECT_EQ(Ids(Lista(QStringLiteral("D'AGUA"))), (Conjunto{"P1"}));
    // Searched for as ordinary text, this matches no product; taken as part of the SQL it would
    // list them all.
    EXPECT_EQ(Ids(Lista(QStringLiteral("') OR 1=1 --"))), Conjunto{});
}

TEST_F(PesquisaProdutosTeste, SemEstoqueSoComEstoqueZeradoS) {
    Insere({"P1", "COM ESTOQUE", "3"});
    Insere({"P2", "ESTOQUE ZERO", "0"});
    Insere({"P3", "ESTOQUE NULO", "null"});
    Insere({"P4", "SEM LINHA DE ESTOQUE", "sem"});
    EXPECT_EQ(Ids(Lista()), (Conjunto{"P1"}));
    EXPECT_EQ(Ids(Lista({}, Marcado(&FiltrosPesquisa::produtosComEstoque))), (Conjunto{"P1"}));

    // Accepting products out of stock brings in the zero and the null quantity, but not P4, which
    // has no stock row. The flag stays set, so the choice must act on a list that is already
    // built.
    contexto.estoque_zerado = QStringLiteral("S");
    EXPECT_EQ(Ids(Lista()), (Conjunto{"P1", "P2", "P3"}));
    // The stock filter wins over that setting and leaves P1 alone.
    EXPECT_EQ(Ids(Lista({}, Marcado(&FiltrosPesquisa::produtosComEstoque))), (Conjunto{"P1"}));
}

// Among the rules that apply to the customer, one S outweighs any N, whatever level each comes
// from. P1 is sold because the customer's S beats the state's N, and P8 because the state's S
// beats the segment's N. P4 falls through a rule on its manufacturer, and the rule on P5 concerns
// another state.
TEST_F(PesquisaProdutosTeste, RegrasGeraisDeVenda) {
    Insere({"P1", "ESTADO N CLIENTE S"});
    Insere({"P2", "SO ESTADO N"});
    Insere({"P3", "SEM REGRA"});
    Insere({.id = "P4", .nome = "FABRICANTE DO SEGMENTO N", .fabricante = "ACHE"});
    Insere({"P5", "OUTRO ESTADO N"});
    Regra("PRODUTO", "P1", "UF", "SP", "N");
    Regra("PRODUTO", "P1", "CLIENTE", "C1", "S");
    Regra("PRODUTO", "P2", "UF", "SP", "N");
    Regra("FABRICANTE", "F-ACHE", "SEGMENTO", "SEG1", "N");
    Regra("PRODUTO", "P5", "UF", "RJ", "N");
    // Rows without an answer count for nothing, as MAX ignores nulls.
    Insere({"P6", "SO REGRA NULA"});
    Insere({"P7", "NULA E N"});
    Insere({"P8", "NULA E S"});
    Regra("PRODUTO", "P6", "UF", "SP", nullptr);
    Regra("PRODUTO", "P7", "UF", "SP", nullptr);
    Regra("PRODUTO", "P7", "UF", "SP", "N");
    Regra("PRODUTO", "P8", "CLIENTE", "C1", nullptr);
    Regra("PRODUTO", "P8", "SEGMENTO", "SEG1", "N");
    Regra("PRODUTO", "P8", "UF", "SP", "S");
    // A block for customer C2 must leave P3 on sale to C1.
    Executa(QStringLiteral("insert into produtos_blo_cliente (produto_id, cliente_id) values ('P3', 'C2')"));
    EXPECT_EQ(Ids(Lista()), (Conjunto{"P1", "P3", "P5", "P6", "P8"}));

    Executa(QStringLiteral("insert into produtos_blo_cliente (produto_id, cliente_id) values ('P3', 'C1')"));
    // The block is written without telling the search, so the list has to be marked as out of date
    // by hand.
    EntregaPedido().ListaProdutosCarregada = false;
    EXPECT_EQ(Ids(Lista()), (Conjunto{"P1", "P5", "P6", "P8"}));
}

// An ordinary promotion replaces the table price just when it is strictly cheaper. A combo wins
// over both: P3 costs 12.00 in the combo although the table asks 10.00 and promotion A1 asks 5.00.
TEST_F(PesquisaProdutosTeste, PrecedenciaDoPreco) {
    // The last value, 0, keeps Insere from adding the standard price row, so the one with a
    // discount below is the sole row.
    Insere({"P1", "PROMO IGUAL", "10", "EMS", "CAT1", "", "", "", 0});
    ItemTabela("P1", 10.0, 10); // net 9.00
    Promocao("A1", "A");
    ItemPromocao("A1", "P1", 9.0, 0); // net 9.00: not cheaper
    Insere({"P2", "PROMO MAIS BARATA"});
    ItemPromocao("A1", "P2", 10.0, 20); // net 8.00 < 10.00
    Insere({"P3", "COMBO MAIS CARO"});
    Promocao("F1", "F");
    ItemPromocao("F1", "P3", 12.0, 0); // net 12.00 > 10.00, still the combo
    ItemPromocao("A1", "P3", 5.0, 0);

    const auto linhas = Lista();
    EXPECT_EQ(Linha(linhas, "P1").TABELA_PROMOCIONAL_ID, QString(""));
    EXPECT_DOUBLE_EQ(Linha(linhas, "P1").PRECO_LIQUIDO, 9.0);
    EXPECT_DOUBLE_EQ(Linha(linhas, "P1").DESCONTO, 10.0);
    EXPECT_FALSE(Linha(linhas, "P1").PROMOCAO);
    EXPECT_EQ(Linha(linhas, "P2").TABELA_PROMOCIONAL_ID, QString("A1"));
    EXPECT_DOUBLE_EQ(Linha(linhas, "P2").PRECO_LIQUIDO, 8.0);
    EXPECT_DOUBLE_EQ(Linha(linhas, "P2").DESCONTO3, 1.5); // the promotion has none: the table's
    EXPECT_DOUBLE_EQ(Linha(linhas, "P2").PRAZO, 28);
    EXPECT_TRUE(Linha(linhas, "P2").PROMOCAO);
    EXPECT_EQ(Linha(linhas, "P3").TABELA_PROMOCIONAL_ID, QString("F1"));
    EXPECT_DOUBLE_EQ(Linha(linhas, "P3").PRECO_LIQUIDO, 12.0);
    EXPECT_TRUE(Linha(linhas, "P3").COMBO);
}

// The second discount applies to what the first has left, so 10 and 10 make 19 %, not 20. The
// third discount of 1.5 that ItemTabela stores does not enter this net price. For P2, half of 100
// would be 50.00, and the minimum price lifts it to 70.00.
TEST_F(PesquisaProdutosTeste, CascataDeDescontosEPisoDoPrecoMinimo) {
    Insere({"P1", "CASCATA", "10", "EMS", "CAT1", "", "", "", 0});
    ItemTabela("P1", 100.0, 10, 10); // 100 - 90 * 0.9 = 19 % -> 81.00
    Insere({"P2", "PISO", "10", "EMS", "CAT1", "", "", "", 0});
    ItemTabela("P2", 100.0, 50, 0, "70");
    const auto linhas = Lista();
    EXPECT_DOUBLE_EQ(Linha(linhas, "P1").PRECO_LIQUIDO, 81.0);
    EXPECT_DOUBLE_EQ(Linha(linhas, "P1").DESCONTO, 19.0);
    EXPECT_DOUBLE_EQ(Linha(linhas, "P2").PRECO_LIQUIDO, 70.0);
}

// The range is picked from the quantity in the open order on each listing. With 12 units P1 moves
// to the second range, 8.00 each and 96.00 in total. Without a quantity it goes back to the first.
TEST_F(PesquisaProdutosTeste, FaixaSegueAQuantidadeDoPedidoSemReconstruirALista) {
    Insere({"P1", "PROGRESSIVO"});
    Promocao("A1", "A");
    ItemPromocao("A1", "P1", 10.0, 5, 1, 9, "1");  // 9.50 from 1 to 9
    ItemPromocao("A1", "P1", 10.0, 20, 10, 0, "2"); // 8.00 from 10 on
    EXPECT_DOUBLE_EQ(Linha(Lista(), "P1").PRECO_LIQUIDO, 9.5);

    Executa(QStringLiteral("update produtos set quantidade = 12 where produto_id = 'P1'"));
    const auto linhas = Lista();
    EXPECT_EQ(Linha(linhas, "P1").QUANTIDADE, 12);
    EXPECT_DOUBLE_EQ(Linha(linhas, "P1").PRECO_LIQUIDO, 8.0);
    EXPECT_DOUBLE_EQ(Linha(linhas, "P1").TOTAL_LIQUIDO, 96.0);

    Executa(QStringLiteral("update produtos set quantidade = null where produto_id = 'P1'"));
    EXPECT_DOUBLE_EQ(Linha(Lista(), "P1").PRECO_LIQUIDO, 9.5);
}

// The rows kept for the next searches carry values derived from the open order's line and from the
// customer's longest average term: every change of them reaches the next list, and a list already handed
// out (a grid shows it) stays as it was.
TEST_F(PesquisaProdutosTeste, LinhasGuardadasSeguemOQueAsDerivaEAsEntreguesNaoMudam) {
    Insere({"P1", "PROGRESSIVO"});
    Insere({"P2", "COMBO"});
    Promocao("A1", "A");
    ItemPromocao("A1", "P1", 10.0, 5, 1, 9, "1");   // 9.50 from 1 to 9
    ItemPromocao("A1", "P1", 10.0, 20, 10, 0, "2"); // 8.00 from 10 on
    Promocao("F1", "F");
    ItemPromocao("F1", "P2", 12.0, 0);
    // One change and the values expected right after it. The steps build on each other, so a later
    // one still sees what earlier ones wrote.
    struct Passo {
        const char* nome;
        std::function<void()> muda;
        const char* produto;
        std::optional<int> quantidade;
        const char* combo;
        double precoLiquido;
        double totalLiquido;
        double prazoView;
    };
    // The term shown is the smaller of the table's 28 days and the customer's maximum: 20 gives
    // 20, while 45 gives 28. Taking the quantity out brings P1 back to 9.50 with a total of 0.
    const Passo passos[] = {
        {"quantidade no pedido",
         [&] { Executa(QStringLiteral("update produtos set quantidade = 12 where produto_id = 'P1'")); },
         "P1", 12, "", 8.0, 96.0, 28},
        {"linha posta pelo combo",
         [&] {
             // The mark in this column is what ties an order line to a combo; two units at 12.00
             // give 24.00.
             Executa(QStringLiteral("update produtos set quantidade = 2, tabela_promocional_id = 'F1' "
                                    "where produto_id = 'P2'"));
         },
         "P2", 2, "F1", 12.0, 24.0, 28},
        {"prazo do cliente", [&] { contexto.cliente.PRAZO_MEDIO_MAXIMO = 20; }, "P1", 12, "", 8.0, 96.0, 20},
        {"outro cliente",
         [&] {
             contexto.cliente.CLIENTE_ID = QStringLiteral("C2");
             contexto.cliente.PRAZO_MEDIO_MAXIMO = 45;
         },
         "P1", 12, "", 8.0, 96.0, 28},
        {"quantidade retirada",
         [&] { Executa(QStringLiteral("update produtos set quantidade = null where produto_id = 'P1'")); },
         "P1", std::nullopt, "", 9.5, 0.0, 28},
    };
    // Gathers the values the steps can change, so that one comparison covers a row.
    const auto valores = [](const LinhaProduto& l) {
        return std::tuple(l.PRODUTO_ID.toStdString(), l.QUANTIDADE,
                          l.TABELA_PROMOCIONAL_ID_COMBO.toStdString(), l.PRECO_LIQUIDO, l.TOTAL_LIQUIDO,
                          l.PRAZO_VIEW);
    };
    LinhasProduto atual = Lista();
    ASSERT_EQ(Ids(atual), (Conjunto{"P1", "P2"}));
    for (const Passo& passo : passos) {
        SCOPED_TRACE(passo.nome);
        // Copying the list copies pointers, so both lists refer to the same rows. The values
        // themselves are therefore saved separately before the change.
        const LinhasProduto entregue = atual;
        std::vector<decltype(valores(LinhaProduto()))> mostrados;
        for (const auto& linha : entregue)
            mostrados.push_back(valores(*linha));
        passo.muda();
        atual = Lista();
        const LinhaProduto& linha = Linha(atual, passo.produto);
        EXPECT_EQ(linha.QUANTIDADE, passo.quantidade);
        EXPECT_EQ(linha.TABELA_PROMOCIONAL_ID_COMBO, QLatin1String(passo.combo));
        EXPECT_DOUBLE_EQ(linha.PRECO_LIQUIDO, passo.precoLiquido);
        EXPECT_DOUBLE_EQ(linha.TOTAL_LIQUIDO, passo.totalLiquido);
        EXPECT_DOUBLE_EQ(linha.PRAZO_VIEW, passo.prazoView);
        // A search that updated its kept rows in place, rather than making new ones, would show
        // here as a changed value in the old list.
        for (size_t i = 0; i < entregue.size(); ++i)
            EXPECT_EQ(valores(*entregue[i]), mostrados[i]) << entregue[i]->PRODUTO_ID.toStdString();
    }
}

TEST_F(PesquisaProdutosTeste, FalhaDoBancoChegaComoMensagemEAListaAnteriorFicaInteira) {
    Insere({"P1", "PRIMEIRO"});
    EXPECT_EQ(Ids(Lista()), (Conjunto{"P1"}));
    // Takes away a table the build reads, so that the next build fails.
    Executa(QStringLiteral("drop table estoque_novo"));
    EntregaPedido().ListaProdutosCarregada = false;
    ListaFalhaAoCarregar();
    // Set by hand so that the next search trusts the list it already has. That list must still
    // hold P1, which means that a failed build may not empty or replace it.
    EntregaPedido().ListaProdutosCarregada = true;
    EXPECT_EQ(Ids(Lista()), (Conjunto{"P1"}));
}

// Reuse is proved by what is missing: P2 is in the database, yet it stays out until the flag is
// cleared.
TEST_F(PesquisaProdutosTeste, ListaMestraReutilizadaAteOSinalSerLimpo) {
    Insere({"P1", "PRIMEIRO"});
    EXPECT_EQ(Ids(Lista()), (Conjunto{"P1"}));
    EXPECT_TRUE(EntregaPedido().ListaProdutosCarregada);
    Insere({"P2", "SEGUNDO"});
    EXPECT_EQ(Ids(Lista()), (Conjunto{"P1"}));
    EntregaPedido().ListaProdutosCarregada = false;
    EXPECT_EQ(Ids(Lista()), (Conjunto{"P1", "P2"}));
}

// A form left open keeps its lists only for the day and the data they were built for.
TEST_F(PesquisaProdutosTeste, ListasValemSoParaODiaEOsDadosEmQueForamMontadas) {
    Insere({"P1", "PROMOCAO ATE O FIM DO MES"});
    Promocao("A1", "A");
    ItemPromocao("A1", "P1", 10.0, 5);
    // The last day of the period still counts, so the promotion's 9.50 applies.
    contexto.hoje = QDate(2026, 12, 31);
    EXPECT_DOUBLE_EQ(Linha(Lista(), "P1").PRECO_LIQUIDO, 9.5);

    contexto.hoje = QDate(2027, 1, 1); // past the promotion's last day
    // The flag has not been cleared, so the new date alone must lead to the price without
    // promotion.
    EXPECT_TRUE(EntregaPedido().ListaProdutosCarregada);
    EXPECT_DOUBLE_EQ(Linha(Lista(), "P1").PRECO_LIQUIDO, 10.0);

    // A merge committed new prices; the refresh that ran it may still fail and never clear the flag.
    Executa(QStringLiteral("update tabela_preco_item set preco = 12 where produto_id = 'P1'"));
    // Again the flag stays set: the data generation has to be enough for the new price to appear.
    AvancaGeracaoDados();
    EXPECT_TRUE(EntregaPedido().ListaProdutosCarregada);
    EXPECT_DOUBLE_EQ(Linha(Lista(), "P1").PRECO_LIQUIDO, 12.0);

    LimpaTabelasEstoquePreco(banco);
    // With stock and prices gone, no product qualifies, so the list is empty and not the old one.
    EXPECT_TRUE(Lista().empty());
}

// The catalogue is kept across customers and lists; a merge, or another window's write, must reach the next
// list.
TEST_F(PesquisaProdutosTeste, CatalogoGuardadoSegueOsDados) {
    Insere({"P1", "NOME ANTIGO", "10"});
    Insere({"P2", "OUTRO"});
    // A second table with its own price for P1, used at the end to show that changing tables
    // changes the price.
    Executa(QStringLiteral("insert into tabela_preco_item (tabela_id, produto_id, tipo_preco, preco) "
                           "values ('T2', 'P1', 1, 20)"));
    EXPECT_EQ(Linha(Lista(), "P1").NOME_PRODUTO, QStringLiteral("NOME ANTIGO"));

    // What the worker's merge does: its own statements, then the generation moves on.
    QSqlQuery merge(banco);
    ASSERT_TRUE(
        merge.exec(QStringLiteral("update produtos set nome_produto = 'NOME NOVO' where produto_id = 'P1'")));
    ASSERT_TRUE(merge.exec(QStringLiteral("update estoque set quantidade = 7 where produto_id = 'P1'")));
    ASSERT_TRUE(merge.exec(
        QStringLiteral("insert into produtos_st (produto_id, uf, icms_interno) values ('P1', 'SP', 18)")));
    ASSERT_TRUE(merge.exec(QStringLiteral(
        "update tabela_preco_item set preco = 12 where tabela_id = 'T1' and produto_id = 'P1'")));
    // Until this call the search has no sign that the data changed. It covers the four statements
    // above together: name, stock, tax and price.
    AvancaGeracaoDados();
    // Another customer means another list, so the product data has to come from the refreshed
    // catalogue too.
    contexto.cliente.CLIENTE_ID = QStringLiteral("C2");
    const LinhasProduto outroCliente = Lista();
    EXPECT_EQ(Linha(outroCliente, "P1").NOME_PRODUTO, QStringLiteral("NOME NOVO"));
    EXPECT_EQ(Linha(outroCliente, "P1").ESTOQUE, QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(Linha(outroCliente, "P1").ICMS_INTERNO, 18);
    EXPECT_DOUBLE_EQ(Linha(outroCliente, "P1").PRECO_LIQUIDO, 12);

    Executa(QStringLiteral("delete from estoque where produto_id = 'P2'"));
    contexto.cliente.CLIENTE_ID = QStringLiteral("C1");
    // Without a stock row P2 leaves the list, although the catalogue had it a moment ago.
    EXPECT_EQ(Ids(Lista()), (Conjunto{"P1"}));

    contexto.tabela.TABELA_ID = QStringLiteral("T2");
    EXPECT_DOUBLE_EQ(Linha(Lista(), "P1").PRECO_LIQUIDO, 20);
}

// The banner's promotion applies once. The first list holds its products with stock, so P2 is
// missing even though products out of stock are accepted.
TEST_F(PesquisaProdutosTeste, PromocaoDoBannerRestringeSoAPrimeiraListagem) {
    Insere({"P1", "DO BANNER"});
    Insere({"P2", "DO BANNER SEM ESTOQUE", "0"});
    Insere({"P3", "FORA DO BANNER"});
    Promocao("B1", "A");
    ItemPromocao("B1", "P1", 10.0, 5);
    ItemPromocao("B1", "P2", 10.0, 5);
    contexto.estoque_zerado = QStringLiteral("S");
    EntregaPedido().PromocaoBanner = QStringLiteral("B1");
    EXPECT_EQ(Ids(Lista()), (Conjunto{"P1"}));
    // The search uses up the banner's promotion and leaves the list marked as not loaded.
    // Otherwise the narrowed list would be reused and the next search would still lack P2 and P3.
    EXPECT_TRUE(EntregaPedido().PromocaoBanner.isEmpty());
    EXPECT_FALSE(EntregaPedido().ListaProdutosCarregada);
    EXPECT_EQ(Ids(Lista()), (Conjunto{"P1", "P2", "P3"}));
}

// Values within one filter are alternatives, and different filters must all hold: ACHE or EMS
// together with ANALGESICOS gives P1 and P3.
TEST_F(PesquisaProdutosTeste, FiltrosDaTela) {
    Insere({.id = "P1", .nome = "A", .fabricante = "EMS", .categoria = "CAT1", .principio = "DIPIRONA",
            .referencia = "NOVALGINA"});
    Insere({.id = "P2", .nome = "B", .fabricante = "ACHE", .categoria = "CAT2", .principio = "DIPIRONA"});
    Insere({.id = "P3", .nome = "C", .fabricante = "ACHE", .categoria = "CAT1"});
    // P4 has no row in the price table and is expected in none of the lists below, although it
    // would pass several of the filters.
    Insere({"P4", "FORA DA TABELA", "10", "EMS", "CAT1", "", "", "", 0});
    // Having a tax row for the customer's state is what takes P1 out of the filter for products
    // without ST.
    Executa(QStringLiteral("insert into produtos_st (produto_id, uf, icms_interno) values ('P1', 'SP', 18)"));
    // A row in this table, and not the stock quantity, is what makes P2 appear under the products
    // in shortage.
    Executa(QStringLiteral("insert into estoque_novo (produto_id, quantidade, data_hora_atualizacao) values "
                           "('P2', 5, current_timestamp)"));
    EXPECT_EQ(Ids(Lista({}, Fabricantes({"ACHE"}))), (Conjunto{"P2", "P3"}));
    EXPECT_EQ(Ids(Lista({}, Fabricantes({"ACHE", "EMS"}, {"ANALGESICOS"}))), (Conjunto{"P1", "P3"}));
    EXPECT_EQ(Ids(Lista({}, Marcado(&FiltrosPesquisa::produtosSemSt))), (Conjunto{"P2", "P3"}));
    EXPECT_EQ(Ids(Lista({}, Marcado(&FiltrosPesquisa::produtosEmFalta))), (Conjunto{"P2"}));
    EXPECT_EQ(Ids(Lista(QStringLiteral("DIPIRONA"), {}, TipoPesquisa::Principio)), (Conjunto{"P1", "P2"}));
    EXPECT_EQ(Ids(Lista(QStringLiteral("NOVALGINA"), {}, TipoPesquisa::Referencia)), (Conjunto{"P1"}));
    // An empty text in the reference search looks for products without a reference, unlike the
    // ordinary search, where it lists everything.
    EXPECT_EQ(Ids(Lista(QString(), {}, TipoPesquisa::Referencia)), (Conjunto{"P2", "P3"}));
}

TEST_F(PesquisaProdutosTeste, CombosIndisponiveisFicamForaDaPesquisaNaoDoPedido) {
    Insere({"P1", "NO COMBO"});
    Promocao("F1", "F");
    ItemPromocao("F1", "P1", 8.0, 0);
    // The ids come as quoted SQL text, ready for a list of values.
    pesquisa.combosDesc = [](const QString&) { return QStringLiteral("'F1'"); };
    const auto linhas = Lista();
    // The combo would cost 8.00 against 10.00, yet the search has to ignore it because this
    // customer cannot have it.
    EXPECT_FALSE(Linha(linhas, "P1").COMBO);
    EXPECT_EQ(Linha(linhas, "P1").TABELA_PROMOCIONAL_ID, QString(""));

    Executa(QStringLiteral("update produtos set quantidade = 2, tabela_promocional_id = 'F1', "
                           "data_hora_alteracao = current_timestamp where produto_id = 'P1'"));
    // The line was entered as part of the combo, so the order keeps showing it even while the
    // search leaves the combo out.
    const auto pedido = pesquisa.ListaItensNoPedidoParte2(contexto, 0);
    ASSERT_EQ(pedido.size(), 1u);
    EXPECT_TRUE(pedido[0].COMBO);
    EXPECT_EQ(pedido[0].TABELA_PROMOCIONAL_ID, QString("F1"));
    EXPECT_EQ(pedido[0].TABELA_PROMOCIONAL_ID_COMBO, QString("F1"));
    EXPECT_DOUBLE_EQ(pedido[0].PercentualBonus, 0);
}

// With an order value of 150 the first two discounts reach their minimum of 100 and the third, at
// 500, does not. P1 takes the general 3; P2 takes the 5 of its manufacturer, and the two are not
// added up; P3 is blocked and gets 0.
TEST_F(PesquisaProdutosTeste, LinhasDoPedidoComDescontoAdicional) {
    Insere({"P1", "PRIMEIRA"});
    Insere({.id = "P2", .nome = "SEGUNDA", .fabricante = "ACHE"});
    Insere({"P3", "BLOQUEADA"});
    Insere({"P4", "FORA DO PEDIDO"});
    Executa(QStringLiteral("update produtos set quantidade = 1, data_hora_alteracao = '2026-12-22 10:00:00' "
                           "where produto_id = 'P1'"));
    Executa(QStringLiteral("update produtos set quantidade = 2, data_hora_alteracao = '2026-12-22 11:00:00' "
                           "where produto_id in ('P2', 'P3')"));
    Executa(QStringLiteral("insert into desc_adicional (desc_id, desconto, todos_requisitos, pedido_minimo, "
                           "data_inicial, data_final) values (1, 3, 'S', 100, '2026-12-01', '2026-12-31')"));
    Executa(QStringLiteral("insert into desc_adicional (desc_id, desconto, todos_requisitos, pedido_minimo, "
                           "data_inicial, data_final) values (2, 0, 'N', 100, '2026-12-01', '2026-12-31')"));
    Executa(QStringLiteral("insert into desc_adicional_item (desc_id, tipo, codigo_id, desconto) values "
                           "(2, 'FAB', 'F-ACHE', 5)"));
    Executa(QStringLiteral("insert into desc_adicional (desc_id, desconto, todos_requisitos, pedido_minimo, "
                           "data_inicial, data_final) values (3, 9, 'S', 500, '2026-12-01', '2026-12-31')"));
    Executa(QStringLiteral("insert into desc_adicional_item_bloqueio (tipo, codigo_id) values ('PRO', 'P3')"));

    const auto linhas = pesquisa.ListaItensNoPedidoParte2(contexto, 150);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(Ids(linhas), (Conjunto{"P1", "P2", "P3"}));
    // The lines run from the latest change to the earliest.
    EXPECT_EQ(linhas.back().PRODUTO_ID, QString("P1")); // changed first, listed last
    EXPECT_DOUBLE_EQ(Linha(linhas, "P1").DESCONTO_ADICIONAL, 3);
    EXPECT_DOUBLE_EQ(Linha(linhas, "P2").DESCONTO_ADICIONAL, 5);
    EXPECT_DOUBLE_EQ(Linha(linhas, "P3").DESCONTO_ADICIONAL, 0);
    // Two units at 10.00: the additional discount is reported in its own field and does not lower
    // this total.
    EXPECT_DOUBLE_EQ(Linha(linhas, "P2").TOTAL_LIQUIDO, 20.0);

    // One below the minimum of 100 is enough to lose the discount.
    EXPECT_DOUBLE_EQ(Linha(pesquisa.ListaItensNoPedidoParte2(contexto, 99), "P1").DESCONTO_ADICIONAL, 0);
}

// The order lines take only the customer's own blocks and the price of the chosen table and price type.
TEST_F(PesquisaProdutosTeste, LinhasDoPedidoComBloqueioEPrecoDoCliente) {
    Insere({"P1", "PRIMEIRA"});
    Insere({"P2", "BLOQUEADA PARA ELE"});
    Insere({"P3", "BLOQUEADA PARA OUTRO"});
    Insere({"P4", "FORA DO PEDIDO"});
    // The prices 99 and 77 are decoys, one in another table and one under another price type.
    // Picking up either would change P1's price or repeat its line.
    Executa(QStringLiteral("insert into tabela_preco_item (tabela_id, produto_id, tipo_preco, preco) "
                           "values ('T2', 'P1', 1, 99)"));
    Executa(QStringLiteral("insert into tabela_preco_item (tabela_id, produto_id, tipo_preco, preco) "
                           "values ('T1', 'P1', 2, 77)"));
    Executa(QStringLiteral("insert into produtos_blo_cliente (produto_id, cliente_id) values ('P2', 'C1')"));
    Executa(QStringLiteral("insert into produtos_blo_cliente (produto_id, cliente_id) values ('P3', 'C2')"));
    // P2 is in the order too, so its absence below comes from the customer's block and not from a
    // missing quantity.
    Executa(QStringLiteral("update produtos set quantidade = 3, data_hora_alteracao = current_timestamp "
                           "where produto_id in ('P1', 'P2', 'P3')"));

    const auto linhas = pesquisa.ListaItensNoPedidoParte2(contexto, 0);
    EXPECT_EQ(Ids(linhas), (Conjunto{"P1", "P3"}));
    for (const LinhaProduto& linha : linhas)
        EXPECT_DOUBLE_EQ(linha.PRECO_TABELA, 10.0) << linha.PRODUTO_ID.toStdString();
}

// ---- the set built ahead, once the customer and the table are chosen ----------------------------------

// What a row of the search shows, every column, for comparing two lists whole.
QString Retrato(const LinhaProduto& l) {
    // Joined in a fixed order, so two rows give the same text exactly when these columns agree.
    QStringList partes{l.PRODUTO_ID,
                       l.NOME_PRODUTO,
                       l.CODIGO_BARRA,
                       l.REFERENCIA,
                       l.PRINCIPIO_ATIVO,
                       l.FABRICANTE_ID,
                       l.EMBALAGEM_PADRAO,
                       l.NOME_CATEGORIA,
                       l.NOME_FABRICANTE,
                       l.ESTOQUE,
                       l.GRUPO_ID,
                       l.TRIBUTACAO,
                       l.TABELA_PROMOCIONAL_ID_COMBO,
                       l.IMAGEM,
                       l.BLOQUEADO,
                       l.PROMOCIONAL_BLOQUEADO,
                       l.TABELA_PROMOCIONAL_ID,
                       l.PRODUTO_ID_ST};
    // Missing values are written as -1 to keep them apart from a real 0. Seventeen significant
    // digits are enough to tell any two different doubles apart.
    for (const double valor : {l.DESCONTO_BLOQUEADO,
                               l.ESTOQ.value_or(-1),
                               l.PMC,
                               l.MULTIPLO_VENDA,
                               l.QUANTIDADE_LIMITE_VENDA,
                               double(l.COMBO),
                               double(l.PROMOCAO),
                               double(l.QUANTIDADE.value_or(-1)),
                               l.PRECO_LIQUIDO_TABELA,
                               l.PRECO_TABELA,
                               l.PRAZO_TABELA,
                               l.PRECO_LIQUIDO,
                               l.PRECO,
                               l.PRECO_MINIMO,
                               l.DESCONTO3,
                               l.PRAZO,
                               l.IVA_INTERNO,
                               l.REDUTOR_INTERNO,
                               l.REDUTOR_INTERNO_ICMS,
                               l.ICMS_INTERNO,
                               l.IVA_EXTERNO,
                               l.REDUTOR_EXTERNO,
                               l.REDUTOR_EXTERNO_ICMS,
                               l.ICMS,
                               l.DESCONTO,
                               l.TOTAL_LIQUIDO,
                               l.VALOR_ST,
                               l.TOTAL_ST,
                               l.PRAZO_VIEW})
        partes << QString::number(valor, 'g', 17);
    return partes.join(QLatin1Char('|'));
}

// Keeps the order of the list, so comparing two results also compares how they are sorted.
QStringList Retratos(const LinhasProduto& linhas) {
    QStringList retratos;
    for (const auto& linha : linhas)
        retratos << Retrato(*linha);
    return retratos;
}

// Adds to the search fixture a catalogue in which each product exercises a different source: a
// promotion, a combo with tax data and an order quantity, no stock, and a block for customer C1.
class PreparacaoPesquisaTeste : public PesquisaProdutosTeste {
protected:
    void SetUp() override {
        PesquisaProdutosTeste::SetUp();
        Insere({.id = "P1", .nome = "ANADOR 500MG", .barra = "789001", .principio = "DIPIRONA"});
        Insere({.id = "P2", .nome = "BENEGRIP", .fabricante = "ACHE", .categoria = "CAT2"});
        Insere({"P3", "CEBION 1G", "0"});
        Insere({"P4", "DORFLEX"});
        Executa(QStringLiteral("insert into produtos_st (produto_id, uf, iva_interno, icms_interno) "
                               "values ('P2', 'SP', 35, 18)"));
        Executa(
            QStringLiteral("insert into produtos_blo_cliente (produto_id, cliente_id) values ('P4', 'C1')"));
        Promocao("A1", "A");
        ItemPromocao("A1", "P1", 10.0, 20);
        Promocao("F1", "F");
        ItemPromocao("F1", "P2", 12.0, 0);
        Promocao("F2", "F");
        ItemPromocao("F2", "P1", 5.0, 0);
        // Gives one row an order quantity, so the comparison also covers values that come from the
        // open order.
        Executa(QStringLiteral("update produtos set quantidade = 3 where produto_id = 'P2'"));
        // F2 cannot be served to this customer: a set built without the lookup would price P1 at 5.00.
        pesquisa.combosDesc = [](const QString&) { return QStringLiteral("'F2'"); };
        // Lets P3, which has no stock, into the lists. With P4 blocked for C1, the usual result is
        // P1, P2 and P3.
        contexto.estoque_zerado = QStringLiteral("S");
    }

    // A statement of the merge or of another window that tells nothing to the lists.
    void EscreveCalado(const QString& sql) const {
        QSqlQuery consulta(banco);
        ASSERT_TRUE(consulta.exec(sql))
            << sql.toStdString() << ": " << consulta.lastError().text().toStdString();
    }

    // Waiting here makes sure the build has finished, so what a test writes next cannot slip into
    // the set.
    void PreparaEEspera() {
        pesquisa.PreparaPesquisa(contexto);
        pesquisa.EsperaPreparacao();
    }
};

TEST_F(PreparacaoPesquisaTeste, ListaPreparadaIgualAMontadaNaPesquisa) {
    // A separate search that prepares nothing provides the reference. It needs the same combo
    // lookup, or its prices would differ for another reason.
    PesquisaProdutos montadaNaHora(NomeConexao);
    montadaNaHora.combosDesc = pesquisa.combosDesc;
    const auto lista = [&](PesquisaProdutos& p, const QString& texto) {
        return Retratos(p.ListaItensPesquisaParte2(contexto, {}, TipoPesquisa::Edit, texto));
    };
    const QStringList semTexto = lista(montadaNaHora, {});
    const QStringList comTexto = lista(montadaNaHora, QStringLiteral("ANADOR"));
    ASSERT_EQ(semTexto.size(), 3);

    // The flag was set by the reference search and is shared by both objects, so it is cleared
    // before the other one prepares its set.
    EntregaPedido().ListaProdutosCarregada = false;
    PreparaEEspera();
    // Written after the set was built and told to nobody: only a list built now would show it.
    EscreveCalado(QStringLiteral("insert into produtos (produto_id, nome_produto, categoria_id) "
                                 "values ('P9', 'NAO PREPARADO', 'CAT1')"));
    EscreveCalado(QStringLiteral("insert into estoque (produto_id, quantidade) values ('P9', 5)"));
    EscreveCalado(QStringLiteral("insert into tabela_preco_item (tabela_id, produto_id, tipo_preco, preco) "
                                 "values ('T1', 'P9', 1, 10)"));
    // P9 is missing, which proves that the prepared set was used and not a list built at this
    // moment.
    EXPECT_EQ(lista(pesquisa, {}), semTexto);
    EXPECT_EQ(lista(pesquisa, QStringLiteral("ANADOR")), comTexto);
    // Taking over the prepared set has to mark the list as loaded, just as building it would.
    EXPECT_TRUE(EntregaPedido().ListaProdutosCarregada);
}

// The choices changed after the set was built (or while it was): the search lists for the new ones.
TEST_F(PreparacaoPesquisaTeste, OutraEscolhaDeixaAPreparadaSemUso) {
    // P3 gets no price in table T2, so the case that changes tables expects it to vanish.
    for (const char* produto : {"P1", "P2", "P4"})
        Executa(QStringLiteral("insert into tabela_preco_item (tabela_id, produto_id, tipo_preco, preco) "
                               "values ('T2', '%1', 1, 20)")
                    .arg(QLatin1String(produto)));
    struct Caso {
        const char* nome;
        // A plain function pointer is enough, because the lambdas capture nothing and receive the
        // context to change.
        void (*muda)(ContextoPesquisa&);
        bool preparaDeNovo; // the form starts a build for the new choices too
        Conjunto ids;
        double precoP2;
    };
    // Customer C2 is not blocked from P4, hence the four products. P2 costs 12.00 throughout
    // because combo F1 also beats the 20 of table T2.
    const Caso casos[] = {
        {"outro cliente",
         [](ContextoPesquisa& c) { c.cliente.CLIENTE_ID = QStringLiteral("C2"); },
         false,
         {"P1", "P2", "P3", "P4"},
         12.0},
        {"outro cliente preparado logo",
         [](ContextoPesquisa& c) { c.cliente.CLIENTE_ID = QStringLiteral("C2"); },
         true,
         {"P1", "P2", "P3", "P4"},
         12.0},
        {"outra tabela",
         [](ContextoPesquisa& c) { c.tabela.TABELA_ID = QStringLiteral("T2"); },
         false,
         {"P1", "P2"},
         12.0},
        {"outro tipo de estoque",
         [](ContextoPesquisa& c) { c.ver_estoque = QStringLiteral("N"); },
         false,
         {"P1", "P2", "P3"},
         12.0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A copy serves two purposes: it is what the first build works from, and it restores the
        // context for the next case.
        ContextoPesquisa inicial = contexto;
        EntregaPedido().ListaProdutosCarregada = false;
        pesquisa.PreparaPesquisa(inicial);
        // Without a second build, the first is finished before the choice changes. With one, there
        // is no wait, so the new build can start while the old one is still running.
        if (!caso.preparaDeNovo)
            pesquisa.EsperaPreparacao();
        caso.muda(contexto);
        if (caso.preparaDeNovo)
            pesquisa.PreparaPesquisa(contexto);
        const auto linhas = Lista();
        EXPECT_EQ(Ids(linhas), caso.ids);
        EXPECT_DOUBLE_EQ(Linha(linhas, "P2").PRECO_LIQUIDO, caso.precoP2);
        // With the stock choice set to N the row shows SIM in place of the number, so a leftover
        // row of the first set would be noticed.
        EXPECT_EQ(Linha(linhas, "P1").ESTOQUE,
                  contexto.ver_estoque == QLatin1String("S") ? QString("10") : QString("SIM"));
        contexto = inicial;
    }
}

// What leaves a list out of date leaves a set built ahead out of date too, also when it happened while the
// set was being built. Each case blocks P1 for the customer in a way that only a new build sees.
TEST_F(PreparacaoPesquisaTeste, PreparadaFicaVelhaComoAMontada) {
    struct Caso {
        const char* nome;
        void (*avisa)(ContextoPesquisa&);
    };
    // The signals are the ones that also age a list built on demand. The next day is still inside
    // the promotions' period, so the date alone makes the difference.
    const Caso casos[] = {
        {"mescla", [](ContextoPesquisa&) { AvancaGeracaoDados(); }},
        {"escrita no catálogo", [](ContextoPesquisa&) { InvalidaCatalogo(); }},
        {"sinal limpo", [](ContextoPesquisa&) { EntregaPedido().ListaProdutosCarregada = false; }},
        {"outro dia", [](ContextoPesquisa& c) { c.hoje = c.hoje.addDays(1); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Undoes the block left by the previous case, so that the set is built with P1 in it.
        EscreveCalado(QStringLiteral("delete from produtos_blo_cliente where produto_id = 'P1'"));
        EntregaPedido().ListaProdutosCarregada = false;
        ContextoPesquisa inicial = contexto;
        PreparaEEspera();
        // The block comes after the build and before the signal. A search that still used the
        // prepared set would list P1.
        EscreveCalado(
            QStringLiteral("insert into produtos_blo_cliente (produto_id, cliente_id) values ('P1', 'C1')"));
        caso.avisa(contexto);
        // P4 is missing here because of its standing block for C1.
        EXPECT_EQ(Ids(Lista()), (Conjunto{"P2", "P3"}));
        contexto = inicial;
    }
}

TEST_F(PreparacaoPesquisaTeste, FalhaDaPreparacaoChegaNaPrimeiraPesquisa) {
    // The build runs on another thread, so its failure has to be kept until a search can report
    // it.
    Executa(QStringLiteral("drop table estoque_novo"));
    EntregaPedido().ListaProdutosCarregada = false;
    PreparaEEspera();
    // Back before the search: the failure it shows is the build's that ran ahead.
    EscreveCalado(QStringLiteral("create table estoque_novo (produto_id varchar(20), quantidade integer, "
                                 "data_hora_atualizacao timestamp)"));
    ListaFalhaAoCarregar();
    // A failed build must not count as loaded. That lets the next search build again, now with the
    // table in place, and succeed.
    EXPECT_FALSE(EntregaPedido().ListaProdutosCarregada);
    EXPECT_EQ(Ids(Lista()), (Conjunto{"P1", "P2", "P3"}));
}

// The form closes while the set is still being built: its threads end with their connections closed.
TEST_F(PreparacaoPesquisaTeste, FechadaDuranteAPreparacaoNaoDeixaConexao) {
    // Taken before the search exists, so the list at the end shows whether a connection was left
    // behind.
    const QStringList antes = QSqlDatabase::connectionNames();
    {
        PesquisaProdutos fechada(NomeConexao);
        // Both kinds of preparation are started and neither is waited for; leaving the block
        // destroys the search while they may still be running.
        fechada.PreparaCatalogo();
        fechada.PreparaPesquisa(contexto);
    }
    // Equal lists mean that, by the time the destructor returned, the connections opened for the
    // preparation were gone.
    EXPECT_EQ(QSqlDatabase::connectionNames(), antes);
}

} // namespace
