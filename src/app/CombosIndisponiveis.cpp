/*
 * Finds the combos a customer cannot be served, with one query for the customer's state, city and
 * id and one for all combo items. The second statement has a fixed text with twelve parameters,
 * and the number n ties its parts together: join alias, parameter name and bound value all follow
 * from it. The result is stored in the shared working settings only after both queries have
 * succeeded, so a Falha leaves the earlier list in place.
 */
#include "app/CombosIndisponiveis.h"

#include "app/Falha.h"
#include "app/ParametrosTrabalho.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace orvik {

namespace {

struct Origem {
    const char* tipo;
    const char* colunaProduto;
};
// The order of the origins only numbers the joins, but that of Escopos must match the array
// escopos in CombosDesc, which is picked by n % 3.
constexpr Origem Origens[] = {
    {"FABRICANTE", "FABRICANTE_ID"},
    {"FORNECEDOR", "FORNECEDOR_ID"},
    {"GRUPO_PRODUTO", "GRUPO_ID"},
    {"PRODUTO", "PRODUTO_ID"},
};
constexpr const char* Escopos[] = {"UF", "CIDADE", "CLIENTE"};

// One statement over every combo item with the twelve lookups of the sales rules (origin by scope), each
// taking the highest AUTORIZADO per origin id. The text is fixed; the customer's values are parameters.
QString ComandoCombos() {
    QString juncoes;
    QStringList regras;
    int n = 0;
    for (const Origem& origem : Origens)
        for (const char* escopo : Escopos) {
            // With three scopes per origin, n is origin index * 3 + scope index: FORNECEDOR with
            // CIDADE is 1 * 3 + 1, so alias R4 and parameter :C4. GROUP BY leaves at most one row
            // per origin id, so the joins do not multiply the items.
            const QString apelido = QStringLiteral("R%1").arg(n);
            juncoes += QStringLiteral(
                           " LEFT JOIN (SELECT ORIGEM_ID, MAX(AUTORIZADO) AS AUTORIZADO FROM BLOQUEIOS_GERAIS"
                           " WHERE ORIGEM_TIPO='%1' AND TIPO='%2' AND CODIGO_ID=:C%3 GROUP BY ORIGEM_ID) %4"
                           " ON %4.ORIGEM_ID=P.%5")
                           .arg(QLatin1String(origem.tipo), QLatin1String(escopo))
                           .arg(n)
                           .arg(apelido, QLatin1String(origem.colunaProduto));
            regras << apelido + QStringLiteral(".AUTORIZADO");
            ++n;
        }
    QStringList autoriza;
    // COALESCE turns an absent rule into '', which keeps the comparison false instead of NULL; a
    // NULL inside the NOT below would hide a blocked item.
    for (const QString& regra : regras)
        autoriza << QStringLiteral("COALESCE(") + regra + QStringLiteral(",'')='S'");
    // A product without a stock row counts as quantity 0. The rules block an item only when at
    // least one of the twelve lookups has a value and none of them is 'S'; a single 'S' in any
    // scope releases it, and no rule at all means it is allowed.
    return QStringLiteral("SELECT DISTINCT I.TABELA_ID FROM TABELA_PROMOCIONAL_ITEM I"
                          " INNER JOIN TABELA_PROMOCIONAL T ON T.TABELA_ID=I.TABELA_ID AND T.TIPO='F'"
                          " LEFT JOIN PRODUTOS P ON P.PRODUTO_ID=I.PRODUTO_ID"
                          " LEFT JOIN ESTOQUE E ON E.PRODUTO_ID=I.PRODUTO_ID") +
           juncoes +
           QStringLiteral(" WHERE COALESCE(E.QUANTIDADE,0)<=0 OR COALESCE(E.QUANTIDADE,0)<I.QUANTIDADE"
                          " OR (I.QUANTIDADE_MAXIMA>0 AND I.QUANTIDADE>I.QUANTIDADE_MAXIMA)"
                          " OR P.PRODUTO_ID IS NULL"
                          " OR (COALESCE(") +
           regras.join(QLatin1Char(',')) + QStringLiteral(") IS NOT NULL AND NOT (") +
           autoriza.join(QStringLiteral(" OR ")) + QStringLiteral(")) ORDER BY I.TABELA_ID");
}

} // namespace

QString CombosDesc(const QSqlDatabase& banco, const QString& clienteId) {
    QString uf, cidade, cliente;
    {
        QSqlQuery consulta(banco);
        consulta.prepare(QStringLiteral("SELECT * FROM CLIENTES WHERE CLIENTE_ID=:CLIENTE_ID"));
        consulta.bindValue(QStringLiteral(":CLIENTE_ID"), clienteId);
        if (!consulta.exec())
            throw Falha(consulta.lastError().text());
        if (consulta.next()) {
            uf = consulta.value(QStringLiteral("UF")).toString();
            cidade = consulta.value(QStringLiteral("CIDADE_ID")).toString();
            cliente = consulta.value(QStringLiteral("CLIENTE_ID")).toString();
        }
    }
    // A customer who is not found leaves all three values empty; the stock and product checks
    // still apply.
    const QString escopos[] = {uf, cidade, cliente};
    QStringList ids;
    {
        QSqlQuery consulta(banco);
        consulta.setForwardOnly(true);
        if (!consulta.prepare(ComandoCombos()))
            throw Falha(consulta.lastError().text());
        // n % 3 gives the scope: n = 4 binds the city, n = 5 the customer id.
        for (int n = 0; n < 12; ++n)
            consulta.bindValue(QStringLiteral(":C%1").arg(n), escopos[n % 3]);
        if (!consulta.exec())
            throw Falha(consulta.lastError().text());
        // Quotes inside an id are doubled as SQL literals need: AB'C becomes 'AB''C'.
        while (consulta.next())
            ids << QLatin1Char('\'') +
                       consulta.value(0).toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                       QLatin1Char('\'');
    }
    Trabalho().CombosIndisponiveis = ids.join(QLatin1Char(','));
    return Trabalho().CombosIndisponiveis;
}

} // namespace orvik
