/*
 * Builds the column lists of the two product grids from one shared set of visible columns followed
 * by hidden ones that differ per grid. The position in the list is the column number, which other
 * code asks for through Coluna instead of fixing it. Because the hidden columns come last, a
 * visible field has the same number in both grids.
 */
#include "order/ui/ConfiguracaoGrade.h"

namespace orvik {

namespace {

// The columns both grids show; the caption padding widens "Nome Produto" and "Fabricante" when the
// column widths are measured from the captions.
std::vector<ColunaProduto> ColunasVisiveis(const QString& tituloPmc) {
    using C = CampoProduto;
    // The order here is the order on screen. It gives the visible fields the numbers 0 to 15, with
    // QUANTIDADE at 14.
    return {
        {C::TRIBUTACAO, QStringLiteral("   "), {}},
        {C::CODIGO_BARRA, QStringLiteral("Código Barra"), {}},
        {C::NOME_PRODUTO, QStringLiteral("Nome Produto                    "), {}},
        {C::NOME_FABRICANTE, QStringLiteral("Fabricante            "), {}},
        {C::ICONE_ESTOQUE, QStringLiteral("Est."), QStringLiteral("Disponibilidade de estoque")},
        {C::ESTOQUE, QStringLiteral("Estoq."), {}},
        {C::PRAZO_VIEW, QStringLiteral("Prazo"), {}},
        {C::EMBALAGEM_PADRAO, QStringLiteral("Emb."), QStringLiteral("Caixa fechada / Embalagem padrão")},
        {C::PMC, tituloPmc, {}},
        {C::PRECO, QStringLiteral("Preço"), QStringLiteral("Preço Bruto")},
        {C::DESCONTO, QStringLiteral("% Desc."), {}},
        {C::VALOR_ST, QStringLiteral("Valor ST."), {}},
        {C::TOTAL_ST, QStringLiteral("Total ST."), {}},
        {C::PRECO_LIQUIDO, QStringLiteral("Preço Liq."), {}},
        {C::QUANTIDADE, QStringLiteral("Qtde."), {}},
        {C::TOTAL_LIQUIDO, QStringLiteral("Total Liq."), {}},
    };
}

// Appends columns marked oculta, with the given name as caption and no tooltip. It must run after
// the visible columns are in place, or their numbers would shift.
void AcrescentaOcultas(std::vector<ColunaProduto>& colunas,
                       std::initializer_list<std::pair<CampoProduto, const char*>> ocultas) {
    for (const auto& [campo, nome] : ocultas)
        colunas.push_back({campo, QLatin1String(nome), {}, true});
}

} // namespace

ConfiguracaoGrade ConfiguracaoGrade::Pesquisa() {
    ConfiguracaoGrade grade{false, ColunasVisiveis(QStringLiteral("P.M.C"))};
    using C = CampoProduto;
    AcrescentaOcultas(grade.colunas, {{C::PRODUTO_ID, "PRODUTO_ID"},
                                      {C::TABELA_PROMOCIONAL_ID_COMBO, "TABELA_PROMOCIONAL_ID_COMBO"},
                                      {C::COMBO, "COMBO"},
                                      {C::PROMOCAO, "PROMOCAO"},
                                      {C::IMG, "Img"}});
    return grade;
}

ConfiguracaoGrade ConfiguracaoGrade::Pedido() {
    ConfiguracaoGrade grade{true, ColunasVisiveis(QStringLiteral("P.M.C."))};
    using C = CampoProduto;
    // The first four feed the footer sums listed in CamposRodape, so they must stay in this grid
    // although they are not shown.
    AcrescentaOcultas(grade.colunas, {{C::TOTAL_LIQ_ESTOQUE, "TOTAL_LIQ_ESTOQUE"},
                                      {C::DESCONTO_FIN, "DESCONTO_FIN"},
                                      {C::DESCONTO_ADICIONAL_TOTAL, "DESCONTO_ADICIONAL_TOTAL"},
                                      {C::CALCULO_PRAZO, "CALCULO_PRAZO"},
                                      {C::DATA_HORA_ALTERACAO, "DATA_HORA_ALTERACAO"}});
    return grade;
}

int ConfiguracaoGrade::Coluna(CampoProduto campo) const {
    // The first match wins. COMBO gives 18 in the search grid, after 16 visible and two hidden
    // columns, and -1 in the order grid; callers must handle -1 before using it as an index.
    for (std::size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i].campo == campo)
            return static_cast<int>(i);
    return -1;
}

} // namespace orvik
