#include "order/ListaMestra.h"

#include "db/LeituraFirebird.h"
#include "order/BancoMemoria.h"
#include "order/BloqueiosGerais.h"
#include "order/PesquisaProdutos.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <numeric>

namespace orvik {

namespace {

constexpr const char* kColunasProduto =
    "A.PRODUTO_ID, A.NOME_PRODUTO, A.CODIGO_BARRA, A.REFERENCIA, A.PRINCIPIO_ATIVO, A.FABRICANTE_ID, "
    "A.EMBALAGEM_PADRAO, A.PMC, A.GRUPO_ID, A.DESCONTO_BLOQUEADO, A.NOME_FABRICANTE, A.IMAGEM, A.TRIBUTACAO, "
    "A.BLOQUEADO, A.PROMOCIONAL_BLOQUEADO, A.MULTIPLO_VENDA, A.QUANTIDADE_LIMITE_VENDA, A.FORNECEDOR_ID, "
    "A.CATEGORIA_ID";
enum ColunaProduto {
    cProdutoId, cNome, cCodigoBarra, cReferencia, cPrincipio, cFabricanteId, cEmbalagem, cPmc, cGrupo,
    cDescontoBloqueado, cNomeFabricante, cImagem, cTributacao, cBloqueado, cPromocionalBloqueado, cMultiplo,
    cLimite, cFornecedor, cCategoria, kColunasDeProduto
};

constexpr const char* kColunasSt = "ST.PRODUTO_ID, ST.IVA_INTERNO, ST.REDUTOR_INTERNO, ST.REDUTOR_INTERNO_ICMS, "
                                   "ST.IVA_EXTERNO, ST.REDUTOR_EXTERNO, ST.REDUTOR_EXTERNO_ICMS, ST.ICMS, "
                                   "ST.ICMS_INTERNO";
using LinhaSt = std::array<QVariant, 9>;

const QString kProdutos = QStringLiteral("Erro ao carregar os produtos");

// What the master list takes from the tables beside PRODUTOS for one product.
struct Complemento {
    QVariant estoque;
    QString nomeCategoria;
    bool estoqueNovo = false;
    LinhaSt st;
};

LinhaProduto LeProduto(const LeituraFirebird& c, const Complemento& complemento, bool estoqueNumerico) {
    const auto texto = [&c](int coluna) { return c.Texto(coluna); };
    const auto numero = [&c](int coluna) { return c.Numero(coluna); };
    LinhaProduto l;
    l.PRODUTO_ID = texto(cProdutoId);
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
    l.NOME_CATEGORIA = complemento.nomeCategoria;
    if (!complemento.estoque.isNull())
        l.ESTOQ = complemento.estoque.toDouble();
    if (estoqueNumerico)
        l.ESTOQUE = complemento.estoque.isNull() ? QString() : QString::number(complemento.estoque.toLongLong());
    else
        l.ESTOQUE = l.ESTOQ.value_or(0) > 0 ? QStringLiteral("SIM") : QStringLiteral("NAO");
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
class LeitorMestra {
public:
    LeitorMestra(const QSqlDatabase& banco, const ContextoPesquisa& contexto, const QDateTime& agora,
                 const CargaListaMestra& carga)
        : banco_(banco), contexto_(contexto), agora_(agora), carga_(carga) {}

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
        QVariantHash parametros{{QStringLiteral(":novo_desde"), agora_.addDays(-2)},
                                {QStringLiteral(":uf"), contexto_.cliente.UF},
                                {QStringLiteral(":cliente"), contexto_.cliente.CLIENTE_ID}};
        carga_.alcance.Parametros(parametros);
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
                .arg(QLatin1String(kColunasProduto), QLatin1String(kColunasSt),
                     carga_.alcance.Condicao(QStringLiteral("A"))),
            parametros, kProdutos);
        while (c.Proxima()) {
            Complemento complemento{c.Valor(kColunasDeProduto),
                                    c.Texto(kColunasDeProduto + 1),
                                    c.Inteiro(kColunasDeProduto + 2) == 1,
                                    {}};
            for (int i = 0; i < int(complemento.st.size()); ++i)
                complemento.st[size_t(i)] = c.Valor(kColunasDeProduto + 3 + i);
            aceita(c, complemento);
        }
    }

    template <typename Aceita> void LeCatalogo(const Aceita& aceita) {
        QHash<QString, QVariant> estoques;
        for (LeituraFirebird c(banco_, QStringLiteral("SELECT PRODUTO_ID, QUANTIDADE FROM ESTOQUE"), {},
                               kProdutos);
             c.Proxima();)
            estoques.insert(c.Texto(0), c.Valor(1));
        QHash<QString, QString> categorias;
        for (LeituraFirebird c(banco_, QStringLiteral("SELECT CATEGORIA_ID, NOME_CATEGORIA FROM CATEGORIA"),
                               {}, kProdutos);
             c.Proxima();)
            categorias.insert(c.Texto(0), c.Texto(1));
        QSet<QString> novos;
        for (LeituraFirebird c(banco_,
                               QStringLiteral("SELECT PRODUTO_ID FROM ESTOQUE_NOVO "
                                              "WHERE DATA_HORA_ATUALIZACAO >= :novo_desde"),
                               {{QStringLiteral(":novo_desde"), agora_.addDays(-2)}}, kProdutos);
             c.Proxima();)
            novos.insert(c.Texto(0));
        QHash<QString, LinhaSt> sts;
        for (LeituraFirebird c(banco_,
                               QStringLiteral("SELECT %1 FROM PRODUTOS_ST ST WHERE ST.UF = :uf")
                                   .arg(QLatin1String(kColunasSt)),
                               {{QStringLiteral(":uf"), contexto_.cliente.UF}}, kProdutos);
             c.Proxima();) {
            LinhaSt& st = sts[c.Texto(0)];
            for (int i = 0; i < int(st.size()); ++i)
                st[size_t(i)] = c.Valor(i);
        }
        QSet<QString> bloqueados;
        for (LeituraFirebird c(
                 banco_,
                 QStringLiteral("SELECT PRODUTO_ID FROM PRODUTOS_BLO_CLIENTE WHERE CLIENTE_ID = :cliente"),
                 {{QStringLiteral(":cliente"), contexto_.cliente.CLIENTE_ID}}, kProdutos);
             c.Proxima();)
            bloqueados.insert(c.Texto(0));
        QSet<QString> doBanner;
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

        LeituraFirebird c(banco_,
                          QStringLiteral("SELECT %1 FROM PRODUTOS A").arg(QLatin1String(kColunasProduto)), {},
                          kProdutos);
        while (c.Proxima()) {
            const QString produtoId = c.Texto(cProdutoId);
            const auto estoque = estoques.constFind(produtoId);
            const auto categoria = categorias.constFind(c.Texto(cCategoria));
            if (estoque == estoques.cend() || categoria == categorias.cend() ||
                bloqueados.contains(produtoId))
                continue;
            if (banner && (!doBanner.contains(produtoId) || estoque->isNull() || estoque->toDouble() <= 0))
                continue;
            aceita(c, Complemento{*estoque, *categoria, novos.contains(produtoId), sts.value(produtoId)});
        }
    }

    const QSqlDatabase& banco_;
    const ContextoPesquisa& contexto_;
    const QDateTime& agora_;
    const CargaListaMestra& carga_;
};

} // namespace

QString AlcanceLista::Condicao(const QString& produto) const {
    if (!apenasProduto.isEmpty())
        return produto + QStringLiteral(".PRODUTO_ID = :alcance_produto");
    return produto + QStringLiteral(".QUANTIDADE > 0");
}

void AlcanceLista::Parametros(QVariantHash& parametros) const {
    if (!apenasProduto.isEmpty())
        parametros.insert(QStringLiteral(":alcance_produto"), apenasProduto);
}

ListaMestra CarregaListaMestra(const QSqlDatabase& banco, const ContextoPesquisa& contexto, const QDateTime& agora,
                               const CargaListaMestra& carga, BancoMemoria& memoria) {
    const BloqueiosGerais bloqueios = BloqueiosGerais::Carrega(banco, contexto.cliente);
    const bool estoqueNumerico = contexto.ver_estoque == QLatin1String("S");
    struct Lida {
        LinhaProduto linha;
        bool estoqueNovo;
    };
    std::vector<Lida> lidas;
    LeitorMestra(banco, contexto, agora, carga)
        .Le([&](const LeituraFirebird& c, const Complemento& complemento) {
            if (bloqueios.Liberado(c.Texto(cFabricanteId), c.Texto(cFornecedor), c.Texto(cGrupo),
                                   c.Texto(cProdutoId)))
                lidas.push_back({LeProduto(c, complemento, estoqueNumerico), complemento.estoqueNovo});
        });
    // In name order, so that the lists come out sorted without sorting them again. The positions are sorted,
    // not the rows: moving whole rows cost as much as comparing the names.
    std::vector<size_t> ordem(lidas.size());
    std::iota(ordem.begin(), ordem.end(), size_t(0));
    std::stable_sort(ordem.begin(), ordem.end(), [&lidas](size_t a, size_t b) {
        return lidas[a].linha.NOME_PRODUTO < lidas[b].linha.NOME_PRODUTO;
    });

    memoria.Executa("CREATE TABLE PRODUTOS (IDX INTEGER PRIMARY KEY)");
    ComandoMemoria insere = memoria.Prepara(QStringLiteral("INSERT INTO PRODUTOS VALUES (?)"));
    ListaMestra mestra;
    mestra.linhas.reserve(lidas.size());
    mestra.estoqueNovo.reserve(lidas.size());
    mestra.posicoes.reserve(qsizetype(lidas.size()));
    TransacaoMemoria transacao(memoria);
    for (const size_t i : ordem) {
        Lida& lida = lidas[i];
        const auto idx = qsizetype(mestra.linhas.size());
        insere.Reinicia();
        insere.Liga(1, qint64(idx));
        insere.Proxima();
        mestra.posicoes.insert(lida.linha.PRODUTO_ID, idx);
        mestra.estoqueNovo.push_back(lida.estoqueNovo);
        mestra.linhas.push_back(std::move(lida.linha));
    }
    transacao.Confirma();
    return mestra;
}

} // namespace orvik
