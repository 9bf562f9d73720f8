/*
 * Tests the arithmetic of promotional ranges without a database. FaixaAplicavel picks the range a
 * quantity falls in, while CalculaFaixaPesquisa and CalculaFaixaPedido fill in the net price and
 * the discount shown for the search and order grids. The last two share one case layout, and many
 * inputs are repeated so that the difference in rounding between the grids stands out.
 */
#include "order/FaixaPromocional.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orvik;

namespace {

// The discount defaults to 10 because the choice turns on quantity and net price; a few rows vary
// it to keep neighbouring ranges distinct.
FaixaPromocional Faixa(double quantidade, double quantidadeMaxima, double precoLiquido,
                       double desconto = 10) {
    FaixaPromocional faixa;
    faixa.PRODUTO_ID = QStringLiteral("7001");
    faixa.QUANTIDADE = quantidade;
    faixa.QUANTIDADE_MAXIMA = quantidadeMaxima;
    faixa.PRECO_LIQUIDO = precoLiquido;
    faixa.DESCONTO = desconto;
    return faixa;
}

} // namespace

// A range fits when the quantity lies between its minimum and maximum, both included, and a
// maximum of 0 or less has no upper end. Among those that fit, the lowest net price to the cent
// wins and the earlier one keeps a tie: 8.504 and 8.496 both read as 8.50, so index 0 stays. A net
// price of 50000.00 or more rules a range out.
TEST(FaixaAplicavel, Casos) {
    const struct {
        const char* descricao;
        double quantidade;
        std::vector<FaixaPromocional> faixas;
        // Index in faixas, with -1 when no range applies.
        int esperado;
    } casos[] = {
        {"a cheaper open range wins", 10, {Faixa(1, 10, 9.00), Faixa(10, 0, 8.50, 15)}, 1},
        {"equal prices: the earlier", 10, {Faixa(1, 10, 8.50), Faixa(5, 20, 8.50, 15)}, 0},
        {"below every minimum", 0, {Faixa(1, 10, 9.00)}, -1},
        {"above the maximum", 11, {Faixa(1, 10, 9.00)}, -1},
        {"a negative maximum is open", 1000, {Faixa(1, -1, 9.00)}, 0},
        {"the deepest reached range",
         20,
         {Faixa(1, 0, 9.00), Faixa(10, 0, 8.50, 15), Faixa(20, 0, 8.00, 20)},
         2},
        {"a range not yet reached",
         19,
         {Faixa(1, 0, 9.00), Faixa(10, 0, 8.50, 15), Faixa(20, 0, 8.00, 20)},
         1},
        {"50000.00 is never chosen", 5, {Faixa(1, 0, 50000.00)}, -1},
        {"nor above it", 5, {Faixa(1, 0, 50000.01)}, -1},
        {"just below it", 5, {Faixa(1, 0, 49999.99)}, 0},
        {"against the best to the cent", 5, {Faixa(1, 0, 8.504), Faixa(1, 0, 8.503)}, 0},
        // The later range is cheaper by less than a cent and reads as the earlier one: the list stays there.
        {"the first that reads alike", 5, {Faixa(1, 0, 8.504), Faixa(1, 0, 8.496)}, 0},
        // Ranges 1-10 and 11-0 of the same discount and price must not be taken for each other.
        {"parts of the identity apart", 11, {Faixa(1, 10, 9.00), Faixa(11, 0, 9.00)}, 1},
        {"no ranges", 5, {}, -1},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(FaixaAplicavel(caso.quantidade, caso.faixas), caso.esperado) << caso.descricao;
}

namespace {

// The two flags decide whether the minimum price acts as a floor: it does when ferirPrecoMinimo is
// N or respeitaPrecoMinProduto is S. Only S followed by N switches it off.
struct CasoFaixa {
    const char* descricao;
    double preco, preco1, desconto, precoMinimo;
    const char* ferirPrecoMinimo;
    const char* respeitaPrecoMinProduto;
    double precoLiquido, descontoReal;
};

FaixaPromocional FaixaDoCaso(const CasoFaixa& caso) {
    FaixaPromocional faixa;
    faixa.PRECO = caso.preco;
    faixa.PRECO1 = caso.preco1;
    faixa.DESCONTO = caso.desconto;
    faixa.PRECO_MINIMO = caso.precoMinimo;
    faixa.FERIR_PRECO_MINIMO = QString::fromLatin1(caso.ferirPrecoMinimo);
    return faixa;
}

} // namespace

TEST(CalculaFaixaPesquisa, PrecoLiquidoEDescontoReal) {
    const CasoFaixa casos[] = {
        {"net price to the cent, half to even", 10.00, 8.505, 14.95, 0, "S", "N", 8.50, 15},
        {"floor by the setting", 10.00, 8.00, 20, 9.004, "S", "S", 9.00, 10},
        {"floor by the product", 10.00, 8.00, 20, 9.004, "N", "N", 9.00, 10},
        {"no floor asked", 10.00, 8.00, 20, 9.004, "S", "N", 8.00, 20},
        {"minimum below the net price", 10.00, 8.00, 20, 7.00, "N", "S", 8.00, 20},
        {"minimum compared with the rounded net", 10.00, 8.996, 10.04, 8.998, "N", "S", 9.00, 10},
        {"surcharge shown as no discount", 10.00, 11.00, -10, 0, "S", "N", 11.00, 0},
        {"floor above the price", 10.00, 8.00, 20, 12.00, "N", "N", 12.00, 0},
        {"no price", 0, 0, 0, 0, "S", "N", 0, 0},
    };
    for (const auto& caso : casos) {
        FaixaPromocional faixa = FaixaDoCaso(caso);
        CalculaFaixaPesquisa(faixa, QString::fromLatin1(caso.respeitaPrecoMinProduto));
        // Net prices are compared exactly because rounding must land on the same double as the
        // literal; the discount comes from a division and gets a tolerance.
        EXPECT_EQ(faixa.PRECO_LIQUIDO, caso.precoLiquido) << caso.descricao;
        EXPECT_NEAR(faixa.DESCONTO_REAL, caso.descontoReal, 1e-9) << caso.descricao;
    }
}

// Nothing is rounded here, so 8.996 is below the minimum of 8.998 and is raised to it. The range's
// own discount is kept unless the floor applies; then it is recomputed, as in (10 - 9.004) / 10 =
// 9.96 %. With a price of 0 the floor still gives 1.00, but the discount stays 0.
TEST(CalculaFaixaPedido, PrecoSemArredondarEDescontoDaFaixa) {
    const CasoFaixa casos[] = {
        {"net price as it is, the range's discount", 10.00, 8.505, 14.95, 0, "S", "N", 8.505, 14.95},
        {"floor by the setting, discount from it", 10.00, 8.00, 20, 9.004, "S", "S", 9.004, 9.96},
        {"floor by the product", 10.00, 8.00, 20, 9.004, "N", "N", 9.004, 9.96},
        {"no floor asked", 10.00, 8.00, 20, 9.004, "S", "N", 8.00, 20},
        {"minimum compared with the unrounded net", 10.00, 8.996, 10.04, 8.998, "N", "S", 8.998, 10.02},
        {"negative discount shown as none", 10.00, 10.50, -5, 0, "S", "N", 10.50, 0},
        {"floor above the price", 10.00, 8.00, 20, 12.00, "N", "N", 12.00, 0},
        {"no price", 0, 0, 0, 1.00, "N", "N", 1.00, 0},
    };
    for (const auto& caso : casos) {
        FaixaPromocional faixa = FaixaDoCaso(caso);
        CalculaFaixaPedido(faixa, QString::fromLatin1(caso.respeitaPrecoMinProduto));
        EXPECT_EQ(faixa.PRECO_LIQUIDO, caso.precoLiquido) << caso.descricao;
        EXPECT_NEAR(faixa.DESCONTO_REAL, caso.descontoReal, 1e-9) << caso.descricao;
    }
}
