/*
 * Checks which bonus discount tiers LeDescontosBonus reports as in force on a given day, with
 * their details and the list of disregarded items. A tier covers either all products or only its
 * own items, and in the second case it needs at least one item to count. ExisteFaixaBonusAtiva
 * must give the same answer, so one test asks both about the same rows.
 */
#include "rules/DescontosBonus.h"

#include "app/BancoAppTeste.h"
#include "order/FaixasBonus.h"

using namespace orvik;
using namespace orvik::testes;

namespace {

// The windows below end or start right around this day, and both limits belong to the window.
const QDate kHoje(2026, 5, 14);

class DescontosBonusTeste : public BancoAppTeste {
protected:
    void SetUp() override {
        BancoAppTeste::SetUp();
        Executa(QStringLiteral(
            "insert into fabricante (fabricante_id, nome_fabricante) values ('F1', 'LAB UM')"));
        Executa(QStringLiteral("insert into produtos (produto_id, nome_produto, fabricante_id) values "
                               "('P1', 'DIPIRONA 500MG', 'F1')"));
        Executa(QStringLiteral("insert into produtos (produto_id, nome_produto, fabricante_id) values "
                               "('P2', 'AMOXICILINA 500MG', 'F1')"));
    }
    void Faixa(int id, const char* todos, double desconto, const char* inicio, const char* final,
               double minimo = 500) const {
        Executa(
            QStringLiteral("insert into desc_adicional (desc_id, desconto, todos_requisitos, data_inicial, "
                           "data_final, pedido_minimo) values (%1, %2, '%3', '%4', '%5', %6)")
                .arg(id)
                .arg(desconto)
                .arg(QLatin1String(todos), QLatin1String(inicio), QLatin1String(final))
                .arg(minimo));
    }
    // A discount of 0 means the item has none of its own and takes the tier's.
    void ItemFaixa(int id, const char* tipo, const char* codigo, double desconto) const {
        Executa(QStringLiteral("insert into desc_adicional_item (desc_id, tipo, codigo_id, desconto) values "
                               "(%1, '%2', '%3', %4)")
                    .arg(id)
                    .arg(QLatin1String(tipo), QLatin1String(codigo))
                    .arg(desconto));
    }
};

TEST_F(DescontosBonusTeste, FaixasEmVigorComSeusDetalhes) {
    Faixa(1, "S", 7.5, "2026-05-01", "2026-05-31", 1000);
    // Starts and ends on kHoje, so it is in force for this one day only.
    Faixa(2, "N", 4, "2026-05-14", "2026-05-14");
    ItemFaixa(2, "PRO", "P1", 0); // shows the tier's 4
    ItemFaixa(2, "PRO", "P1", 0); // the same product twice is one row
    ItemFaixa(2, "FAB", "F1", 2.5);
    ItemFaixa(2, "PRO", "P2", 6);
    ItemFaixa(2, "PRO", "X9", 6);                 // names no product: left out
    Faixa(3, "N", 9, "2026-05-01", "2026-05-31"); // no items: not in force
    Faixa(4, "S", 5, "2026-05-01", "2026-05-13"); // ended yesterday
    Faixa(5, "S", 5, "2026-05-15", "2026-05-31"); // starts tomorrow
    // Only tier 1 is changed; tier 2 keeps the column's default and is expected to read "S" below.
    Executa(QStringLiteral("update desc_adicional set novo='N' where desc_id=1"));

    const DescontosBonus descontos = LeDescontosBonus(banco, kHoje);
    // Of the five tiers only 1 and 2 remain: 3 has no items, 4 is over and 5 has not begun.
    ASSERT_EQ(descontos.faixas.size(), 2u);
    const FaixaBonus& detalhada = descontos.faixas[0];
    EXPECT_EQ(detalhada.DESC_ID, 2);
    EXPECT_EQ(detalhada.descricao, QStringLiteral("Desconto nos detalhes (+)"));
    EXPECT_FALSE(detalhada.todosProdutos);
    // The 4 stored for this tier is not shown on the tier itself; it appears in the detail of P1,
    // whose own discount is 0.
    EXPECT_EQ(detalhada.DESCONTO, 0.0);
    EXPECT_EQ(detalhada.NOVO, QStringLiteral("S"));
    // Five item rows give three details: the repeated P1 becomes one and X9 is left out.
    ASSERT_EQ(detalhada.detalhes.size(), 3u);
    // Manufacturers come first here, then products by name, so P2 stands before P1.
    const std::vector<std::tuple<QString, QString, QString, double>> esperados{
        {QStringLiteral("Fabricante"), QStringLiteral("F1"), QStringLiteral("LAB UM"), 2.5},
        {QStringLiteral("Produto"), QStringLiteral("P2"), QStringLiteral("AMOXICILINA 500MG"), 6},
        {QStringLiteral("Produto"), QStringLiteral("P1"), QStringLiteral("DIPIRONA 500MG"), 4},
    };
    for (size_t i = 0; i < esperados.size(); ++i) {
        const DetalheFaixaBonus& d = detalhada.detalhes[i];
        EXPECT_EQ(std::tuple(d.tipo, d.CODIGO_ID, d.descricao, d.desconto), esperados[i]) << i;
    }

    const FaixaBonus& todos = descontos.faixas[1];
    EXPECT_EQ(todos.DESC_ID, 1);
    // The text uses a decimal comma and no trailing zero: 7.5 becomes "7,5%".
    EXPECT_EQ(todos.descricao, QStringLiteral("Desconto de até 7,5%"));
    EXPECT_TRUE(todos.todosProdutos);
    EXPECT_EQ(todos.DESCONTO, 7.5);
    EXPECT_EQ(todos.pedidoMinimo, 1000.0);
    EXPECT_EQ(todos.inicio, QDate(2026, 5, 1));
    EXPECT_EQ(todos.final, QDate(2026, 5, 31));
    EXPECT_EQ(todos.NOVO, QStringLiteral("N"));
    EXPECT_TRUE(todos.detalhes.empty());
}

// The window and the order form's bonus button agree on which tiers are in force.
TEST_F(DescontosBonusTeste, FaixaSemItensNaoListadaNemAtiva) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        bool listada;
    };
    // An item with a discount of 0 is enough to put an "N" tier in force, while an "S" tier needs
    // none. A tier that ends today still counts; one that ended yesterday doesn't.
    const std::vector<Caso> casos{
        {"N sem itens", [this] { Faixa(1, "N", 5, "2026-05-01", "2026-05-31"); }, false},
        {"N com item",
         [this] {
             Faixa(1, "N", 5, "2026-05-01", "2026-05-31");
             ItemFaixa(1, "FAB", "F1", 0);
         },
         true},
        {"S sem itens", [this] { Faixa(1, "S", 5, "2026-05-01", "2026-05-31"); }, true},
        {"terminou ontem", [this] { Faixa(1, "S", 5, "2026-04-01", "2026-05-13"); }, false},
        {"termina hoje", [this] { Faixa(1, "S", 5, "2026-04-01", "2026-05-14"); }, true},
    };
    for (const Caso& caso : casos) {
        // Each case inserts its tier with id 1, so the rows of the case before have to go first;
        // leftover items would also give the "N" tier without items an item.
        Executa(QStringLiteral("delete from desc_adicional_item"));
        Executa(QStringLiteral("delete from desc_adicional"));
        caso.prepara();
        EXPECT_EQ(LeDescontosBonus(banco, kHoje).faixas.size(), caso.listada ? 1u : 0u) << caso.nome;
        EXPECT_EQ(ExisteFaixaBonusAtiva(banco, kHoje), caso.listada) << caso.nome;
    }
}

TEST_F(DescontosBonusTeste, ItensDesconsiderados) {
    Executa(
        QStringLiteral("insert into desc_adicional_item_bloqueio (tipo, codigo_id) values ('PRO', 'P1')"));
    Executa(
        QStringLiteral("insert into desc_adicional_item_bloqueio (tipo, codigo_id) values ('FAB', 'F1')"));
    Executa(
        QStringLiteral("insert into desc_adicional_item_bloqueio (tipo, codigo_id) values ('PRO', 'P2')"));
    // P1 is a product, not a manufacturer, so this row finds no name under its type and is left
    // out: four rows give three entries.
    Executa(
        QStringLiteral("insert into desc_adicional_item_bloqueio (tipo, codigo_id) values ('FAB', 'P1')"));
    const DescontosBonus descontos = LeDescontosBonus(banco, kHoje);
    ASSERT_EQ(descontos.desconsiderados.size(), 3u);
    // Same order as a tier's details: the manufacturer first, then the products by name.
    EXPECT_EQ(descontos.desconsiderados[0].descricao, QStringLiteral("LAB UM"));
    EXPECT_EQ(descontos.desconsiderados[0].tipo, QStringLiteral("Fabricante"));
    EXPECT_EQ(descontos.desconsiderados[1].descricao, QStringLiteral("AMOXICILINA 500MG"));
    EXPECT_EQ(descontos.desconsiderados[2].CODIGO_ID, QStringLiteral("P1"));
    EXPECT_EQ(descontos.desconsiderados[2].tipo, QStringLiteral("Produto"));
}

} // namespace
