#pragma once

#include "screens/ListaPedidos.h"

#include <QAbstractTableModel>

#include <vector>

namespace orvik {

// The lines of one order, by product name.
class ModeloItensPedido final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Coluna {
        CodigoBarra,
        NomeProduto,
        Fabricante,
        Quantidade,
        QuantidadeRetorno,
        PrecoBase,
        Desconto,
        DescontoRetorno,
        PrecoLiquido,
        PrecoLiquidoRetorno,
        ValorSt,
        TotalSt,
        TotalLiquido,
        TotalLiquidoRetorno,
        PedidoId, // hidden from here on
        Bloqueado,
        ProdutoId,
        Colunas
    };
    // The plain value of a cell, for the find box and the clipboard.
    static constexpr int PapelValor = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void Carrega(std::vector<ItemPedidoLista> itens);
    const ItemPedidoLista& Item(int linha) const { return itens_[static_cast<size_t>(linha)]; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    std::vector<ItemPedidoLista> itens_;
};

// The list's display formats: money "###,###,##0.00", quantities ",0", percentages ",0.00%"; empty for null.
QString FormataDinheiroLista(const QVariant& valor);
QString FormataQuantidadeLista(const QVariant& valor);
QString FormataPercentualLista(const QVariant& valor);

} // namespace orvik
