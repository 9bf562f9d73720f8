/*
 * Checks the price arithmetic of a product row against fixed amounts: rounding, discounts, totals,
 * ST tax, payment term and bonus. The earlier tests take each formula alone; the last two run
 * CalculaLinhaPedido and CalculaLinhaPesquisa on the same row from LinhaDoPedido and show which
 * fields each one fills. Amounts are compared for exact equality, so a result has to be the very
 * double that the literal gives.
 */
#include "order/Arredondamento.h"
#include "order/CalculoPreco.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace orvik;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

// An exact half goes to the even digit, judged on the decimal as typed and not on the stored
// binary value: 0.125 gives 0.12 and 0.135 gives 0.14. 2.675 therefore goes up to 2.68 though it
// is stored below the half, while 2.6749 stays at 2.67.
TEST(Arredonda2, MetadeParaOParComoODecimalDigitado) {
    const struct {
        double valor;
        double esperado;
    } casos[] = {
        {0.125, 0.12},
        {0.135, 0.14},
        {2.675, 2.68}, // held just below 2.675
        {2.665, 2.66}, // held just above 2.665
        {1.005, 1.00},
        {1.015, 1.02},
        {0.005, 0.00},
        {9.995, 10.00},
        {2.6749, 2.67},
        {2.6751, 2.68},
        {-2.675, -2.68},
        {-0.125, -0.12},
        {0.1 + 0.2, 0.30},
        {1234567.135, 1234567.14},
        {12345678901.235, 12345678901.24},
        {999999.995, 1000000.00},
        {7, 7},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(Arredonda2(caso.valor), caso.esperado) << caso.valor;
}

// Plain equality cannot check two of these: -0.0 equals 0.0, so the sign bit is read, and NaN
// equals nothing, so isnan is asked.
TEST(Arredonda2, SemZeroNegativoEValoresForaDoAlcanceIntactos) {
    EXPECT_FALSE(std::signbit(Arredonda2(-0.001)));
    EXPECT_EQ(Arredonda2(1e15 + 0.125), 1e15 + 0.125);
    EXPECT_TRUE(std::isnan(Arredonda2(NaN)));
    EXPECT_TRUE(std::isinf(Arredonda2(std::numeric_limits<double>::infinity())));
}

// The digit before the final 5 decides: 12.34565 keeps its even 6, while 12.34575 raises its odd 7
// to 8.
TEST(Arredonda4, MetadeParaOPar) {
    EXPECT_EQ(Arredonda4(12.34565), 12.3456);
    EXPECT_EQ(Arredonda4(12.34575), 12.3458);
    EXPECT_EQ(Arredonda4(12.345649), 12.3456);
    EXPECT_EQ(Arredonda4(5), 5);
}

// The discount is a percentage of the full price: from 8.00 to 4.27 it is 3.73 / 8.00 = 46.625 %,
// shown as 46.62. A net price above the price, a zero price and NaN all give 0.
TEST(CalculoPreco, DescontoMostrado) {
    const struct {
        double preco;
        double precoLiquido;
        double esperado;
    } casos[] = {
        {10.00, 8.50, 15.00}, {10.00, 10.00, 0},    {10.00, 12.00, 0}, // never negative
        {3.00, 1.00, 66.67},  {40.00, 39.95, 0.12},                    // 0.125 computed a hair above the half
        {8.00, 4.27, 46.62},                                           // 46.625 computed a hair above
        {8.00, 4.61, 42.38},                                           // 42.375 computed a hair below
        {0, -1.00, 0},                                                 // cannot be computed
        {NaN, 5.00, 0},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(DESCONTO(caso.preco, caso.precoLiquido), caso.esperado)
            << caso.preco << " / " << caso.precoLiquido;
}

// The stock total prices the smaller of quantity and stock, at 5.00 a unit here: 10 wanted with 4
// in stock gives 20.00, 3 wanted with 4 in stock gives 15.00. Missing or negative stock serves
// nothing.
TEST(CalculoPreco, ParteQueOEstoqueAtende) {
    const struct {
        std::optional<int> quantidade;
        std::optional<double> estoque;
        double totalLiquido;
        double totalLiqEstoque;
    } casos[] = {
        {10, 4, 50.00, 20.00}, // stock serves 4 of 10
        {10, 0.5, 50.00, 0},   // less than one unit
        {10, std::nullopt, 50.00, 0}, {10, 0, 50.00, 0},    {10, -3, 50.00, 0},      {10, 1, 50.00, 5.00},
        {4, 4, 20.00, 20.00},         {3, 4, 15.00, 15.00}, {std::nullopt, 4, 0, 0},
    };
    for (const auto& caso : casos) {
        const auto descricao = ::testing::Message() << "quantidade " << caso.quantidade.value_or(-1)
                                                    << " estoque " << caso.estoque.value_or(-1);
        EXPECT_EQ(TOTAL_LIQUIDO(caso.quantidade, 5.00), caso.totalLiquido) << descricao;
        EXPECT_EQ(TOTAL_LIQ_ESTOQUE(caso.quantidade, caso.estoque, 5.00), caso.totalLiqEstoque) << descricao;
    }
}

// The tax is ICMS on the reduced base raised by the IVA, less ICMS on the net price with its own
// separate reduction. In the first row only the base drops to 90; the own part stays on the full
// 100. A NaN rate gives 0, as does an empty PRODUTO_ID_ST.
TEST(CalculoPreco, ValorSt) {
    const struct {
        const char* produtoIdSt;
        double precoLiquido, ivaInterno, redutorInterno, redutorInternoIcms, icmsInterno;
        double esperado;
    } casos[] = {
        // base 90; (90 + 36) x 18 % = 22.68; own 100 x 18 % = 18
        {"P1", 100.00, 40, 10, 0, 18, 4.68},
        // base 40; 60 x 12 % = 7.20; own 40 x 12 % = 4.80
        {"P1", 50.00, 50, 20, 20, 12, 2.40},
        // (12.34 + 4.112922) x 17 % = 2.79699674; own 2.0978; 0.69919674
        {"P1", 12.34, 33.33, 0, 0, 17, 0.70},
        {"", 100.00, 40, 10, 0, 18, 0}, // no ST row for the customer's state
        {"P1", 100.00, NaN, 10, 0, 18, 0},
    };
    for (const auto& caso : casos) {
        LinhaProduto linha;
        linha.PRODUTO_ID_ST = QString::fromLatin1(caso.produtoIdSt);
        linha.PRECO_LIQUIDO = caso.precoLiquido;
        linha.IVA_INTERNO = caso.ivaInterno;
        linha.REDUTOR_INTERNO = caso.redutorInterno;
        linha.REDUTOR_INTERNO_ICMS = caso.redutorInternoIcms;
        linha.ICMS_INTERNO = caso.icmsInterno;
        EXPECT_EQ(VALOR_ST(linha), caso.esperado) << caso.precoLiquido << " " << caso.ivaInterno;

        // The external rates do not enter the tax.
        linha.IVA_EXTERNO = 70;
        linha.REDUTOR_EXTERNO = 30;
        linha.REDUTOR_EXTERNO_ICMS = 30;
        linha.ICMS = 7;
        EXPECT_EQ(VALOR_ST(linha), caso.esperado) << caso.precoLiquido << " " << caso.ivaInterno;
    }
    // The unit tax times the quantity, 3 x 4.68; a missing quantity counts as zero.
    EXPECT_EQ(TOTAL_ST(3, 4.68), 14.04);
    EXPECT_EQ(TOTAL_ST(std::nullopt, 4.68), 0);
}

// The line's own term is used if above zero, then the table's, then the customer's maximum, and
// the result is capped at that maximum. The 1 appears only when the maximum is zero or negative;
// with a maximum of 45 a term of 0.5 stays 0.5.
TEST(CalculoPreco, PrazoMostrado) {
    const struct {
        double prazo, prazoTabela, prazoMedioMaximo;
        double esperado;
    } casos[] = {
        {30, 60, 45, 30}, {0, 28, 45, 28}, // the table's term when the source has none
        {-5, 20, 45, 20}, {0, 60, 45, 45}, // capped
        {50, 0, 45, 45},  {0, 0, 45, 45},  // the customer's maximum when nothing else
        {30, 60, 0, 1},                    // a customer without a maximum sees 1
        {0, 0, 0, 1},     {30, 0, -10, 1}, {0.5, 0, 45, 0.5},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(PRAZO_VIEW(caso.prazo, caso.prazoTabela, caso.prazoMedioMaximo), caso.esperado)
            << caso.prazo << " " << caso.prazoTabela << " " << caso.prazoMedioMaximo;
}

// The extra discount may not push the net price below the minimum: from 100.00 down to 95.00 only
// 5 of the 10 % fit. A discount that fits keeps four decimals, 12.3457, while a cut one is rounded
// to two, 4.445 to 4.44. Combo rows get none.
TEST(CalculoPreco, PercentualBonus) {
    const struct {
        bool linhaDeCombo;
        double precoMinimo, precoLiquido, descontoAdicional;
        double esperado;
    } casos[] = {
        {false, 95.00, 100.00, 10, 5.00},                                  // cut to reach the minimum exactly
        {false, 80.00, 100.00, 10, 10},    {false, 90.00, 100.00, 10, 10}, // lands on the minimum
        {true, 80.00, 100.00, 10, 0},      {false, 100.00, 100.00, 10, 0}, // minimum not below the net price
        {false, 120.00, 100.00, 10, 0},    {false, 0, 100.00, 12.34567, 12.3457},
        {false, 95.555, 100.00, 10, 4.44}, // 4.445 to 2 decimals
    };
    for (const auto& caso : casos)
        EXPECT_EQ(
            PercentualBonus(caso.linhaDeCombo, caso.precoMinimo, caso.precoLiquido, caso.descontoAdicional),
            caso.esperado)
            << caso.linhaDeCombo << " " << caso.precoMinimo << " " << caso.precoLiquido;
}

// Results are rounded to cents half to even: 3 % of 0.50 is 0.015 and becomes 0.02. NaN gives 0,
// so it does not spread into the totals.
TEST(CalculoPreco, DescontosDaLinhaEmDuasCasas) {
    EXPECT_EQ(DESCONTO_FIN(2.5, 300.00), 7.50);
    EXPECT_EQ(DESCONTO_FIN(3, 0.50), 0.02); // 0.015
    EXPECT_EQ(DESCONTO_FIN(1.5, 33.30), 0.50);
    EXPECT_EQ(DESCONTO_FIN(NaN, 33.30), 0);
    EXPECT_EQ(DESCONTO_ADICIONAL_TOTAL(20.00, 12.3457), 2.47);
    EXPECT_EQ(DESCONTO_ADICIONAL_TOTAL(NaN, 5), 0);
}

namespace {

// Two limits apply to this row at once: the stock of 3 covers only part of the quantity of 5, and
// the minimum of 95.00 leaves room for only half of the 10 % extra discount.
LinhaProduto LinhaDoPedido() {
    LinhaProduto linha;
    linha.PRECO = 120.00;
    linha.PRECO_LIQUIDO = 100.00;
    linha.PRECO_MINIMO = 95.00;
    linha.DESCONTO3 = 2.5;
    linha.DESCONTO_ADICIONAL = 10;
    linha.PRAZO = 28;
    linha.PRAZO_TABELA = 35;
    linha.QUANTIDADE = 5;
    linha.ESTOQ = 3;
    linha.PRODUTO_ID_ST = QStringLiteral("7891");
    linha.IVA_INTERNO = 40;
    linha.REDUTOR_INTERNO = 10;
    linha.ICMS_INTERNO = 18;
    return linha;
}

} // namespace

TEST(CalculoPreco, LinhaDoPedidoPreencheTudo) {
    LinhaProduto linha = LinhaDoPedido();
    CalculaLinhaPedido(linha, 45);
    EXPECT_EQ(linha.DESCONTO, 16.67);
    EXPECT_EQ(linha.TOTAL_LIQUIDO, 500.00);
    EXPECT_EQ(linha.VALOR_ST, 4.68);
    EXPECT_EQ(linha.TOTAL_ST, 23.40);
    EXPECT_EQ(linha.PRAZO_VIEW, 28);
    EXPECT_EQ(linha.TOTAL_LIQ_ESTOQUE, 300.00); // 3 of 5 in stock
    // The financial discount, the additional discount and CALCULO_PRAZO all rest on the 300.00
    // that stock covers, not on the 500.00 total: 2.5 % gives 7.50 and the 5 % bonus gives 15.00.
    // The stock total and the bonus must therefore be worked out before them.
    EXPECT_EQ(linha.DESCONTO_FIN, 7.50);
    EXPECT_EQ(linha.PercentualBonus, 5);
    EXPECT_EQ(linha.DESCONTO_ADICIONAL_TOTAL, 15.00);
    EXPECT_EQ(linha.CALCULO_PRAZO, 28 * 300.00);

    // The same row is calculated again, so the bonus of 5 and its 15.00 from the first run must be
    // overwritten with zeros, not left behind.
    linha.TABELA_PROMOCIONAL_ID_COMBO = QStringLiteral("C1");
    CalculaLinhaPedido(linha, 45);
    EXPECT_EQ(linha.PercentualBonus, 0);
    EXPECT_EQ(linha.DESCONTO_ADICIONAL_TOTAL, 0);
}

TEST(CalculoPreco, LinhaDaPesquisaDeixaOsValoresDoPedido) {
    LinhaProduto linha = LinhaDoPedido();
    CalculaLinhaPesquisa(linha, 20);
    EXPECT_EQ(linha.DESCONTO, 16.67);
    EXPECT_EQ(linha.TOTAL_LIQUIDO, 500.00);
    EXPECT_EQ(linha.TOTAL_ST, 23.40);
    // The maximum passed here is 20, which caps the row's term of 28.
    EXPECT_EQ(linha.PRAZO_VIEW, 20);
    // These stay at zero although the row has stock, an extra discount and a term: the search
    // calculation does not fill the order's values.
    EXPECT_EQ(linha.TOTAL_LIQ_ESTOQUE, 0);
    EXPECT_EQ(linha.PercentualBonus, 0);
    EXPECT_EQ(linha.CALCULO_PRAZO, 0);
}
