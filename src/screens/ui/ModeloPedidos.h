#pragma once

#include "screens/ListaPedidos.h"

#include <QAbstractItemModel>

#include <vector>

namespace orvik {

// The orders, highest number first, each with one child row that holds its "Itens" panel.
class ModeloPedidos final : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Coluna {
        Pedido,
        DataPedido,
        RazaoSocial,
        CondicaoComercial,
        DataHoraCriacao,
        TotalSt,
        TotalLiquido,
        TotalLiquidoRetorno,
        Situacao,
        Parcelas,
        ObsDistribuidora,
        ObsCliente,
        PedidoDistribuidora,
        StatusId, // hidden
        Colunas
    };

    using QAbstractItemModel::QAbstractItemModel;

    void Carrega(std::vector<PedidoLista> pedidos);
    // The order of a row, or of the "Itens" row under it; nullptr for an invalid index.
    const PedidoLista* PedidoDe(const QModelIndex& indice) const;
    bool EhItens(const QModelIndex& indice) const { return indice.isValid() && indice.internalId() != 0; }

    QModelIndex index(int linha, int coluna, const QModelIndex& pai = {}) const override;
    QModelIndex parent(const QModelIndex& filho) const override;
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    std::vector<PedidoLista> pedidos_;
};

} // namespace orvik
