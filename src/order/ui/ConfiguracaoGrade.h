#pragma once

#include <QString>

#include <array>
#include <vector>

namespace orvik {

// The fields a product grid can show, one per column.
enum class CampoProduto {
    TRIBUTACAO,
    CODIGO_BARRA,
    NOME_PRODUTO,
    NOME_FABRICANTE,
    ICONE_ESTOQUE,
    ESTOQUE,
    PRAZO_VIEW,
    EMBALAGEM_PADRAO,
    PMC,
    PRECO,
    DESCONTO,
    VALOR_ST,
    TOTAL_ST,
    PRECO_LIQUIDO,
    QUANTIDADE,
    TOTAL_LIQUIDO,
    PRODUTO_ID,
    TABELA_PROMOCIONAL_ID_COMBO,
    COMBO,
    PROMOCAO,
    TOTAL_LIQ_ESTOQUE,
    DESCONTO_FIN,
    DESCONTO_ADICIONAL_TOTAL,
    CALCULO_PRAZO,
    DATA_HORA_ALTERACAO,
    IMG, // the picture drop-down
};

struct ColunaProduto {
    CampoProduto campo;
    QString titulo;
    QString dica;
    bool oculta = false; // never shown
};

// The columns of the search grid or of the order grid, left to right.
struct ConfiguracaoGrade {
    bool pedido = false;
    std::vector<ColunaProduto> colunas;

    static ConfiguracaoGrade Pesquisa();
    static ConfiguracaoGrade Pedido();

    int Coluna(CampoProduto campo) const; // -1 when the grid has no such column
};

// The order grid's footer sums, in the order the totals read them.
inline constexpr std::array<CampoProduto, 6> CamposRodape = {
    CampoProduto::TOTAL_LIQUIDO,     CampoProduto::TOTAL_ST,     CampoProduto::CALCULO_PRAZO,
    CampoProduto::TOTAL_LIQ_ESTOQUE, CampoProduto::DESCONTO_FIN, CampoProduto::DESCONTO_ADICIONAL_TOTAL,
};

} // namespace orvik
