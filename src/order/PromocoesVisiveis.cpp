/*
 * Builds the SQL conditions for promotions and, separately, the values bound to them. Both
 * functions test the same two settings in the same way, so an optional placeholder is in the text
 * exactly when its value is in the hash; a change to one needs the same change in the other.
 */
#include "order/PromocoesVisiveis.h"

#include "order/PesquisaProdutos.h"

namespace orvik {

QString CondicaoPromocoesVisiveis(const ContextoPesquisa& contexto) {
    // A promotion without any 'N' row is open to all customers except those with an 'S' row of
    // their own. One 'N' row for anybody makes it a closed list: if customer 5 alone has one, 5
    // sees the promotion and 7 does not.
    QString sql = QStringLiteral(
        "I.TIPO_PRECO = :tipo_preco AND ("
        "(NOT EXISTS (SELECT 1 FROM TABELA_PROMOCIONAL_CLIENTE X WHERE X.TABELA_ID = B.TABELA_ID "
        "AND X.BLOQUEADO = 'N') "
        "AND NOT EXISTS (SELECT 1 FROM TABELA_PROMOCIONAL_CLIENTE Y WHERE Y.TABELA_ID = B.TABELA_ID "
        "AND Y.CLIENTE_ID = :cliente AND Y.BLOQUEADO = 'S')) "
        "OR EXISTS (SELECT 1 FROM TABELA_PROMOCIONAL_CLIENTE Z WHERE Z.TABELA_ID = B.TABELA_ID "
        "AND Z.CLIENTE_ID = :cliente AND Z.BLOQUEADO = 'N'))");
    if (contexto.vinculo_prom_tabela == QLatin1String("S"))
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM TABELA_PROMOCIONAL_TABELA T "
                              "WHERE T.TABELA_PROMOCIONAL_ID = B.TABELA_ID AND T.TABELA_ID = :tabela)");
    if (contexto.vinculo_prom_tabela_tipo == QLatin1String("S"))
        sql += QStringLiteral(" AND B.CONDICAO_PGTO = :condicao");
    return sql;
}

void ParametrosPromocoesVisiveis(const ContextoPesquisa& contexto, QVariantHash& parametros) {
    // Inserted into the caller's hash: entries under other names stay, one under the same name is
    // replaced.
    parametros.insert(QStringLiteral(":tipo_preco"), contexto.cliente.TIPO_PRECO);
    parametros.insert(QStringLiteral(":cliente"), contexto.cliente.CLIENTE_ID);
    if (contexto.vinculo_prom_tabela == QLatin1String("S"))
        parametros.insert(QStringLiteral(":tabela"), contexto.tabela.TABELA_ID);
    if (contexto.vinculo_prom_tabela_tipo == QLatin1String("S"))
        parametros.insert(QStringLiteral(":condicao"), contexto.tabela.CONDICAO_PGTO);
}

} // namespace orvik
