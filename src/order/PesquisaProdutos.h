#pragma once

#include "order/DadosPedido.h"
#include "order/LinhaProduto.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvik {

// What the search depends on besides the typed text: the customer, the price table, today and the
// working settings that shape the lists.
struct ContextoPesquisa {
    ClientePedido cliente;
    TabelaPedido tabela;
    QDate hoje;
    int DIF_DATA_INICIAL_PROMO = 0;
    int DIF_DATA_FINAL_PROMO = 0;
    QString vinculo_prom_tabela;
    QString vinculo_prom_tabela_tipo;
    QString estoque_zerado;
    QString ver_estoque;

    // Fills the settings from the working settings.
    static ContextoPesquisa DoTrabalho(const ClientePedido& cliente, const TabelaPedido& tabela, const QDate& hoje);
};

struct FiltrosPesquisa {
    bool produtosEmFalta = false;    // "Produtos que estavam em falta."
    bool produtosSemSt = false;      // "Produtos sem ST"
    bool produtosComEstoque = false; // "Produtos com estoque."
    QStringList fabricantes;         // checked entries; none checked means no restriction
    QStringList categorias;
};

enum class TipoPesquisa { Edit, Principio, Referencia };

// The product search and the open order's lines: memory tables filled from the local database and joined
// by an in-memory SQL engine. The product master list is built once per customer and price table and
// reused until the flag ListaProdutosCarregada is cleared; the price sources follow the open order's
// quantities and are brought up to date on every call.
class PesquisaProdutos final {
public:
    explicit PesquisaProdutos(QString nomeConexao);
    ~PesquisaProdutos();
    Q_DISABLE_COPY_MOVE(PesquisaProdutos)

    // Called while the master list is rebuilt: the unavailable combos of the customer (quoted ids separated
    // by commas) and the check of the combos already in the open order.
    std::function<QString(const QString& clienteId)> combosDesc;
    std::function<void()> validaCombosInseridos;

    // Reads ahead, on a thread of its own, the catalogue every customer's master list starts from.
    void PreparaCatalogo();
    // Builds ahead, on a thread of its own, the master list and price sources of these choices, for the next
    // search to pick up (it waits for them when they are not ready). Choices that changed since, or data,
    // leave them unused. Call after clearing ListaProdutosCarregada for the choices.
    void PreparaPesquisa(const ContextoPesquisa& contexto);
    // Waits until the build started last has finished.
    void EsperaPreparacao() const;

    // The rows are shared with the next searches and stay as they are when the open order changes later.
    LinhasProduto ListaItensPesquisaParte2(const ContextoPesquisa& contexto, const FiltrosPesquisa& filtros,
                                           TipoPesquisa tipo, const QString& valor);
    // totalEstoqueGeral: "Total Disp." of the last totals computation, for the bonus tiers.
    std::vector<LinhaProduto> ListaItensNoPedidoParte2(const ContextoPesquisa& contexto, double totalEstoqueGeral);
    // One product as an order line, whether or not it is in the open order, priced as for a single unit;
    // none when the customer cannot buy it from the chosen table.
    std::optional<LinhaProduto> ItemAvulso(const ContextoPesquisa& contexto, const QString& produtoId);

private:
    struct Dados;
    std::unique_ptr<Dados> d_;
};

} // namespace orvik
