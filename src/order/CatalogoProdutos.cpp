/*
 * Reads the product catalogue and the ST rows of one state, and keeps both for reuse.
 * CatalogoAtual and StsDoEstado are the way in; each hands its loader to a static GuardaDados. The
 * catalogue loader first reads stock and categories into hashes, then joins the products to them
 * in memory and sorts the result by name. Rows are read by column position, so the column lists
 * and the code that reads them must change together.
 */
#include "order/CatalogoProdutos.h"

#include "db/LeituraFirebird.h"
#include "order/GuardaDados.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace orvik {

// The order must match ColunaProduto and the number of columns kNumeroColunasProdutoCatalogo.
const char* const kColunasProdutoCatalogo =
    "A.PRODUTO_ID, A.NOME_PRODUTO, A.CODIGO_BARRA, A.REFERENCIA, A.PRINCIPIO_ATIVO, A.FABRICANTE_ID, "
    "A.EMBALAGEM_PADRAO, A.PMC, A.GRUPO_ID, A.DESCONTO_BLOQUEADO, A.NOME_FABRICANTE, A.IMAGEM, A.TRIBUTACAO, "
    "A.BLOQUEADO, A.PROMOCIONAL_BLOQUEADO, A.MULTIPLO_VENDA, A.QUANTIDADE_LIMITE_VENDA, A.FORNECEDOR_ID, "
    "A.CATEGORIA_ID";

// Nine columns, as many as LinhaSt has places; LeSts copies them by position.
const char* const kColunasSt = "ST.PRODUTO_ID, ST.IVA_INTERNO, ST.REDUTOR_INTERNO, ST.REDUTOR_INTERNO_ICMS, "
                               "ST.IVA_EXTERNO, ST.REDUTOR_EXTERNO, ST.REDUTOR_EXTERNO_ICMS, ST.ICMS, "
                               "ST.ICMS_INTERNO";

namespace {

// Positions in kColunasProdutoCatalogo. A column inserted in only one of the two shifts every
// later field, and the compiler does not notice.
enum ColunaProduto {
    cProdutoId,
    cNome,
    cCodigoBarra,
    cReferencia,
    cPrincipio,
    cFabricanteId,
    cEmbalagem,
    cPmc,
    cGrupo,
    cDescontoBloqueado,
    cNomeFabricante,
    cImagem,
    cTributacao,
    cBloqueado,
    cPromocionalBloqueado,
    cMultiplo,
    cLimite,
    cFornecedor,
    cCategoria
};

const QString kProdutos = QStringLiteral("Erro ao carregar os produtos");

CatalogoProdutos LeCatalogo(const QSqlDatabase& banco) {
    // Held as QVariant, not as a number, so that a null quantity stays distinct from 0 and from a
    // product without a stock row.
    QHash<QString, QVariant> estoques;
    for (LeituraFirebird c(banco, QStringLiteral("SELECT PRODUTO_ID, QUANTIDADE FROM ESTOQUE"), {},
                           kProdutos);
         c.Proxima();)
        estoques.insert(c.Texto(0), c.Valor(1));
    QHash<QString, QString> categorias;
    for (LeituraFirebird c(banco, QStringLiteral("SELECT CATEGORIA_ID, NOME_CATEGORIA FROM CATEGORIA"), {},
                           kProdutos);
         c.Proxima();)
        categorias.insert(c.Texto(0), c.Texto(1));
    std::vector<ProdutoCatalogo> lidos;
    LeituraFirebird c(banco,
                      QStringLiteral("SELECT %1 FROM PRODUTOS A").arg(QLatin1String(kColunasProdutoCatalogo)),
                      {}, kProdutos);
    while (c.Proxima()) {
        const auto estoque = estoques.constFind(c.Texto(cProdutoId));
        const auto categoria = categorias.constFind(c.Texto(cCategoria));
        // Acts as an inner join: a product without a stock row or with an unknown category is left
        // out, while one whose stock quantity is null stays.
        if (estoque != estoques.cend() && categoria != categorias.cend())
            lidos.push_back(LeProdutoCatalogo(c, *estoque, *categoria));
    }
    // The positions are sorted, not the rows: moving whole rows cost as much as comparing the names.
    std::vector<size_t> ordem(lidos.size());
    std::iota(ordem.begin(), ordem.end(), size_t(0));
    // Stable, so equal names keep the order in which they were read. Names C, A, B at positions 0,
    // 1, 2 give the order 1, 2, 0. The comparison is by character code, so capitals come before
    // small letters.
    std::stable_sort(ordem.begin(), ordem.end(), [&lidos](size_t a, size_t b) {
        return lidos[a].linha.NOME_PRODUTO < lidos[b].linha.NOME_PRODUTO;
    });
    CatalogoProdutos catalogo;
    catalogo.produtos.reserve(lidos.size());
    // Each position occurs once in ordem, so each row is moved out once; lidos must not be read
    // afterwards.
    for (const size_t i : ordem)
        catalogo.produtos.push_back(std::move(lidos[i]));
    return catalogo;
}

StsEstado LeSts(const QSqlDatabase& banco, const QString& uf) {
    StsEstado sts;
    for (LeituraFirebird c(
             banco,
             QStringLiteral("SELECT %1 FROM PRODUTOS_ST ST WHERE ST.UF = :uf").arg(QLatin1String(kColunasSt)),
             {{QStringLiteral(":uf"), uf}}, kProdutos);
         c.Proxima();) {
        // Creates the entry on first sight; a second row for the same product would overwrite the
        // first.
        LinhaSt& st = sts[c.Texto(0)];
        for (int i = 0; i < int(st.size()); ++i)
            st[size_t(i)] = c.Valor(i);
    }
    return sts;
}

} // namespace

ProdutoCatalogo LeProdutoCatalogo(const LeituraFirebird& c, QVariant estoque, const QString& nomeCategoria) {
    const auto texto = [&c](int coluna) { return c.Texto(coluna); };
    const auto numero = [&c](int coluna) { return c.Numero(coluna); };
    ProdutoCatalogo p;
    LinhaProduto& l = p.linha;
    l.PRODUTO_ID = texto(cProdutoId);
    // The cut name is also the one LeCatalogo sorts by, so names that differ only after 100
    // characters count as equal.
    l.NOME_PRODUTO = texto(cNome).left(100);
    l.CODIGO_BARRA = texto(cCodigoBarra);
    l.REFERENCIA = texto(cReferencia);
    l.PRINCIPIO_ATIVO = texto(cPrincipio);
    l.FABRICANTE_ID = texto(cFabricanteId);
    l.EMBALAGEM_PADRAO = texto(cEmbalagem);
    l.PMC = numero(cPmc);
    l.GRUPO_ID = texto(cGrupo);
    l.DESCONTO_BLOQUEADO = numero(cDescontoBloqueado);
    l.NOME_FABRICANTE = texto(cNomeFabricante);
    l.IMAGEM = texto(cImagem);
    l.TRIBUTACAO = texto(cTributacao);
    l.BLOQUEADO = texto(cBloqueado);
    l.PROMOCIONAL_BLOQUEADO = texto(cPromocionalBloqueado);
    l.MULTIPLO_VENDA = numero(cMultiplo);
    l.QUANTIDADE_LIMITE_VENDA = numero(cLimite);
    l.NOME_CATEGORIA = nomeCategoria;
    // A null quantity leaves ESTOQ as it was, and p.estoque carries the null itself. The test has
    // to come before estoque is moved from below.
    if (!estoque.isNull())
        l.ESTOQ = estoque.toDouble();
    p.estoque = std::move(estoque);
    p.fornecedorId = texto(cFornecedor);
    return p;
}

// The static store outlives the call and is shared by all callers. The database name is part of
// the key, so another database does not get this one's products.
std::shared_ptr<const CatalogoProdutos> CatalogoAtual(const QSqlDatabase& banco) {
    static GuardaDados<CatalogoProdutos> guardado;
    return guardado.Obtem(banco.databaseName(), {}, [&banco] { return LeCatalogo(banco); });
}

// Here the state is the second part of the key, so customers of the same state share one set of
// rows.
std::shared_ptr<const StsEstado> StsDoEstado(const QSqlDatabase& banco, const QString& uf) {
    static GuardaDados<StsEstado> guardado;
    return guardado.Obtem(banco.databaseName(), uf, [&banco, &uf] { return LeSts(banco, uf); });
}

} // namespace orvik
