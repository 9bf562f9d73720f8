/*
 * Builds the list of promotions a customer can see, the priced items in them and the gifts that go
 * with them. LePromocoesCliente runs one joined query with a row per promotion item, filters the
 * rows in code, and takes from them both the distinct promotions and the items, each item priced
 * by CalculaItemPromocao. LeBrindesPromocoes is a separate read that needs only the customer's
 * price type. Items and gifts are flat lists, linked to their promotion by TABELA_ID.
 */
#include "rules/PromocoesCliente.h"

#include "db/LeituraLocal.h"
#include "order/Arredondamento.h"
#include "order/BloqueiosGerais.h"
#include "order/DescontoCascata.h"
#include "order/PesquisaProdutos.h"
#include "order/PromocoesVisiveis.h"
#include "rules/CalculoPromocao.h"

#include <algorithm>

namespace orvik {

namespace {

// Positions in the select list of ConsultaItens, which must keep the same order: a column added or
// moved there has to be added or moved here. Reading by position also tells apart the three
// columns named QUANTIDADE: the range minimum (cMinimo), the stock (cEstoque) and the ordered
// quantity (cQuantidade).
enum ColunaItem {
    cTabela,
    cNomeTabela,
    cCondicao,
    cInicio,
    cFim,
    cTipo,
    cRespeita,
    cProduto,
    cBarra,
    cNome,
    cFabricante,
    cDesconto1,
    cDesconto2,
    cMinimo,
    cMaximo,
    cPreco,
    cPrazo,
    cAlteracao,
    cEmbalagem,
    cMultiplo,
    cPrecoMinimo,
    cFerir,
    cLimite,
    cEstoque,
    cCombo,
    cImagem,
    cQuantidade,
    cFabricanteId,
    cFornecedorId,
    cGrupoId,
    cBrinde,
};

// The inner join on ESTOQUE leaves out products with no stock row, while a missing manufacturer
// only leaves its name empty. The visibility condition is appended right after "AND ", so it must
// be a complete condition and never empty. Sorting by the range quantity last lists the price
// ranges of one product from the smallest up.
QString ConsultaItens(const ContextoPesquisa& contexto) {
    return QStringLiteral(
               "SELECT B.TABELA_ID, B.NOME_TABELA, B.CONDICAO_PGTO, B.DATA_INICIAL, B.DATA_FINAL, B.TIPO, "
               "B.RESPEITA_PRECO_MIN_PRODUTO, I.PRODUTO_ID, P.CODIGO_BARRA, P.NOME_PRODUTO, "
               "F.NOME_FABRICANTE, "
               "I.DESCONTO1, I.DESCONTO2, I.QUANTIDADE, I.QUANTIDADE_MAXIMA, I.PRECO, I.PRAZO, "
               "P.DATA_HORA_ALTERACAO, P.EMBALAGEM_PADRAO, P.MULTIPLO_VENDA, I.PRECO_MINIMO, "
               "P.FERIR_PRECO_MINIMO, P.QUANTIDADE_LIMITE_VENDA, E.QUANTIDADE, P.TABELA_PROMOCIONAL_ID, "
               "P.IMAGEM, P.QUANTIDADE, P.FABRICANTE_ID, P.FORNECEDOR_ID, P.GRUPO_ID, "
               "CASE WHEN EXISTS (SELECT 1 FROM TABELA_PROMOCIONAL_ITEM_BRINDE G "
               "WHERE G.PRODUTO_REF_ID = I.PRODUTO_ID AND G.TIPO_PRECO = :tipo_preco) THEN 'S' ELSE 'N' END "
               "FROM TABELA_PROMOCIONAL_ITEM I JOIN TABELA_PROMOCIONAL B ON B.TABELA_ID = I.TABELA_ID "
               "JOIN PRODUTOS P ON P.PRODUTO_ID = I.PRODUTO_ID "
               "JOIN ESTOQUE E ON E.PRODUTO_ID = I.PRODUTO_ID "
               "LEFT JOIN FABRICANTE F ON F.FABRICANTE_ID = P.FABRICANTE_ID "
               "WHERE B.DATA_INICIAL <= :data_inicial AND B.DATA_FINAL >= :data_final "
               "AND NOT EXISTS (SELECT 1 FROM PRODUTOS_BLO_CLIENTE AA WHERE AA.PRODUTO_ID = I.PRODUTO_ID "
               "AND AA.CLIENTE_ID = :cliente) AND ") +
           CondicaoPromocoesVisiveis(contexto) +
           QStringLiteral(" ORDER BY B.TABELA_ID, P.NOME_PRODUTO, I.QUANTIDADE");
}

QString CondicaoPagamento(const QString& letra) {
    if (letra == QLatin1String("P"))
        return QStringLiteral("A Prazo");
    if (letra == QLatin1String("V"))
        return QStringLiteral("A Vista");
    // Any other letter, an empty one included, means both conditions.
    return QStringLiteral("Prazo/Vista");
}

PromocaoCliente Promocao(const LeituraLocal& c) {
    PromocaoCliente promocao;
    promocao.TABELA_ID = c.Valor(cTabela).toString();
    promocao.NOME_TABELA = c.Valor(cNomeTabela).toString();
    promocao.CONDICAO_PGTO_VALOR = c.Valor(cCondicao).toString();
    // The label is chosen from the trimmed letter, while CONDICAO_PGTO_VALOR keeps the value as
    // read.
    promocao.CONDICAO_PGTO = CondicaoPagamento(promocao.CONDICAO_PGTO_VALOR.trimmed());
    promocao.DATA_INICIAL = c.Valor(cInicio).toDate();
    promocao.DATA_FINAL = c.Valor(cFim).toDate();
    promocao.TIPO = c.Valor(cTipo).toString().trimmed();
    promocao.TIPO_DESCRICAO = promocao.Combo() ? QStringLiteral("Combo") : QStringLiteral("Normal");
    promocao.RESPEITA_PRECO_MIN_PRODUTO = c.Valor(cRespeita).toString();
    return promocao;
}

ItemPromocao Item(const LeituraLocal& c, const PromocaoCliente& promocao, const QString& ver_estoque) {
    ItemPromocao item;
    // A combo item starts at 0 whatever the product's own quantity is. In other promotions a null
    // quantity leaves the field without a value, which stays distinct from a stored 0.
    if (promocao.Combo())
        item.QUANTIDADE_PEDIR = 0;
    else if (!c.Valor(cQuantidade).isNull())
        item.QUANTIDADE_PEDIR = c.Valor(cQuantidade).toLongLong();
    item.PRODUTO_ID = c.Valor(cProduto).toString();
    item.CODIGO_BARRA = c.Valor(cBarra).toString();
    item.NOME_PRODUTO = c.Valor(cNome).toString();
    item.NOME_FABRICANTE = c.Valor(cFabricante).toString();
    item.DESCONTO =
        Arredonda2(DescontoCombinado(c.Valor(cDesconto1).toDouble(), c.Valor(cDesconto2).toDouble()));
    // The table id, minimum price rule and type are copied from the promotion, so an item can be
    // priced and checked without looking its promotion up.
    item.TABELA_ID = promocao.TABELA_ID;
    item.QUANTIDADE = c.Valor(cMinimo).toDouble();
    item.QUANTIDADE_MAXIMA = c.Valor(cMaximo).toDouble();
    item.PRECO = c.Valor(cPreco).toDouble();
    item.PRAZO = c.Valor(cPrazo).toDouble();
    item.DATA_HORA_ALTERACAO = c.Valor(cAlteracao).toDateTime();
    item.EMBALAGEM_PADRAO = c.Valor(cEmbalagem).toString();
    item.MULTIPLO_VENDA = c.Valor(cMultiplo).toDouble();
    item.PRECO_MINIMO = c.Valor(cPrecoMinimo).toDouble();
    item.RESPEITA_PRECO_MIN_PRODUTO = promocao.RESPEITA_PRECO_MIN_PRODUTO;
    item.FERIR_PRECO_MINIMO = c.Valor(cFerir).toString();
    item.QUANTIDADE_LIMITE_VENDA = c.Valor(cLimite).toDouble();
    item.BRINDE = c.Valor(cBrinde).toString().trimmed();
    item.TIPO = promocao.TIPO;
    item.ESTOQ = c.Valor(cEstoque).toDouble();
    // Marks a product whose own record names a promotional table; RecusaDigitacaoPromocao refuses
    // typing for items marked "S".
    item.BLOQUEADO =
        c.Valor(cCombo).toString().trimmed().isEmpty() ? QStringLiteral("N") : QStringLiteral("S");
    item.IMAGEM = c.Valor(cImagem).toString();
    // The number is shown only when ver_estoque is "S"; otherwise just whether there is any. A
    // stock of 37 reads "37" or "SIM". ESTOQ keeps the number in both cases for the stock checks.
    item.ESTOQUE = ver_estoque == QLatin1String("S") ? QString::number(item.ESTOQ, 'f', 0)
                   : item.ESTOQ > 0                  ? QStringLiteral("SIM")
                                                     : QStringLiteral("NAO");
    return item;
}

} // namespace

PromocoesLidas LePromocoesCliente(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                                  const QSet<QString>& combosIndisponiveis,
                                  const QString& RESPEITA_PRECO_MIN_PRODUTO) {
    // Loaded once for the customer, then consulted for each row in the loop.
    const BloqueiosGerais bloqueios = BloqueiosGerais::Carrega(banco, contexto.cliente);
    // Positive day differences narrow the period: with 2 and 3 on the 10th, a promotion must have
    // started by the 8th and run until at least the 13th. With both at 0 it only has to include
    // today.
    QVariantHash parametros{
        {QStringLiteral(":data_inicial"), contexto.hoje.addDays(-contexto.DIF_DATA_INICIAL_PROMO)},
        {QStringLiteral(":data_final"), contexto.hoje.addDays(contexto.DIF_DATA_FINAL_PROMO)}};
    // Adds to the two dates above the other values that the query text refers to, so it must run
    // before the query is opened.
    ParametrosPromocoesVisiveis(contexto, parametros);
    LeituraLocal c(banco, ConsultaItens(contexto), parametros,
                   QStringLiteral("Erro ao carregar as promoções"));
    PromocoesLidas lidas;
    QSet<QString> listadas;
    while (c.Proxima()) {
        const QString tabela = c.Valor(cTabela).toString();
        // Checked before the promotion is listed, so an unavailable combo contributes neither a
        // promotion nor items.
        if (combosIndisponiveis.contains(tabela))
            continue;
        // A blocked product is passed over before the promotion is listed, so a promotion whose
        // products are all blocked does not appear.
        if (!bloqueios.Liberado(c.Valor(cFabricanteId).toString(), c.Valor(cFornecedorId).toString(),
                                c.Valor(cGrupoId).toString(), c.Valor(cProduto).toString()))
            continue;
        const double estoque = c.Valor(cEstoque).toDouble();
        if (estoque <= 0)
            continue;
        const PromocaoCliente promocao = Promocao(c);
        // The set lists each promotion once, although it comes back on every one of its rows. This
        // happens before the range minimum is tested, so a promotion can be listed with no items:
        // with a stock of 10 and a single range starting at 10, the promotion stays and the item
        // is left out.
        if (!listadas.contains(tabela)) {
            listadas.insert(tabela);
            lidas.promocoes.push_back(promocao);
        }
        if (estoque <= c.Valor(cMinimo).toDouble())
            continue; // the stock must cover more than the range minimum
        ItemPromocao item = Item(c, promocao, contexto.ver_estoque);
        // The calculation reads the item, so all the other fields must be filled first; only the
        // net price and DESCONTO2 are set afterwards.
        const LiquidoPromocao liquido = CalculaItemPromocao(item, RESPEITA_PRECO_MIN_PRODUTO);
        item.PRECO_LIQUIDO = liquido.PRECO_LIQUIDO;
        item.DESCONTO2 = liquido.DESCONTO2;
        lidas.itens.push_back(std::move(item));
    }
    // Puts "Combo" before "Normal", then sorts by name. Being stable, the sort keeps promotions of
    // the same kind and name in the TABELA_ID order of the query. The items are not sorted again.
    std::stable_sort(lidas.promocoes.begin(), lidas.promocoes.end(),
                     [](const PromocaoCliente& a, const PromocaoCliente& b) {
                         return a.TIPO_DESCRICAO != b.TIPO_DESCRICAO ? a.TIPO_DESCRICAO < b.TIPO_DESCRICAO
                                                                     : a.NOME_TABELA < b.NOME_TABELA;
                     });
    return lidas;
}

// Reads the gifts for the customer's price type without filtering by date, stock or block, so the
// list may hold gifts of promotions that LePromocoesCliente left out. The left joins keep a gift
// whose product is not registered locally, with its name and barcode empty.
std::vector<BrindePromocao> LeBrindesPromocoes(const QSqlDatabase& banco, const ContextoPesquisa& contexto) {
    LeituraLocal c(
        banco,
        QStringLiteral(
            "SELECT P.CODIGO_BARRA, G.PRODUTO_REF_ID, G.PRODUTO_ID, P.NOME_PRODUTO, F.NOME_FABRICANTE, "
            "G.DESCONTO1, G.DESCONTO2, G.TABELA_ID, G.QUANTIDADE, G.PRECO, G.PRAZO, P.PRECO_MINIMO "
            "FROM TABELA_PROMOCIONAL_ITEM_BRINDE G LEFT JOIN PRODUTOS P ON P.PRODUTO_ID = G.PRODUTO_ID "
            "LEFT JOIN FABRICANTE F ON F.FABRICANTE_ID = P.FABRICANTE_ID "
            "WHERE G.TIPO_PRECO = :tipo_preco ORDER BY P.NOME_PRODUTO, G.QUANTIDADE"),
        {{QStringLiteral(":tipo_preco"), contexto.cliente.TIPO_PRECO}},
        QStringLiteral("Erro ao carregar os brindes das promoções"));
    std::vector<BrindePromocao> brindes;
    while (c.Proxima()) {
        // The numbers follow the select list above. PRODUTO_REF_ID is the product that brings the
        // gift, the one ConsultaItens looks for to mark an item with BRINDE, and PRODUTO_ID is the
        // gift itself.
        BrindePromocao brinde;
        brinde.CODIGO_BARRA = c.Valor(0).toString();
        brinde.PRODUTO_REF_ID = c.Valor(1).toString();
        brinde.PRODUTO_ID = c.Valor(2).toString();
        brinde.NOME_PRODUTO = c.Valor(3).toString();
        brinde.NOME_FABRICANTE = c.Valor(4).toString();
        brinde.DESCONTO = Arredonda2(DescontoCombinado(c.Valor(5).toDouble(), c.Valor(6).toDouble()));
        brinde.TABELA_ID = c.Valor(7).toString();
        brinde.QUANTIDADE = c.Valor(8).toDouble();
        brinde.PRECO = c.Valor(9).toDouble();
        brinde.PRAZO = c.Valor(10).toDouble();
        brinde.PRECO_MINIMO = c.Valor(11).toDouble();
        brindes.push_back(std::move(brinde));
    }
    return brindes;
}

} // namespace orvik
