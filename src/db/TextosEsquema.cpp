/*
 * Supplies the SQL for the boolean domain and the two promotional views as ready statements. The
 * views are assembled from line fragments by juntaLinhas, and both work out a combined discount
 * from successive percentages. CREATE OR ALTER lets the view statements run again on a database
 * that already has the views, whereas the domain's plain CREATE fails if the domain exists.
 */
#include "db/TextosEsquema.h"

#include <QStringList>

namespace orvik::TextosEsquema {

namespace {

// One fragment per line of the statement.
QString juntaLinhas(const QStringList& linhas) {
    // The line break also separates the last word of a fragment from the first of the next, so a
    // fragment needs no closing blank.
    return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

QString CriaDominioBooleano() {
    return QStringLiteral(
        "CREATE DOMAIN T_BOOLEAN_INT AS Smallint  DEFAULT 0 NOT NULL CHECK (VALUE IN (0,1))");
}

// clang-format off
// The views keep their lines as written, blanks included.
QString VisaoTabelaPromocional() {
    // The second discount applies to what the first leaves: with 20 and 10, 100 falls to 80, then
    // to 72, and the result is 28, not 30. Both desconto and desconto_com carry it, while
    // desconto3 is passed on separately. An item appears once per customer of its table, and the
    // left join repeats it for each matching gift; without a gift it stays, with brinde 'N'.
    return juntaLinhas({
        QStringLiteral("  CREATE OR ALTER VIEW VW_TABELA_PROMOCIONAL AS "),
        QStringLiteral("  select "),
        QStringLiteral("  B.CLIENTE_ID, "),
        QStringLiteral("  a.produto_id, A.QTD_MAX_BLOQUEADA,CASE WHEN A.PRECO_MINIMO IS NULL THEN 0 ELSE A.PRECO_MINIMO END AS PRECO_MINIMO, E.FERIR_PRECO_MINIMO, "),
        QStringLiteral("  cast(((100-((100*a.DESCONTO1)/100))-(((100-((100*a.DESCONTO1)/100))*a.desconto2)/100)-100)*-1 as numeric(15,2)) as desconto_com,"),
        QStringLiteral("  cast(((100-((100*a.DESCONTO1)/100))-(((100-((100*a.DESCONTO1)/100))*a.desconto2)/100)-100)*-1 as numeric(15,2)) as desconto, "),
        QStringLiteral("  a.desconto3,a.TABELA_ID, a.quantidade,a.quantidade_maxima, a.preco, a.prazo,c.condicao_pgto,    "),
        QStringLiteral("  case when d.produto_id is null then 'N' else 'S' end as brinde,"),
        QStringLiteral("  C.TIPO,C.DATA_INICIAL,C.DATA_FINAL  from  "),
        QStringLiteral("  tabela_promocional_item a left join TABELA_PROMOCIONAL_ITEM_BRINDE d on(a.TABELA_ID=d.TABELA_ID and a.PRODUTO_ID=d.PRODUTO_REF_ID),"),
        QStringLiteral("  tabela_promocional_cliente b, produtos e,"),
        QStringLiteral("  TABELA_PROMOCIONAL C "),
        QStringLiteral("  where "),
        QStringLiteral("  a.produto_id=e.produto_id and "),
        QStringLiteral("  A.TABELA_ID=C.TABELA_ID AND "),
        QStringLiteral("  B.TABELA_ID=C.TABELA_ID AND  "),
        QStringLiteral("  a.tabela_id=b.tabela_id  "),
    });
}

QString VisaoTabelaPromocionalBrinde() {
    // There are no aggregates, so GROUP BY serves to merge equal rows. Firebird then accepts only
    // grouped expressions in the select list and in ORDER BY, so a change to one of them must be
    // made in all places. The longer expression adds the third discount for grouping and sorting
    // only: 20, 10 and 25 leave 72 - 18 = 54, a discount of 46.
    return juntaLinhas({
        QStringLiteral(" CREATE OR ALTER VIEW  VW_TABELA_PROMOCIONAL_BRINDE AS "),
        QStringLiteral("  select A.PRODUTO_REF_ID, a.produto_id,B.NOME_PRODUTO, CASE WHEN C.RESPEITA_PRECO_MIN_PRODUTO='S' THEN B.PRECO_MINIMO ELSE 0 END AS PRECO_MINIMO, "),
        QStringLiteral("  cast(((100-((100*a.DESCONTO1)/100))-(((100-((100*a.DESCONTO1)/100))*a.desconto2)/100)-100)*-1 as numeric(15,2))  as desconto, "),
        QStringLiteral("  cast(((100-((100*a.DESCONTO1)/100))-(((100-((100*a.DESCONTO1)/100))*a.desconto2)/100)-100)*-1 as numeric(15,2))  as desconto_com,"),
        QStringLiteral("  a.desconto3, a.TABELA_ID, a.quantidade, a.preco, a.prazo  from   tabela_promocional_item_BRINDE a, PRODUTOS B,TABELA_PROMOCIONAL C "),
        QStringLiteral("  WHERE A.PRODUTO_ID=B.PRODUTO_ID AND A.TABELA_ID=C.TABELA_ID"),
        QStringLiteral("  GROUP by A.PRODUTO_REF_ID,a.produto_id, B.NOME_PRODUTO, CASE WHEN C.RESPEITA_PRECO_MIN_PRODUTO='S' THEN B.PRECO_MINIMO ELSE 0 END,a.quantidade, a.TABELA_ID, a.quantidade, a.preco, a.prazo, "),
        QStringLiteral("  cast((((((100-((100*a.DESCONTO1)/100))-(((100-((100*a.DESCONTO1)/100))*a.desconto2)/100))) - "),
        QStringLiteral("  ((((100-((100*a.DESCONTO1)/100))-(((100-((100*a.DESCONTO1)/100))*a.desconto2)/100)))*a.desconto3)/100)-100)*-1 as numeric(15,2)),"),
        QStringLiteral("  cast(((100-((100*a.DESCONTO1)/100))-(((100-((100*a.DESCONTO1)/100))*a.desconto2)/100)-100)*-1 as numeric(15,2)) ,a.desconto3 "),
        QStringLiteral("  ORDER BY "),
        QStringLiteral("  a.produto_id,a.quantidade, "),
        QStringLiteral("  cast((((((100-((100*a.DESCONTO1)/100))-(((100-((100*a.DESCONTO1)/100))*a.desconto2)/100))) - "),
        QStringLiteral("  ((((100-((100*a.DESCONTO1)/100))-(((100-((100*a.DESCONTO1)/100))*a.desconto2)/100)))*a.desconto3)/100)-100)*-1 as numeric(15,2)) "),
    });
}

// clang-format on

} // namespace orvik::TextosEsquema
