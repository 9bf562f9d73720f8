#include "order/PesquisaProdutos.h"

#include "app/CombosIndisponiveis.h"
#include "app/Falha.h"
#include "app/ParametrosTrabalho.h"
#include "app/ValoresEntregaPedido.h"
#include "db/GeracaoDados.h"
#include "db/LeituraLocal.h"
#include "order/BancoMemoria.h"
#include "order/CalculoPreco.h"
#include "order/DescontosAdicionais.h"
#include "order/FiltroPesquisa.h"
#include "order/FontesPreco.h"
#include "order/LinhasListadas.h"
#include "order/LinhasPrecificadas.h"
#include "order/ListaMestra.h"
#include "order/PedidoAberto.h"
#include "order/PreparacaoPesquisa.h"
#include "platform/Relogio.h"

#include <QSqlDatabase>

namespace orvik {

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
    FiltroPesquisa filtro;
    LinhasPrecificadas precificadas;
    // Last: its threads are waited for before the rest goes.
    PreparacaoPesquisa preparacao;

    QSqlDatabase Banco() const { return QSqlDatabase::database(nomeConexao, false); }

    // Kept only once whole: the memory tables index into this very list.
    void Guarda(ConjuntoPesquisa&& conjunto, const ContextoPesquisa& contexto, quint64 geracao) {
        mestra = std::move(conjunto.mestra);
        memoria = std::move(conjunto.memoria);
        filtro = std::move(conjunto.filtro);
        clienteMestra = contexto.cliente.CLIENTE_ID;
        tabelaMestra = contexto.tabela.TABELA_ID;
        diaMestra = contexto.hoje;
        geracaoMestra = geracao;
        versaoPedido = 0;
        precificadas.Reinicia(mestra.linhas.size());
    }

    // The set of other choices is never searched again: it goes before the next one is built beside it.
    void SoltaSeOutraEscolha(const ContextoPesquisa& contexto) {
        if (clienteMestra == contexto.cliente.CLIENTE_ID && tabelaMestra == contexto.tabela.TABELA_ID)
            return;
        memoria.reset();
        mestra = {};
        filtro = {};
        precificadas.Reinicia(0);
        clienteMestra.clear();
        tabelaMestra.clear();
    }
};

PesquisaProdutos::PesquisaProdutos(QString nomeConexao) : d_(std::make_unique<Dados>()) {
    d_->nomeConexao = std::move(nomeConexao);
    combosDesc = [this](const QString& clienteId) { return CombosDesc(d_->Banco(), clienteId); };
}

PesquisaProdutos::~PesquisaProdutos() = default;

void PesquisaProdutos::PreparaCatalogo() {
    d_->preparacao.IniciaCatalogo(d_->Banco().databaseName());
}

void PesquisaProdutos::PreparaPesquisa(const ContextoPesquisa& contexto) {
    // On this thread: the lookup may use this thread's connection. When it fails the search meets the
    // failure again and shows it.
    QString indisponiveis;
    try {
        indisponiveis = combosDesc ? combosDesc(contexto.cliente.CLIENTE_ID) : QString();
    } catch (const Falha&) {
        return;
    }
    d_->SoltaSeOutraEscolha(contexto);
    d_->preparacao.Inicia(d_->Banco().databaseName(), contexto, Relogio::Atual().Agora(), indisponiveis);
}

void PesquisaProdutos::EsperaPreparacao() const {
    d_->preparacao.Espera();
}

LinhasProduto PesquisaProdutos::ListaItensPesquisaParte2(const ContextoPesquisa& contexto,
                                                         const FiltrosPesquisa& filtros, TipoPesquisa tipo,
                                                         const QString& valor) {
    const QSqlDatabase banco = d_->Banco();
    ValoresEntregaPedido& entrega = EntregaPedido();
    // Read before the build: a merge committed while it runs leaves the lists out of date.
    const quint64 geracao = GeracaoDados();
    if (std::optional<ConjuntoPreparado> preparado = d_->preparacao.Toma(banco.databaseName(), contexto)) {
        // Its combos were looked up when it started; the open order's are checked now, as a build would.
        if (validaCombosInseridos)
            validaCombosInseridos();
        d_->Guarda(std::move(preparado->conjunto), contexto, preparado->geracao);
    }
    const bool outraEscolha =
        d_->clienteMestra != contexto.cliente.CLIENTE_ID || d_->tabelaMestra != contexto.tabela.TABELA_ID;
    const bool desatualizada = d_->diaMestra != contexto.hoje || d_->geracaoMestra != geracao;
    if (!d_->memoria || !entrega.ListaProdutosCarregada || outraEscolha || desatualizada) {
        const QString indisponiveis = combosDesc ? combosDesc(contexto.cliente.CLIENTE_ID) : QString();
        if (validaCombosInseridos)
            validaCombosInseridos();
        const QString banner = entrega.PromocaoBanner;
        d_->Guarda(ConstroiConjunto(banco, contexto, Relogio::Atual().Agora(), indisponiveis, banner),
                   contexto, geracao);
        // A list cut down to a banner's promotion is good for one search only.
        if (!banner.isEmpty())
            entrega.PromocaoBanner.clear();
        else
            entrega.ListaProdutosCarregada = true;
    }
    const std::shared_ptr<const RetratoPedidoAberto> pedido = PedidoAbertoAtual(banco);
    if (pedido->versao != d_->versaoPedido) {
        CarregaPedidoAberto(*pedido, d_->mestra, *d_->memoria);
        d_->precificadas.EsqueceAlterados(*d_->memoria);
        d_->versaoPedido = pedido->versao;
    }

    // The filter picks the products; their rows come from those already computed.
    const std::vector<qint64> idxs = d_->filtro.Filtra(d_->mestra, contexto, filtros, tipo, valor);
    d_->precificadas.Completa(*d_->memoria, d_->mestra, idxs, contexto.cliente.PRAZO_MEDIO_MAXIMO);
    return d_->precificadas.Linhas(idxs);
}

std::vector<LinhaProduto> PesquisaProdutos::ListaItensNoPedidoParte2(const ContextoPesquisa& contexto,
                                                                     double totalEstoqueGeral) {
    const QSqlDatabase banco = d_->Banco();
    BancoMemoria memoria;
    const AlcanceLista alcance{true, {}};
    ListaMestra mestra =
        CarregaListaMestra(banco, contexto, Relogio::Atual().Agora(), {QString(), alcance}, memoria);
    GravaFontesPreco(LeFontesPreco(banco, contexto, alcance), {}, mestra, memoria);
    CarregaPedidoAberto(*PedidoAbertoAtual(banco), mestra, memoria);
    const DescontosAdicionais bonus = DescontosAdicionais::Carrega(banco, contexto.hoje, totalEstoqueGeral);
    for (LinhaProduto& linha : mestra.linhas)
        linha.DESCONTO_ADICIONAL = bonus.Para(linha.PRODUTO_ID, linha.FABRICANTE_ID);

    ComandoMemoria consulta =
        memoria.Prepara(ConsultaLinhasListadas() +
                        QStringLiteral(" AND Q.QUANTIDADE > 0 ORDER BY Q.DATA_HORA_ALTERACAO DESC"));
    std::vector<LinhaProduto> linhas;
    LeLinhasListadas(consulta, mestra, [&](qint64, LinhaProduto&& linha) {
        CalculaLinhaPedido(linha, contexto.cliente.PRAZO_MEDIO_MAXIMO);
        linhas.push_back(std::move(linha));
    });
    return linhas;
}

std::optional<LinhaProduto> PesquisaProdutos::ItemAvulso(const ContextoPesquisa& contexto, const QString& produtoId) {
    const QSqlDatabase banco = d_->Banco();
    const AlcanceLista alcance{false, produtoId};
    BancoMemoria memoria;
    ListaMestra mestra = CarregaListaMestra(banco, contexto, Relogio::Atual().Agora(), {QString(), alcance}, memoria);
    GravaFontesPreco(LeFontesPreco(banco, contexto, alcance), {}, mestra, memoria);
    // PEDIDO_ABERTO stays empty, so the ranges are those of one unit; the order's own values are read apart.
    ComandoMemoria consulta = memoria.Prepara(ConsultaLinhasListadas());
    std::optional<LinhaProduto> achada;
    LeLinhasListadas(consulta, mestra, [&](qint64, LinhaProduto&& linha) {
        if (!achada) {
            CalculaLinhaPedido(linha, contexto.cliente.PRAZO_MEDIO_MAXIMO);
            achada = std::move(linha);
        }
    });
    if (!achada)
        return std::nullopt;
    LinhaProduto linha = std::move(*achada);
    LeituraLocal pedido(banco,
                        QStringLiteral("select quantidade, tabela_promocional_id, data_hora_alteracao from produtos "
                                       "where produto_id=:produto_id"),
                        {{QStringLiteral(":produto_id"), produtoId}}, QStringLiteral("Erro ao ler o produto no pedido"));
    if (pedido.Proxima() && !pedido.Valor(0).isNull()) {
        linha.QUANTIDADE = pedido.Valor(0).toInt();
        linha.TABELA_PROMOCIONAL_ID_COMBO = pedido.Valor(1).toString();
        linha.DATA_HORA_ALTERACAO = pedido.Valor(2).toDateTime();
    }
    return linha;
}

} // namespace orvik
