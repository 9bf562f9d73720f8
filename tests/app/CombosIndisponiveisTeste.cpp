/*
 * Checks which combos a customer cannot be served, given stock, item limits and blocking rules.
 * Each test builds its products, combos and rules through the fixture's helpers, then compares the
 * quoted, comma-separated list of ids that orvik::CombosDesc returns. The first test also checks
 * that the list is left in the shared Trabalho() state.
 */
#include "app/CombosIndisponiveis.h"
#include "app/ParametrosTrabalho.h"

#include "app/BancoAppTeste.h"

using namespace orvik;
using namespace orvik::testes;

namespace {

// Has the same name as the function under test, so the tests must call that one as
// orvik::CombosDesc.
class CombosDesc : public BancoAppTeste {
protected:
    // Adds a promotion with a single item, so each call needs a table id of its own. Type F makes
    // it a combo. A maximum of 0 sets no limit: C4 asks for 2 with maximum 0 and is still
    // servable.
    void Combo(const char* tabela, const char* tipo, const char* produto, int quantidade, int maxima) {
        Executa(QStringLiteral("insert into tabela_promocional (tabela_id, data_inicial, data_final, tipo) "
                               "values ('%1', '2026-01-01', '2026-12-31', '%2')")
                    .arg(QLatin1String(tabela), QLatin1String(tipo)));
        // Both texts are filled in by one arg call; each later call then takes the lowest place
        // left, so quantidade must come before maxima.
        Executa(QStringLiteral("insert into tabela_promocional_item (tabela_id, produto_id, quantidade, "
                               "quantidade_maxima, progressivo_id) values ('%1', '%2', %3, %4, '1')")
                    .arg(QLatin1String(tabela), QLatin1String(produto))
                    .arg(quantidade)
                    .arg(maxima));
    }
    void Produto(const char* produto, const char* fabricante, int estoque) {
        Executa(QStringLiteral("insert into produtos (produto_id, fabricante_id, fornecedor_id, grupo_id) "
                               "values ('%1', '%2', 'FO', 'GR')")
                    .arg(QLatin1String(produto), QLatin1String(fabricante)));
        Executa(QStringLiteral("insert into estoque (produto_id, quantidade) values ('%1', %2)")
                    .arg(QLatin1String(produto))
                    .arg(estoque));
    }
    // The first pair names what the rule covers, a maker or a product; the second names whom it
    // applies to, a state or a customer. N blocks and S allows.
    void Regra(const char* origemTipo, const char* origem, const char* tipo, const char* codigo,
               const char* autorizado) {
        Executa(QStringLiteral(
                    "insert into bloqueios_gerais (origem_tipo, origem_id, tipo, codigo_id, autorizado) "
                    "values ('%1', '%2', '%3', '%4', '%5')")
                    .arg(QLatin1String(origemTipo), QLatin1String(origem), QLatin1String(tipo),
                         QLatin1String(codigo), QLatin1String(autorizado)));
    }
};

TEST_F(CombosDesc, ListaOsCombosQueNaoPodemSerAtendidos) {
    Executa(
        QStringLiteral("insert into clientes (cliente_id, uf, cidade_id) values ('CLI1', 'SP', '3550308')"));
    Produto("P1", "F1", 0);   // out of stock
    Produto("P2", "F2", 100); // item over its maximum
    Produto("P3", "F3", 100); // blocked for the customer's state
    Produto("P4", "F4", 100); // blocked for the state but allowed for the customer: servable
    Combo("C1", "F", "P1", 1, 0);
    Combo("C2", "F", "P2", 5, 3);
    Combo("C3", "F", "P3", 1, 0);
    Combo("C4", "F", "P4", 2, 0);
    Combo("A1", "A", "P1", 1, 0); // not a combo
    Regra("FABRICANTE", "F3", "UF", "SP", "N");
    Regra("FABRICANTE", "F4", "UF", "SP", "N");
    // The permission for this product and customer outweighs the state's block on maker F4, which
    // keeps C4 off the list.
    Regra("PRODUTO", "P4", "CLIENTE", "CLI1", "S");
    Regra("FABRICANTE", "F4", "UF", "RJ", "N"); // another state: no effect

    EXPECT_EQ(orvik::CombosDesc(banco, QStringLiteral("CLI1")), QStringLiteral("'C1','C2','C3'"));
    EXPECT_EQ(Trabalho().CombosIndisponiveis, QStringLiteral("'C1','C2','C3'"));
}

TEST_F(CombosDesc, EstoqueAbaixoDaQuantidadeOuProdutoAusente) {
    Executa(QStringLiteral("insert into clientes (cliente_id, uf, cidade_id) values ('CLI1', 'SP', '1')"));
    Produto("P1", "F1", 2);
    Combo("C1", "F", "P1", 3, 0);    // needs 3, has 2
    Combo("C2", "F", "NOVO9", 1, 0); // product missing, no stock row
    // Stock 2 for quantity 2, and quantity 2 against maximum 2: both limits are inclusive.
    Combo("C3", "F", "P1", 2, 2);    // exactly enough
    EXPECT_EQ(orvik::CombosDesc(banco, QStringLiteral("CLI1")), QStringLiteral("'C1','C2'"));
}

TEST_F(CombosDesc, SemCombosIndisponiveisFicaVazio) {
    // Neither the customer nor a combo is inserted here; the answer is an empty text, with no
    // quotes or commas.
    EXPECT_EQ(orvik::CombosDesc(banco, QStringLiteral("NINGUEM")), QString());
}

} // namespace
