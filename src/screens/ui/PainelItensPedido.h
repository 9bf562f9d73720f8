#pragma once

#include "screens/ListaPedidos.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QSortFilterProxyModel;
class QTableView;

namespace orvik {

class ModeloItensPedido;

// The "Itens" of one order under its row: an always-visible find box over the lines, at most 300 pixels high.
class PainelItensPedido final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PainelItensPedido)

public:
    explicit PainelItensPedido(std::vector<ItemPedidoLista> itens, QWidget* pai = nullptr);

    QTableView* Grade() const { return grade_; }
    QLineEdit* Busca() const { return edBusca_; }
    ModeloItensPedido* Modelo() const { return modelo_; }
    // The line under the cursor of the grid, or nullptr.
    const ItemPedidoLista* ItemAtual() const;
    void AjustaColunas();

private:
    ModeloItensPedido* modelo_ = nullptr;
    QSortFilterProxyModel* filtro_ = nullptr;
    QLineEdit* edBusca_ = nullptr;
    QTableView* grade_ = nullptr;
};

} // namespace orvik
