/*
 * Builds the list of combo ids a product row can open, either from the combo the row already
 * belongs to or from the promotion tables.
 */
#include "order/CombosAbrir.h"

#include "db/LeituraLocal.h"
#include "order/LinhaProduto.h"
#include "order/PesquisaProdutos.h"

namespace orvik {

QString CombosParaAbrir(const QSqlDatabase& banco, const LinhaProduto& linha,
                        const ContextoPesquisa& contexto, const QSet<QString>& combosIndisponiveis) {
    // The row's own combo is returned without checking its dates or combosIndisponiveis.
    if (!linha.TABELA_PROMOCIONAL_ID_COMBO.isEmpty())
        return linha.TABELA_PROMOCIONAL_ID_COMBO + QLatin1Char(',');
    // Both ends of the period count: with offsets of 0, a combo that starts and ends today is
    // found. EXISTS yields a combo once even when several of its items match.
    LeituraLocal consulta(
        banco,
        QStringLiteral("SELECT B.TABELA_ID FROM TABELA_PROMOCIONAL B WHERE B.TIPO = 'F' "
                       "AND B.DATA_INICIAL <= :data_inicial AND B.DATA_FINAL >= :data_final "
                       "AND EXISTS (SELECT 1 FROM TABELA_PROMOCIONAL_ITEM I WHERE I.TABELA_ID = B.TABELA_ID "
                       "AND I.PRODUTO_ID = :produto_id AND I.TIPO_PRECO = :tipo_preco) ORDER BY B.TABELA_ID"),
        {{QStringLiteral(":data_inicial"), contexto.hoje.addDays(contexto.DIF_DATA_INICIAL_PROMO)},
         {QStringLiteral(":data_final"), contexto.hoje.addDays(contexto.DIF_DATA_FINAL_PROMO)},
         {QStringLiteral(":produto_id"), linha.PRODUTO_ID},
         {QStringLiteral(":tipo_preco"), contexto.cliente.TIPO_PRECO}},
        QStringLiteral("Erro ao carregar os combos do produto"));
    // If 12, 15 and 20 are read and 15 is unavailable, the result is "12,20,"; it stays empty when
    // nothing is left.
    QString combos;
    while (consulta.Proxima()) {
        const QString id = consulta.Valor(0).toString();
        if (!combosIndisponiveis.contains(id))
            combos += id + QLatin1Char(',');
    }
    return combos;
}

} // namespace orvik
