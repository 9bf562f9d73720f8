/*
 * Computes the derived values of a product row with small functions over plain numbers, and fills
 * the row from them in order of dependency. The search-list values come first; the order-line
 * values build on them and on the total limited by stock, which feeds the financial discount, the
 * bonus discount and the term weight. Products and quotients that are not finite become 0, so one
 * bad rate does not spread into later sums.
 */
#include "order/CalculoPreco.h"

#include "order/Arredondamento.h"

#include <cmath>

namespace orvik {

namespace {

double FinitoOuZero(double valor) {
    return std::isfinite(valor) ? valor : 0;
}

} // namespace

double DESCONTO(double preco, double precoLiquido) {
    // Written as a negation so that a NaN price also ends here. A gross price of 80 and a net
    // price of 60 give 100 - 75 = 25.
    if (!(preco > precoLiquido))
        return 0;
    return FinitoOuZero(Arredonda2(100 - precoLiquido / preco * 100));
}

double TOTAL_LIQUIDO(std::optional<int> quantidade, double precoLiquido) {
    return quantidade ? FinitoOuZero(*quantidade * precoLiquido) : 0;
}

double VALOR_ST(const LinhaProduto& linha) {
    if (linha.PRODUTO_ID_ST.isEmpty())
        return 0;
    // With a price of 100, REDUTOR_INTERNO 10, IVA_INTERNO 40, ICMS_INTERNO 18 and
    // REDUTOR_INTERNO_ICMS 0, the base is 90, raised to 126 and taxed at 22.68; less the 18 of own
    // tax, the result is 4.68. A negative difference is kept.
    const double p = linha.PRECO_LIQUIDO;
    const double base = p - linha.REDUTOR_INTERNO * p / 100;
    const double impostoBaseSt = (base + base * linha.IVA_INTERNO / 100) * linha.ICMS_INTERNO / 100;
    const double impostoProprio = (p - linha.REDUTOR_INTERNO_ICMS * p / 100) * linha.ICMS_INTERNO / 100;
    return FinitoOuZero(Arredonda2(impostoBaseSt - impostoProprio));
}

double TOTAL_ST(std::optional<int> quantidade, double valorSt) {
    return quantidade ? FinitoOuZero(*quantidade * valorSt) : 0;
}

double PRAZO_VIEW(double prazo, double prazoTabela, double prazoMedioMaximo) {
    // With no own term, a table term of 45 and a maximum of 30, the result is 30.
    double resultado = prazo > 0 ? prazo : prazoTabela;
    if (resultado <= 0 || resultado > prazoMedioMaximo)
        resultado = prazoMedioMaximo;
    return resultado > 0 ? resultado : 1;
}

double TOTAL_LIQ_ESTOQUE(std::optional<int> quantidade, std::optional<double> estoque, double precoLiquido) {
    if (!estoque || !(*estoque >= 1))
        return 0;
    // Ten units at 2.50 with a stock of 4 count as 10.00, not 25.00. A fractional stock is not
    // rounded down.
    if (quantidade && *quantidade > *estoque)
        return FinitoOuZero(*estoque * precoLiquido);
    return TOTAL_LIQUIDO(quantidade, precoLiquido);
}

double DESCONTO_FIN(double desconto3, double totalLiqEstoque) {
    return FinitoOuZero(Arredonda2(desconto3 * totalLiqEstoque / 100));
}

double PercentualBonus(bool linhaDeCombo, double precoMinimo, double precoLiquido, double descontoAdicional) {
    if (linhaDeCombo || !(precoMinimo < precoLiquido))
        return 0;
    const double precoComBonus = precoLiquido - descontoAdicional * precoLiquido / 100;
    // With a net price of 100 and a minimum of 95, a bonus of 3 leaves 97 and is granted whole; a
    // bonus of 10 would leave 90, so it is cut to 5, which lands on the minimum.
    const double percentual =
        precoComBonus >= precoMinimo ? descontoAdicional : Arredonda2(100 - precoMinimo / precoLiquido * 100);
    return FinitoOuZero(Arredonda4(percentual));
}

double DESCONTO_ADICIONAL_TOTAL(double totalLiqEstoque, double percentualBonus) {
    return FinitoOuZero(Arredonda2(totalLiqEstoque * percentualBonus / 100));
}

double CALCULO_PRAZO(double prazoView, double totalLiqEstoque) {
    return FinitoOuZero(prazoView * totalLiqEstoque);
}

void CalculaLinhaPesquisa(LinhaProduto& linha, double prazoMedioMaximo) {
    linha.DESCONTO = DESCONTO(linha.PRECO, linha.PRECO_LIQUIDO);
    linha.TOTAL_LIQUIDO = TOTAL_LIQUIDO(linha.QUANTIDADE, linha.PRECO_LIQUIDO);
    linha.VALOR_ST = VALOR_ST(linha);
    linha.TOTAL_ST = TOTAL_ST(linha.QUANTIDADE, linha.VALOR_ST);
    linha.PRAZO_VIEW = PRAZO_VIEW(linha.PRAZO, linha.PRAZO_TABELA, prazoMedioMaximo);
}

void CalculaLinhaPedido(LinhaProduto& linha, double prazoMedioMaximo) {
    // Must run first, since CALCULO_PRAZO needs PRAZO_VIEW. Below, TOTAL_LIQ_ESTOQUE and
    // PercentualBonus must likewise be set before the values computed from them.
    CalculaLinhaPesquisa(linha, prazoMedioMaximo);
    linha.TOTAL_LIQ_ESTOQUE = TOTAL_LIQ_ESTOQUE(linha.QUANTIDADE, linha.ESTOQ, linha.PRECO_LIQUIDO);
    linha.DESCONTO_FIN = DESCONTO_FIN(linha.DESCONTO3, linha.TOTAL_LIQ_ESTOQUE);
    linha.PercentualBonus = PercentualBonus(!linha.TABELA_PROMOCIONAL_ID_COMBO.isEmpty(), linha.PRECO_MINIMO,
                                            linha.PRECO_LIQUIDO, linha.DESCONTO_ADICIONAL);
    linha.DESCONTO_ADICIONAL_TOTAL = DESCONTO_ADICIONAL_TOTAL(linha.TOTAL_LIQ_ESTOQUE, linha.PercentualBonus);
    linha.CALCULO_PRAZO = CALCULO_PRAZO(linha.PRAZO_VIEW, linha.TOTAL_LIQ_ESTOQUE);
}

} // namespace orvik
