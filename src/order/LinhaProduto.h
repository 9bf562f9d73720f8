#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace orvik {

// One row of the product search list or of the open order's lines: what the lists bring from the local
// data, with the winning price source already chosen, and the values derived from them per row.
struct LinhaProduto {
    QString PRODUTO_ID;
    QString NOME_PRODUTO;
    QString CODIGO_BARRA;
    QString REFERENCIA;
    QString PRINCIPIO_ATIVO;
    QString FABRICANTE_ID;
    QString EMBALAGEM_PADRAO;
    QString NOME_CATEGORIA;
    QString NOME_FABRICANTE;
    QString ESTOQUE; // the stock as shown: the number, or "SIM"/"NAO"
    QString GRUPO_ID;
    QString TRIBUTACAO;
    QString TABELA_PROMOCIONAL_ID_COMBO; // the combo through which the product is in the open order
    QString IMAGEM;
    QString BLOQUEADO;
    QString PROMOCIONAL_BLOQUEADO;
    double DESCONTO_BLOQUEADO = 0;

    std::optional<double> ESTOQ;
    double PMC = 0;
    double MULTIPLO_VENDA = 0;
    double QUANTIDADE_LIMITE_VENDA = 0;
    bool COMBO = false;            // the product is in a combo the customer can be served
    bool PROMOCAO = false;         // the product has a promotion cheaper than the table
    std::optional<int> QUANTIDADE; // in the open order

    double PRECO_LIQUIDO_TABELA = 0;
    double PRECO_TABELA = 0;
    double PRAZO_TABELA = 0;

    // The winning price source: combo, a cheaper promotion, or the table (TABELA_PROMOCIONAL_ID empty).
    QString TABELA_PROMOCIONAL_ID;
    double PRECO_LIQUIDO = 0;
    double PRECO = 0;
    double PRECO_MINIMO = 0;
    double DESCONTO3 = 0;
    double PRAZO = 0;

    QString PRODUTO_ID_ST; // empty when the product has no ST row for the customer's state
    double IVA_INTERNO = 0;
    double REDUTOR_INTERNO = 0;
    double REDUTOR_INTERNO_ICMS = 0;
    double ICMS_INTERNO = 0;
    double IVA_EXTERNO = 0;
    double REDUTOR_EXTERNO = 0;
    double REDUTOR_EXTERNO_ICMS = 0;
    double ICMS = 0;

    // Order lines only.
    QDateTime DATA_HORA_ALTERACAO;
    double DESCONTO_ADICIONAL = 0; // highest bonus percentage the order reaches for this product

    // Derived per row (both lists).
    double DESCONTO = 0;
    double TOTAL_LIQUIDO = 0;
    double VALOR_ST = 0;
    double TOTAL_ST = 0;
    double PRAZO_VIEW = 0;
    // Derived per row (order lines only).
    double TOTAL_LIQ_ESTOQUE = 0;
    double DESCONTO_FIN = 0;
    double PercentualBonus = 0;
    double DESCONTO_ADICIONAL_TOTAL = 0;
    double CALCULO_PRAZO = 0;
};

// Rows as handed to the grids: never changed once made, so a grid keeps showing what it was given while the
// lists behind it move on; a row that changes is a new object.
using LinhasProduto = std::vector<std::shared_ptr<const LinhaProduto>>;

inline LinhasProduto Compartilhadas(std::vector<LinhaProduto> linhas) {
    LinhasProduto compartilhadas;
    compartilhadas.reserve(linhas.size());
    for (LinhaProduto& linha : linhas)
        compartilhadas.push_back(std::make_shared<const LinhaProduto>(std::move(linha)));
    return compartilhadas;
}

// Rows of one's own, to be changed or kept apart from the grids.
inline std::vector<LinhaProduto> Copias(const LinhasProduto& linhas) {
    std::vector<LinhaProduto> copias;
    copias.reserve(linhas.size());
    for (const auto& linha : linhas)
        copias.push_back(*linha);
    return copias;
}

} // namespace orvik
