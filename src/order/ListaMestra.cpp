/*
 * Builds the customer's master list and mirrors its positions in the memory table PRODUTOS.
 * CarregaListaMestra loads the general blocks, then LeitorMestra reads the products either from
 * the local database with one joined query or from the shared catalogue, and passes each to a
 * callback that drops the blocked ones. Positions are numbered only after that filter, so they run
 * from 0 without gaps and mean the same product in `linhas`, `estoqueNovo`, `posicoes` and the
 * table.
 */
#include "order/ListaMestra.h"

#include "db/LeituraFirebird.h"
#include "order/BancoMemoria.h"
#include "order/BloqueiosGerais.h"
#include "order/CatalogoProdutos.h"
#include "order/PesquisaProdutos.h"

#include <QSet>

#include <algorithm>

namespace orvik {

namespace {

const QString kProdutos = QStringLiteral("Erro ao carregar os produtos");

// What the master list takes from the customer's tables beside PRODUTOS for one product.
struct Complemento {
    // True when the product's ESTOQUE_NOVO row was updated within the two days before `agora`.
    bool estoqueNovo = false;
    LinhaSt st;
};

// Completes a copy of the catalogue row, leaving the original untouched for other loads. With
// numeric stock, a null stock is shown as blank rather than 0; otherwise a missing ESTOQ counts as
// 0 and gives "NAO".
LinhaProduto LeProduto(const ProdutoCatalogo& produto, const Complemento& complemento, bool estoqueNumerico) {
    LinhaProduto l = produto.linha;
    if (estoqueNumerico)
        l.ESTOQUE = produto.estoque.isNull() ? QString() : QString::number(produto.estoque.toLongLong());
    else
        l.ESTOQUE = l.ESTOQ.value_or(0) > 0 ? QStringLiteral("SIM") : QStringLiteral("NAO");
    // The indexes follow the column order of kColunasSt, where ICMS (7) comes before ICMS_INTERNO
    // (8). Without an ST row the values are null, which leaves PRODUTO_ID_ST empty and the rates
    // at 0.
    const LinhaSt& st = complemento.st;
    l.PRODUTO_ID_ST = st[0].toString();
    l.IVA_INTERNO = st[1].toDouble();
    l.REDUTOR_INTERNO = st[2].toDouble();
    l.REDUTOR_INTERNO_ICMS = st[3].toDouble();
    l.IVA_EXTERNO = st[4].toDouble();
    l.REDUTOR_EXTERNO = st[5].toDouble();
    l.REDUTOR_EXTERNO_ICMS = st[6].toDouble();
    l.ICMS = st[7].toDouble();
    l.ICMS_INTERNO = st[8].toDouble();
    return l;
}

// The products the list may hold, each with its complement; `aceita` says whether a product goes in.
// For the whole catalogue each side table is read once and joined here, which is several times faster
// than the engine's row-by-row index lookups; the few products of the open order are joined by the engine.
// The customer-independent part of the catalogue comes already joined and in name order.
class LeitorMestra {
public:
    // Only references are kept, so the arguments must outlive the reader; CarregaListaMestra uses
    // it within a single expression.
    LeitorMestra(const QSqlDatabase& banco, const ContextoPesquisa& contexto, const QDateTime& agora,
                 const CargaListaMestra& carga)
        : banco_(banco), contexto_(contexto), agora_(agora), carga_(carga) {}

    // Both paths apply the customer's own blocks and deliver products in name order, so the
    // callback need not know which one ran.
    template <typename Aceita> void Le(const Aceita& aceita) {
        if (carga_.alcance.Restrito())
            LeDoPedido(aceita);
        else
            LeCatalogo(aceita);
    }

private:
    // The customer's blocks as an outer join: as NOT EXISTS the engine probed them for every product
    // before the quantity filter.
    template <typename Aceita> void LeDoPedido(const Aceita& aceita) {
        // The limit is an exact moment, not a calendar day: with `agora` at Wednesday 14:00,
        // updates from Monday 14:00 onward count as new.
        QVariantHash parametros{{QStringLiteral(":novo_desde"), agora_.addDays(-2)},
                                {QStringLiteral(":uf"), contexto_.cliente.UF},
                                {QStringLiteral(":cliente"), contexto_.cliente.CLIENTE_ID}};
        carga_.alcance.Parametros(parametros);
        // The tests on ST.UF and AA.CLIENTE_ID belong in the ON clauses. In the WHERE, the first
        // would drop products that have no ST row for the state, and the second could never hold
        // together with AA.PRODUTO_ID IS NULL, which keeps the products that are not blocked.
        LeituraFirebird c(
            banco_,
            QStringLiteral("SELECT %1, C.QUANTIDADE, E.NOME_CATEGORIA, "
                           "CASE WHEN EN.DATA_HORA_ATUALIZACAO >= :novo_desde THEN 1 ELSE 0 END, %2 "
                           "FROM PRODUTOS A JOIN ESTOQUE C ON C.PRODUTO_ID = A.PRODUTO_ID "
                           "JOIN CATEGORIA E ON E.CATEGORIA_ID = A.CATEGORIA_ID "
                           "LEFT JOIN ESTOQUE_NOVO EN ON EN.PRODUTO_ID = A.PRODUTO_ID "
                           "LEFT JOIN PRODUTOS_ST ST ON ST.PRODUTO_ID = A.PRODUTO_ID AND ST.UF = :uf "
                           "LEFT JOIN PRODUTOS_BLO_CLIENTE AA ON AA.PRODUTO_ID = A.PRODUTO_ID "
                           "AND AA.CLIENTE_ID = :cliente WHERE %3 AND AA.PRODUTO_ID IS NULL")
                .arg(QLatin1String(kColunasProdutoCatalogo), QLatin1String(kColunasSt),
                     carga_.alcance.Condicao(QStringLiteral("A"))),
            parametros, kProdutos);
        // The catalogue columns fill 0 to kDepois - 1. Then come the stock (+0), the category name
        // (+1), the new-stock flag (+2) and the ST columns from +3, so a column added to the
        // SELECT shifts these offsets.
        constexpr int kDepois = kNumeroColunasProdutoCatalogo;
        // Rows are collected first because the callback assigns positions in arrival order and the
        // sort needs all of them.
        std::vector<std::pair<ProdutoCatalogo, Complemento>> lidos;
        while (c.Proxima()) {
            Complemento complemento{c.Inteiro(kDepois + 2) == 1, {}};
            for (int i = 0; i < int(complemento.st.size()); ++i)
                complemento.st[size_t(i)] = c.Valor(kDepois + 3 + i);
            lidos.emplace_back(LeProdutoCatalogo(c, c.Valor(kDepois), c.Texto(kDepois + 1)), complemento);
        }
        // In name order, as the whole catalogue is.
        std::stable_sort(lidos.begin(), lidos.end(), [](const auto& a, const auto& b) {
            return a.first.linha.NOME_PRODUTO < b.first.linha.NOME_PRODUTO;
        });
        for (const auto& [produto, complemento] : lidos)
            aceita(produto, complemento);
    }

    template <typename Aceita> void LeCatalogo(const Aceita& aceita) {
        // Holding the shared pointer keeps the catalogue alive while the loop below refers to its
        // products.
        const std::shared_ptr<const CatalogoProdutos> catalogo = CatalogoAtual(banco_);
        QSet<QString> novos;
        for (LeituraFirebird c(banco_,
                               QStringLiteral("SELECT PRODUTO_ID FROM ESTOQUE_NOVO "
                                              "WHERE DATA_HORA_ATUALIZACAO >= :novo_desde"),
                               {{QStringLiteral(":novo_desde"), agora_.addDays(-2)}}, kProdutos);
             c.Proxima();)
            novos.insert(c.Texto(0));
        // Keyed by product for this customer's state, so the loop below needs no query per
        // product.
        const std::shared_ptr<const StsEstado> sts = StsDoEstado(banco_, contexto_.cliente.UF);
        QSet<QString> bloqueados;
        for (LeituraFirebird c(
                 banco_,
                 QStringLiteral("SELECT PRODUTO_ID FROM PRODUTOS_BLO_CLIENTE WHERE CLIENTE_ID = :cliente"),
                 {{QStringLiteral(":cliente"), contexto_.cliente.CLIENTE_ID}}, kProdutos);
             c.Proxima();)
            bloqueados.insert(c.Texto(0));
        QSet<QString> doBanner;
        // An empty promotion means no banner restriction, and the set then stays empty without
        // being consulted.
        const bool banner = !carga_.promocaoBanner.isEmpty();
        if (banner)
            for (LeituraFirebird c(banco_,
                                   QStringLiteral("SELECT PRODUTO_ID FROM TABELA_PROMOCIONAL_ITEM "
                                                  "WHERE TABELA_ID = :banner AND TIPO_PRECO = :tipo_preco"),
                                   {{QStringLiteral(":banner"), carga_.promocaoBanner},
                                    {QStringLiteral(":tipo_preco"), contexto_.cliente.TIPO_PRECO}},
                                   kProdutos);
                 c.Proxima();)
                doBanner.insert(c.Texto(0));

        for (const ProdutoCatalogo& produto : catalogo->produtos) {
            const QString& produtoId = produto.linha.PRODUTO_ID;
            if (bloqueados.contains(produtoId))
                continue;
            // Under a banner a product must be in the promotion at the customer's price type and
            // have stock above zero: null or 0 is dropped, 1 stays. Without a banner, products out
            // of stock remain in the list.
            if (banner && (!doBanner.contains(produtoId) || produto.estoque.isNull() ||
                           produto.estoque.toDouble() <= 0))
                continue;
            // A product missing from the state's map gets a default ST value, the counterpart of
            // the unmatched LEFT JOIN in LeDoPedido.
            aceita(produto, Complemento{novos.contains(produtoId), sts->value(produtoId)});
        }
    }

    const QSqlDatabase& banco_;
    const ContextoPesquisa& contexto_;
    const QDateTime& agora_;
    const CargaListaMestra& carga_;
};

} // namespace

// `produto` is the alias of the table the condition applies to, so "A" gives A.QUANTIDADE > 0 when
// no single product is set.
QString AlcanceLista::Condicao(const QString& produto) const {
    if (!apenasProduto.isEmpty())
        return produto + QStringLiteral(".PRODUTO_ID = :alcance_produto");
    return produto + QStringLiteral(".QUANTIDADE > 0");
}

// Tests the same field as Condicao, so the placeholder is bound exactly when the condition
// contains it.
void AlcanceLista::Parametros(QVariantHash& parametros) const {
    if (!apenasProduto.isEmpty())
        parametros.insert(QStringLiteral(":alcance_produto"), apenasProduto);
}

ListaMestra CarregaListaMestra(const QSqlDatabase& banco, const ContextoPesquisa& contexto, const QDateTime& agora,
                               const CargaListaMestra& carga, BancoMemoria& memoria) {
    const BloqueiosGerais bloqueios = BloqueiosGerais::Carrega(banco, contexto.cliente);
    const bool estoqueNumerico = contexto.ver_estoque == QLatin1String("S");
    ListaMestra mestra;
    LeitorMestra(banco, contexto, agora, carga)
        .Le([&](const ProdutoCatalogo& p, const Complemento& complemento) {
            const LinhaProduto& l = p.linha;
            if (bloqueios.Liberado(l.FABRICANTE_ID, p.fornecedorId, l.GRUPO_ID, l.PRODUTO_ID)) {
                // Both vectors grow together, after the block check, so one index serves both.
                mestra.linhas.push_back(LeProduto(p, complemento, estoqueNumerico));
                mestra.estoqueNovo.push_back(complemento.estoqueNovo);
            }
        });
    // There is no IF NOT EXISTS, so `memoria` must not hold a PRODUTOS table yet.
    memoria.Executa("CREATE TABLE PRODUTOS (IDX INTEGER PRIMARY KEY)");
    ComandoMemoria insere = memoria.Prepara(QStringLiteral("INSERT INTO PRODUTOS VALUES (?)"));
    mestra.posicoes.reserve(qsizetype(mestra.linhas.size()));
    // One transaction covers all the inserts, which spares a commit per product.
    TransacaoMemoria transacao(memoria);
    // The third accepted product gets 2 as its index in `linhas`, its IDX in the table and its
    // entry in `posicoes`. Rows read from the memory tables find their product through this
    // number, so `linhas` must not be reordered afterwards.
    for (qsizetype idx = 0; idx < qsizetype(mestra.linhas.size()); ++idx) {
        insere.Reinicia();
        insere.Liga(1, qint64(idx));
        insere.Proxima();
        mestra.posicoes.insert(mestra.linhas[size_t(idx)].PRODUTO_ID, idx);
    }
    transacao.Confirma();
    return mestra;
}

} // namespace orvik
