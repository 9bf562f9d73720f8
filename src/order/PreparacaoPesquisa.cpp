#include "order/PreparacaoPesquisa.h"

#include "app/Falha.h"
#include "app/ValoresEntregaPedido.h"
#include "db/ConexaoFirebird.h"
#include "db/GeracaoDados.h"
#include "db/InvalidacaoCatalogo.h"
#include "order/CatalogoProdutos.h"
#include "order/FontesPreco.h"

#include <QScopeGuard>

#include <chrono>

namespace orvik {

namespace {

// The price rows, read on a connection of their own on another thread while this one builds the master
// list: the two reads are the slow part of a customer's first search.
std::future<FontesLidas> LeFontesAoLado(const QSqlDatabase& banco, const ContextoPesquisa& contexto) {
    return std::async(std::launch::async, [arquivo = banco.databaseName(), contexto] {
        static std::atomic<int> leituras{0};
        const QString nome = QStringLiteral("pesquisa_fontes_%1").arg(++leituras);
        const auto fecha = qScopeGuard([&nome] { ConexaoFirebird::Fecha(nome); });
        return LeFontesPreco(ConexaoFirebird::Abre(nome, arquivo), contexto, AlcanceLista{});
    });
}

// A connection of the calling thread to `arquivo`, closed when `usa` returns or throws.
template <typename Usa> auto NumaConexaoPropria(const QString& arquivo, const Usa& usa) {
    static std::atomic<int> conexoes{0};
    const QString nome = QStringLiteral("pesquisa_preparacao_%1").arg(++conexoes);
    const auto fecha = qScopeGuard([&nome] { ConexaoFirebird::Fecha(nome); });
    return usa(ConexaoFirebird::Abre(nome, arquivo));
}

// The values a build reads from the choices and the settings.
bool MesmaMontagem(const ContextoPesquisa& a, const ContextoPesquisa& b) {
    return a.cliente.CLIENTE_ID == b.cliente.CLIENTE_ID && a.cliente.UF == b.cliente.UF &&
           a.cliente.CIDADE_ID == b.cliente.CIDADE_ID && a.cliente.SEGMENTO_ID == b.cliente.SEGMENTO_ID &&
           a.cliente.TIPO_PRECO == b.cliente.TIPO_PRECO && a.tabela.TABELA_ID == b.tabela.TABELA_ID &&
           a.tabela.CONDICAO_PGTO == b.tabela.CONDICAO_PGTO && a.hoje == b.hoje &&
           a.DIF_DATA_INICIAL_PROMO == b.DIF_DATA_INICIAL_PROMO &&
           a.DIF_DATA_FINAL_PROMO == b.DIF_DATA_FINAL_PROMO &&
           a.vinculo_prom_tabela == b.vinculo_prom_tabela &&
           a.vinculo_prom_tabela_tipo == b.vinculo_prom_tabela_tipo && a.ver_estoque == b.ver_estoque;
}

bool Pronto(const std::shared_future<std::shared_ptr<ConjuntoPesquisa>>& resultado) {
    return resultado.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool Falhou(const std::shared_future<std::shared_ptr<ConjuntoPesquisa>>& resultado) {
    if (!Pronto(resultado))
        return false;
    try {
        resultado.get();
        return false;
    } catch (...) {
        return true;
    }
}

} // namespace

ConjuntoPesquisa ConstroiConjunto(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                                  const QDateTime& agora, const QString& combosIndisponiveis,
                                  const QString& promocaoBanner, const std::atomic<bool>* cancelada) {
    const auto confere = [cancelada] {
        if (cancelada && *cancelada)
            throw Falha(QStringLiteral("Preparação da pesquisa cancelada."));
    };
    std::future<FontesLidas> fontes = LeFontesAoLado(banco, contexto);
    ConjuntoPesquisa conjunto;
    conjunto.memoria = std::make_unique<BancoMemoria>();
    conjunto.mestra = CarregaListaMestra(banco, contexto, agora, {promocaoBanner, {}}, *conjunto.memoria);
    confere();
    GravaFontesPreco(fontes.get(), IdsCitados(combosIndisponiveis), conjunto.mestra, *conjunto.memoria);
    confere();
    conjunto.filtro.Prepara(conjunto.mestra, *conjunto.memoria);
    return conjunto;
}

struct PreparacaoPesquisa::Execucao {
    QString arquivo;
    ContextoPesquisa contexto;
    QString combosIndisponiveis;
    quint64 geracao = 0;
    quint64 invalidacoes = 0;
    std::atomic<bool> cancelada{false};
    // Last, so that it is waited for before the rest goes.
    std::shared_future<std::shared_ptr<ConjuntoPesquisa>> resultado;
};

PreparacaoPesquisa::PreparacaoPesquisa() = default;

PreparacaoPesquisa::~PreparacaoPesquisa() {
    Abandona();
    for (const auto& execucao : abandonadas_)
        if (execucao->resultado.valid())
            execucao->resultado.wait();
    if (catalogo_.valid())
        catalogo_.wait();
}

void PreparacaoPesquisa::IniciaCatalogo(const QString& arquivo) {
    if (catalogo_.valid() && catalogo_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // A failure here is met again, and shown, by the search's own read.
    catalogo_ = std::async(std::launch::async, [arquivo] {
                    NumaConexaoPropria(arquivo, [](const QSqlDatabase& banco) { CatalogoAtual(banco); });
                }).share();
}

void PreparacaoPesquisa::Inicia(const QString& arquivo, const ContextoPesquisa& contexto,
                                const QDateTime& agora, const QString& combosIndisponiveis) {
    ValoresEntregaPedido& entrega = EntregaPedido();
    // A list cut down to a banner's promotion is built by the search that shows it.
    if (!entrega.PromocaoBanner.isEmpty())
        return;
    // Counted before the reads: a change committed while they run leaves the set out of date.
    const quint64 geracao = GeracaoDados();
    const quint64 invalidacoes = InvalidacoesCatalogo();
    if (atual_ && atual_->arquivo == arquivo && MesmaMontagem(atual_->contexto, contexto) &&
        atual_->combosIndisponiveis == combosIndisponiveis && atual_->geracao == geracao &&
        atual_->invalidacoes == invalidacoes && !Falhou(atual_->resultado)) {
        // The same build again would read the same rows.
        entrega.ListaProdutosCarregada = true;
        return;
    }
    Abandona();
    auto execucao = std::make_unique<Execucao>();
    execucao->arquivo = arquivo;
    execucao->contexto = contexto;
    execucao->combosIndisponiveis = combosIndisponiveis;
    execucao->geracao = geracao;
    execucao->invalidacoes = invalidacoes;
    execucao->resultado =
        std::async(std::launch::async, [arquivo, contexto, agora, combosIndisponiveis, catalogo = catalogo_,
                                        cancelada = &execucao->cancelada] {
            // The catalogue being read ahead is waited for, not read a second time beside it.
            if (catalogo.valid())
                catalogo.wait();
            return NumaConexaoPropria(arquivo, [&](const QSqlDatabase& banco) {
                return std::make_shared<ConjuntoPesquisa>(
                    ConstroiConjunto(banco, contexto, agora, combosIndisponiveis, QString(), cancelada));
            });
        }).share();
    atual_ = std::move(execucao);
    // Only once the build runs: a thread that could not start leaves the search to build its own.
    entrega.ListaProdutosCarregada = true;
}

std::optional<ConjuntoPreparado> PreparacaoPesquisa::Toma(const QString& arquivo,
                                                          const ContextoPesquisa& contexto) {
    if (!atual_)
        return std::nullopt;
    ValoresEntregaPedido& entrega = EntregaPedido();
    if (atual_->arquivo != arquivo || !MesmaMontagem(atual_->contexto, contexto)) {
        // Built for other choices: the search builds its own.
        entrega.ListaProdutosCarregada = false;
        Abandona();
        return std::nullopt;
    }
    const std::unique_ptr<Execucao> execucao = std::move(atual_);
    const auto valeAinda = [&] {
        return entrega.ListaProdutosCarregada && entrega.PromocaoBanner.isEmpty() &&
               execucao->geracao == GeracaoDados() && execucao->invalidacoes == InvalidacoesCatalogo();
    };
    std::shared_ptr<ConjuntoPesquisa> conjunto;
    try {
        conjunto = execucao->resultado.get();
    } catch (...) {
        const bool valia = valeAinda();
        entrega.ListaProdutosCarregada = false;
        if (valia)
            throw;
        return std::nullopt;
    }
    if (!valeAinda()) {
        entrega.ListaProdutosCarregada = false;
        return std::nullopt;
    }
    return ConjuntoPreparado{std::move(*conjunto), execucao->geracao};
}

void PreparacaoPesquisa::Espera() const {
    if (atual_)
        atual_->resultado.wait();
}

void PreparacaoPesquisa::Abandona() {
    if (atual_) {
        atual_->cancelada = true;
        abandonadas_.push_back(std::move(atual_));
    }
    // Those that have finished go now; the others are waited for at the end.
    std::erase_if(abandonadas_,
                  [](const std::unique_ptr<Execucao>& execucao) { return Pronto(execucao->resultado); });
}

} // namespace orvik
