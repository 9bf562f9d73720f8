/*
 * Lists the products in stock whose stock record was updated in the last two days, with a single
 * query on the local database.
 */
#include "screens/ProdutosFalta.h"

#include "db/LeituraLocal.h"

namespace orvik {

std::vector<ProdutoFalta> ProdutosFalta(const QSqlDatabase& banco, const QDateTime& agora) {
    // The limit is inclusive and keeps the time of day. Grouping folds several stock rows of a
    // product into one, and the inner joins leave out products without a manufacturer row.
    LeituraLocal leitura(
        banco,
        QStringLiteral("select a.CODIGO_BARRA, a.PRODUTO_ID, a.NOME_PRODUTO, b.NOME_FABRICANTE "
                       "from ESTOQUE_NOVO c "
                       "join PRODUTOS a on a.PRODUTO_ID = c.PRODUTO_ID "
                       "join FABRICANTE b on b.FABRICANTE_ID = a.FABRICANTE_ID "
                       "where c.QUANTIDADE > 0 and c.DATA_HORA_ATUALIZACAO >= :desde "
                       "group by a.CODIGO_BARRA, a.PRODUTO_ID, a.NOME_PRODUTO, "
                       "b.NOME_FABRICANTE "
                       "order by b.NOME_FABRICANTE, a.NOME_PRODUTO"),
        {{QStringLiteral(":desde"), agora.addDays(-2)}},
        QStringLiteral("Erro ao carregar os produtos que estavam em falta"));
    std::vector<ProdutoFalta> produtos;
    // The values fill ProdutoFalta by position, so the select order and the field order must
    // change together.
    while (leitura.Proxima())
        produtos.push_back({leitura.Valor(0).toString(), leitura.Valor(1).toString(),
                            leitura.Valor(2).toString(), leitura.Valor(3).toString()});
    return produtos;
}

} // namespace orvik
