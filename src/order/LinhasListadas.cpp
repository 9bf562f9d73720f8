/*
 * Builds the rows of both product lists from one SELECT over the memory tables. The caller takes
 * the query text, appends its conditions, prepares it and passes the command to the reading loop.
 * For each result the loop copies the master row at that IDX, lays the open order's values over it
 * and lets AplicaPrecedencia settle the price. Rows go out one at a time and nothing is kept
 * between calls.
 */
#include "order/LinhasListadas.h"

#include "order/BancoMemoria.h"
#include "order/ListaMestra.h"
#include "order/PrecedenciaPreco.h"

namespace orvik {

namespace {

// Columns are read by position, so a change in this SELECT must be repeated in Coluna. WHERE 1 = 1
// lets a caller append conditions starting with AND, or none.
constexpr const char* kConsultaLista = R"SQL(
SELECT M.IDX, Q.QUANTIDADE, Q.TABELA_PROMOCIONAL_ID, Q.DATA_HORA_ALTERACAO,
       T.PRECO_LIQUIDO_TABELA, T.PRECO_TABELA, T.PRECO_MINIMO_TABELA, T.DESCONTO3_TABELA, T.PRAZO_TABELA,
       P.IDX, P.TABELA_ID, P.PRECO_LIQUIDO_PROMO, P.PRECO_PROMO, P.PRECO_MINIMO_PROMO, P.DESCONTO3_PROMO,
       P.PRAZO_PROMO,
       C.IDX, C.TABELA_ID, C.PRECO_LIQUIDO_PROMO, C.PRECO_PROMO, C.PRECO_MINIMO_PROMO, C.DESCONTO3_PROMO,
       C.PRAZO_PROMO,
       EC.COMBO, EP.PROMOCAO
FROM PRODUTOS M
JOIN TABELA T ON T.IDX = M.IDX
LEFT JOIN PEDIDO_ABERTO Q ON Q.IDX = M.IDX
LEFT JOIN PROMOCAO P ON P.IDX = M.IDX
LEFT JOIN PROMOCAOCOMBO C ON C.IDX = M.IDX
LEFT JOIN EXISTE_PROMO_COMBO EC ON EC.IDX = M.IDX
LEFT JOIN EXISTE_PROMO EP ON EP.IDX = M.IDX
WHERE 1 = 1)SQL";

// Promotion and combo take seven columns each: cPromo is 9, so cCombo is 16 and cExisteCombo is
// 23.
enum Coluna {
    cIdx,
    cQuantidade,
    cComboPedido,
    cAlteracao,
    cTabLiquido,
    cTabPreco,
    cTabMinimo,
    cTabDesconto3,
    cTabPrazo,
    cPromo,
    cCombo = cPromo + 7,
    cExisteCombo = cCombo + 7,
    cExistePromo
};

std::optional<FontePreco> Fonte(const ComandoMemoria& linha, int primeira) {
    // A null IDX means the LEFT JOIN found no such price for this product.
    if (linha.Nulo(primeira))
        return std::nullopt;
    return FontePreco{linha.Texto(primeira + 1), linha.Real(primeira + 2), linha.Real(primeira + 3),
                      linha.Real(primeira + 4),  linha.Real(primeira + 5), linha.Real(primeira + 6)};
}

} // namespace

QString ConsultaLinhasListadas() {
    return QString::fromLatin1(kConsultaLista);
}

void LeLinhasListadas(ComandoMemoria& consulta, const ListaMestra& mestra,
                      const std::function<void(qint64 idx, LinhaProduto&& linha)>& cada) {
    while (consulta.Proxima()) {
        const qint64 idx = consulta.Inteiro(cIdx);
        // IDX indexes this vector unchecked, so `mestra` must be the list that filled PRODUTOS.
        LinhaProduto linha = mestra.linhas[size_t(idx)];
        // Null leaves QUANTIDADE as in the master row, so a product outside the order does not get
        // quantity 0.
        if (!consulta.Nulo(cQuantidade))
            linha.QUANTIDADE = int(consulta.Inteiro(cQuantidade));
        linha.TABELA_PROMOCIONAL_ID_COMBO = consulta.Texto(cComboPedido);
        if (!consulta.Nulo(cAlteracao))
            linha.DATA_HORA_ALTERACAO = QDateTime::fromString(consulta.Texto(cAlteracao), Qt::ISODateWithMs);
        const FontePreco tabela{QString(),
                                consulta.Real(cTabLiquido),
                                consulta.Real(cTabPreco),
                                consulta.Real(cTabMinimo),
                                consulta.Real(cTabDesconto3),
                                consulta.Real(cTabPrazo)};
        AplicaPrecedencia(linha, Fonte(consulta, cCombo), Fonte(consulta, cPromo), tabela);
        linha.COMBO = !consulta.Nulo(cExisteCombo);
        linha.PROMOCAO = !consulta.Nulo(cExistePromo);
        cada(idx, std::move(linha));
    }
}

} // namespace orvik
