#pragma once

#include <QString>

#include <atomic>

namespace orvik {

// Values through which other screens prepare the order form before opening it; the form reads and clears
// them.
struct ValoresEntregaPedido {
    QString CnpjPedidoEdicao;
    QString TabelaPedidoEdicao;
    QString PrazosPedidoEdicao;
    QString ObsClientePedido;
    QString PromocaoBanner;
    QString ComboBanner;
    bool AbrirFaltas = false;
    int QuantidadeImagem = 0;
    // The product the image window shows, set by its opener.
    QString NomeProdutoImagem;
    QString ProdutoIdImagem;
    QString QuantidadeAtualImagem;
    // Cleared after each data refresh so that the next order rebuilds its product list.
    std::atomic<bool> ListaProdutosCarregada{false};
};

ValoresEntregaPedido& EntregaPedido();

} // namespace orvik
