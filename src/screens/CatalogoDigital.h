#pragma once

#include "order/DadosPedido.h"
#include "order/FaixaPromocional.h"
#include "order/LinhaProduto.h"
#include "order/PesquisaProdutos.h"

#include <QString>

#include <optional>
#include <vector>

namespace orvik {

class ConfigPadrao;
class Mensageiro;

// The customer and price table the catalogue works for: the last ones chosen in the order form.
struct EscolhasCatalogo {
    ClientePedido cliente;
    TabelaPedido tabela;
};

// The selected product as the details panel shows it.
struct DetalhesCatalogo {
    LinhaProduto linha;
    QString texto; // the product's name, then the table price line
    std::vector<FaixaPromocional> faixas;
    QString quantidade;         // in the open order; empty when it is not there
    bool comboNoPedido = false; // in the order through a combo: the quantity cannot be typed
};

// The rules of the digital catalogue window: the customer and table it works for, the product selected on
// the page with its price and ranges, putting a quantity of it into the open order and the combos to open.
// Questions and notices go through the prompter; the window reads the page and binds the widgets.
class CatalogoDigital final {
public:
    CatalogoDigital(Mensageiro& mensageiro, QString nomeConexao);
    ~CatalogoDigital();
    Q_DISABLE_COPY_MOVE(CatalogoDigital)

    // Reads the customer (with a state in ESTADOS) and the table of Config.ini again; a failed read throws
    // Falha and leaves none.
    void CarregaEscolhas(const ConfigPadrao& config);
    const std::optional<EscolhasCatalogo>& Escolhas() const { return escolhas_; }

    enum class Confere { Prontas, Faltam, NovoPedido };
    // Without customer or table: the two messages, and NovoPedido when the representative wants to choose.
    Confere ConfereEscolhas();

    // The product selected on the page source; none (after its message) when no product is selected, it
    // cannot be sold or anything failed.
    std::optional<DetalhesCatalogo> Seleciona(const QString& fonte);

    enum class Inclusao { Gravada, Nada, NovoPedido };
    // "Informe uma quantidade" when the text is empty; false then.
    bool ConfereQuantidade(const QString& texto);
    // Puts the typed quantity of the product selected on the page into the open order, with the closed-box
    // and daily-limit rules; NovoPedido when a closed package is being edited and the representative wants
    // to finish it.
    Inclusao Adiciona(const QString& fonte, const QString& texto);

    // The combos the "Abrir Combo" button opens for the product, each id followed by ",". A failed read
    // throws Falha.
    QString CombosParaAbrir(const LinhaProduto& linha);

private:
    ContextoPesquisa Contexto() const;
    Inclusao Grava(const QString& produtoId, qint64 quantidade);

    Mensageiro& mensageiro_;
    QString nomeConexao_;
    std::optional<EscolhasCatalogo> escolhas_;
    PesquisaProdutos pesquisa_;
};

} // namespace orvik
