/*
 * Derives a row's stock class and text colour from its data alone, keeping no state. Both public
 * colour functions go through Cor and differ only in whether blue is allowed, so the order of its
 * tests settles every conflict.
 */
#include "order/AparenciaLinha.h"

namespace orvik {

namespace {

constexpr quint32 Roxo = 0x642164;
constexpr quint32 Verde = 0x009700;
constexpr quint32 Azul = 0x0000FF;
constexpr quint32 Preto = 0x000000;
constexpr quint32 VermelhoClaro = 0xFE7272;

bool TemEstoque(const LinhaProduto& linha) {
    return linha.ESTOQ && *linha.ESTOQ > 0;
}

quint32 Cor(const LinhaProduto& linha, GradeProdutos grade, bool comAzul) {
    if (!linha.TABELA_PROMOCIONAL_ID_COMBO.isEmpty())
        return Roxo;
    // Quantity 3 with stock 0 is light red here, yet green in the search grid.
    if (grade == GradeProdutos::Pedido && !TemEstoque(linha))
        return VermelhoClaro;
    if (linha.QUANTIDADE && *linha.QUANTIDADE > 0)
        return Verde;
    if (!TemEstoque(linha))
        return VermelhoClaro;
    return comAzul && linha.PROMOCAO ? Azul : Preto;
}

} // namespace

SituacaoEstoque SituacaoDoEstoque(std::optional<double> estoque) {
    // The negated comparison also sends NaN to SemEstoque. 0.5 and 10 are low; 10.5 is in stock.
    if (!estoque || !(*estoque > 0))
        return SituacaoEstoque::SemEstoque;
    return *estoque <= 10 ? SituacaoEstoque::EstoqueBaixo : SituacaoEstoque::ComEstoque;
}

quint32 CorTextoLinha(const LinhaProduto& linha, GradeProdutos grade) {
    return Cor(linha, grade, grade == GradeProdutos::Pesquisa);
}

quint32 CorTextoNomeFocado(const LinhaProduto& linha, GradeProdutos grade) {
    return Cor(linha, grade, false);
}

} // namespace orvik
