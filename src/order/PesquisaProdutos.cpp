#include "order/PesquisaProdutos.h"

#include "app/CombosIndisponiveis.h"
#include "app/ParametrosTrabalho.h"
#include "app/ValoresEntregaPedido.h"
#include "db/ConexaoFirebird.h"
#include "db/GeracaoDados.h"
#include "order/BancoMemoria.h"
#include "order/CalculoPreco.h"
#include "order/DescontosAdicionais.h"
#include "order/FontesPreco.h"
#include "order/ListaMestra.h"
#include "order/PedidoAberto.h"
#include "order/PrecedenciaPreco.h"
#include "platform/Relogio.h"

#include <QScopeGuard>
#include <QSqlDatabase>

#include <atomic>
#include <future>

namespace orvik {

namespace {

// Every list joins the master list with the price table's items (only products it sells), the applicable
// promotion and combo, and the marks of products with a combo or a cheaper promotion.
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
    if (linha.Nulo(primeira))
        return std::nullopt;
    return FontePreco{linha.Texto(primeira + 1), linha.Real(primeira + 2), linha.Real(primeira + 3),
                      linha.Real(primeira + 4),  linha.Real(primeira + 5), linha.Real(primeira + 6)};
}

// The words of the typed text, and the pattern in which every space stands for any characters.
struct TextoPesquisa {
    QStringList palavras;
    QString padraoCodigo;
};

TextoPesquisa Separa(const QString& valor) {
    TextoPesquisa texto;
    texto.palavras = valor.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!texto.palavras.isEmpty())
        texto.padraoCodigo = QLatin1Char('%') + texto.palavras.join(QLatin1Char('%')) + QStringLiteral("%%");
    return texto;
}

QString Marcadores(qsizetype quantos) {
    QStringList marcas;
    for (qsizetype i = 0; i < quantos; ++i)
        marcas << QStringLiteral("?");
    return marcas.join(QLatin1Char(','));
}

} // namespace

ContextoPesquisa ContextoPesquisa::DoTrabalho(const ClientePedido& cliente, const TabelaPedido& tabela,
                                              const QDate& hoje) {
    const ParametrosTrabalho& p = Trabalho();
    ContextoPesquisa contexto;
    contexto.cliente = cliente;
    contexto.tabela = tabela;
    contexto.hoje = hoje;
    contexto.DIF_DATA_INICIAL_PROMO = int(p.DIF_DATA_INICIAL_PROMO.escalado / 10000);
    contexto.DIF_DATA_FINAL_PROMO = int(p.DIF_DATA_FINAL_PROMO.escalado / 10000);
    contexto.vinculo_prom_tabela = p.vinculo_prom_tabela;
    contexto.vinculo_prom_tabela_tipo = p.vinculo_prom_tabela_tipo;
    contexto.estoque_zerado = p.estoque_zerado;
    contexto.ver_estoque = p.ver_estoque;
    return contexto;
}

namespace {

// The price rows, read on a connection of their own on another thread while this one builds the master
// list: the two reads are the slow part of a customer's first search.
std::future<FontesLidas> LeFontesAoLado(const QSqlDatabase& banco, const ContextoPesquisa& contexto) {
    return std::async(std::launch::async, [arquivo = banco.databaseName(), contexto] {
        static std::atomic<int> leituras{0};
        const QString nome = QStringLiteral("pesquisa_fontes_%1").arg(++leituras);
        const auto fecha = qScopeGuard([&nome] { ConexaoFirebird::Fecha(nome); });
        return LeFontesPreco(ConexaoFirebird::Abre(nome, arquivo), contexto, false);
    });
}

} // namespace

struct PesquisaProdutos::Dados {
    QString nomeConexao;
    std::unique_ptr<BancoMemoria> memoria;
    ListaMestra mestra;
    QString clienteMestra;
    QString tabelaMestra;
    // The day and the data the lists were built for: promotions end with the day, prices with a merge.
    QDate diaMestra;
    quint64 geracaoMestra = 0;
    // The version of the open order the memory tables were last brought up to date with.
    quint64 versaoPedido = 0;

    QSqlDatabase Banco() const { return QSqlDatabase::database(nomeConexao, false); }
};

PesquisaProdutos::PesquisaProdutos(QString nomeConexao) : d_(std::make_unique<Dados>()) {
    d_->nomeConexao = std::move(nomeConexao);
    combosDesc = [this](const QString& clienteId) { return CombosDesc(d_->Banco(), clienteId); };
}

PesquisaProdutos::~PesquisaProdutos() = default;

namespace {

// Reads the list's rows: the master row, the open order's quantity and combo, the winning price source,
// and the values derived per row.
std::vector<LinhaProduto> LeLista(ComandoMemoria& consulta, const ListaMestra& mestra,
                                  const ContextoPesquisa& contexto, bool linhasPedido) {
    std::vector<LinhaProduto> linhas;
    while (consulta.Proxima()) {
        LinhaProduto linha = mestra.linhas[size_t(consulta.Inteiro(cIdx))];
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
        if (linhasPedido)
            CalculaLinhaPedido(linha, contexto.cliente.PRAZO_MEDIO_MAXIMO);
        else
            CalculaLinhaPesquisa(linha, contexto.cliente.PRAZO_MEDIO_MAXIMO);
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

} // namespace

std::vector<LinhaProduto> PesquisaProdutos::ListaItensPesquisaParte2(const ContextoPesquisa& contexto,
                                                                     const FiltrosPesquisa& filtros,
                                                                     TipoPesquisa tipo,
                                                                     const QString& valor) {
    const QSqlDatabase banco = d_->Banco();
    ValoresEntregaPedido& entrega = EntregaPedido();
    const bool outraEscolha =
        d_->clienteMestra != contexto.cliente.CLIENTE_ID || d_->tabelaMestra != contexto.tabela.TABELA_ID;
    // Read before the build: a merge committed while it runs leaves the lists out of date.
    const quint64 geracao = GeracaoDados();
    const bool desatualizada = d_->diaMestra != contexto.hoje || d_->geracaoMestra != geracao;
    if (!d_->memoria || !entrega.ListaProdutosCarregada || outraEscolha || desatualizada) {
        std::future<FontesLidas> fontes = LeFontesAoLado(banco, contexto);
        const QString indisponiveis = combosDesc ? combosDesc(contexto.cliente.CLIENTE_ID) : QString();
        if (validaCombosInseridos)
            validaCombosInseridos();
        const QString banner = entrega.PromocaoBanner;
        auto memoria = std::make_unique<BancoMemoria>();
        ListaMestra mestra =
            CarregaListaMestra(banco, contexto, Relogio::Atual().Agora(), {banner, false}, *memoria);
        GravaFontesPreco(fontes.get(), IdsCitados(indisponiveis), mestra, *memoria);
        // Kept only once whole: the memory tables index into this very list.
        d_->mestra = std::move(mestra);
        d_->memoria = std::move(memoria);
        d_->clienteMestra = contexto.cliente.CLIENTE_ID;
        d_->tabelaMestra = contexto.tabela.TABELA_ID;
        d_->diaMestra = contexto.hoje;
        d_->geracaoMestra = geracao;
        d_->versaoPedido = 0;
        // A list cut down to a banner's promotion is good for one search only.
        if (!banner.isEmpty())
            entrega.PromocaoBanner.clear();
        else
            entrega.ListaProdutosCarregada = true;
    }
    const std::shared_ptr<const RetratoPedidoAberto> pedido = PedidoAbertoAtual(banco);
    if (pedido->versao != d_->versaoPedido) {
        CarregaPedidoAberto(*pedido, d_->mestra, *d_->memoria);
        d_->versaoPedido = pedido->versao;
    }

    QString sql = QString::fromLatin1(kConsultaLista);
    QStringList textos;
    if (filtros.produtosEmFalta)
        sql += QStringLiteral(" AND M.ESTOQUE_NOVO = 'S'");
    if (filtros.produtosSemSt)
        sql += QStringLiteral(" AND COALESCE(M.PRODUTO_ID_ST, '') = ''");
    if (contexto.estoque_zerado != QLatin1String("S"))
        sql += QStringLiteral(" AND M.ESTOQ > 0");
    else
        sql += QStringLiteral(" AND (M.ESTOQ >= -100000 OR M.ESTOQ IS NULL)");
    if (filtros.produtosComEstoque)
        sql += QStringLiteral(" AND M.ESTOQ > 0");
    if (!filtros.fabricantes.isEmpty()) {
        sql += QStringLiteral(" AND M.NOME_FABRICANTE IN (%1)").arg(Marcadores(filtros.fabricantes.size()));
        textos << filtros.fabricantes;
    }
    if (!filtros.categorias.isEmpty()) {
        sql += QStringLiteral(" AND M.NOME_CATEGORIA IN (%1)").arg(Marcadores(filtros.categorias.size()));
        textos << filtros.categorias;
    }
    switch (tipo) {
    case TipoPesquisa::Referencia:
        sql += QStringLiteral(" AND COALESCE(M.REFERENCIA, '') = ?");
        textos << (valor.isNull() ? QStringLiteral("") : valor);
        break;
    case TipoPesquisa::Principio:
        sql += QStringLiteral(" AND COALESCE(M.PRINCIPIO_ATIVO, '') = ?");
        textos << (valor.isNull() ? QStringLiteral("") : valor);
        break;
    case TipoPesquisa::Edit: {
        const TextoPesquisa texto = Separa(valor);
        if (texto.palavras.isEmpty())
            break;
        QStringList palavras;
        for (const QString& palavra : texto.palavras) {
            palavras << QStringLiteral("M.TEXTO_BUSCA LIKE ?");
            textos << QLatin1Char('%') + palavra + QLatin1Char('%');
        }
        sql += QStringLiteral(" AND ((%1) OR M.PRODUTO_ID LIKE ? OR M.CODIGO_BARRA LIKE ?)")
                   .arg(palavras.join(QStringLiteral(" AND ")));
        textos << texto.padraoCodigo << texto.padraoCodigo;
        break;
    }
    }
    sql += QStringLiteral(" ORDER BY M.IDX");

    ComandoMemoria consulta = d_->memoria->Prepara(sql);
    for (int i = 0; i < textos.size(); ++i)
        consulta.Liga(i + 1, textos[i]);
    return LeLista(consulta, d_->mestra, contexto, false);
}

std::vector<LinhaProduto> PesquisaProdutos::ListaItensNoPedidoParte2(const ContextoPesquisa& contexto,
                                                                     double totalEstoqueGeral) {
    const QSqlDatabase banco = d_->Banco();
    BancoMemoria memoria;
    ListaMestra mestra =
        CarregaListaMestra(banco, contexto, Relogio::Atual().Agora(), {QString(), true}, memoria);
    GravaFontesPreco(LeFontesPreco(banco, contexto, true), {}, mestra, memoria);
    CarregaPedidoAberto(*PedidoAbertoAtual(banco), mestra, memoria);
    const DescontosAdicionais bonus = DescontosAdicionais::Carrega(banco, contexto.hoje, totalEstoqueGeral);
    for (LinhaProduto& linha : mestra.linhas)
        linha.DESCONTO_ADICIONAL = bonus.Para(linha.PRODUTO_ID, linha.FABRICANTE_ID);

    ComandoMemoria consulta =
        memoria.Prepara(QString::fromLatin1(kConsultaLista) +
                        QStringLiteral(" AND Q.QUANTIDADE > 0 ORDER BY Q.DATA_HORA_ALTERACAO DESC"));
    return LeLista(consulta, mestra, contexto, true);
}

} // namespace orvik
