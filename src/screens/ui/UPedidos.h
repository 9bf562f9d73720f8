#pragma once

#include "screens/ListaPedidos.h"

#include <QWidget>

#include <map>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTreeView;

namespace orvik {

class AcoesPedido;
class ModeloPedidos;
class PainelItensPedido;
class TFHome;

// "Lista de Pedidos": every order with its status and, under each, its lines; the pop-up menus edit, clone,
// delete or remove the focused order and fetch the distributor's answers.
class TFPedidos final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFPedidos)

public:
    explicit TFPedidos(TFHome& home, QWidget* pai = nullptr);
    ~TFPedidos() override;

    // Collapses every order, reopens both lists and sizes the columns.
    void Reabre();

    QTreeView* Arvore() const { return arvore_; }
    ModeloPedidos* Modelo() const { return modelo_; }
    QMenu* MenuPedido() const { return menuPedido_; }
    // The "Itens" panel of an expanded order, or nullptr.
    PainelItensPedido* Itens(int pedidoId) const;
    const PedidoLista* PedidoFocado() const;
    // Shows or hides the order menu's entries for the focused order, as before opening it.
    void PreparaMenuPedido();
    void CopiaDoItem(PainelItensPedido* painel, bool codigoBarra);

    QAction* AcaoEditar() const { return acEditar_; }
    QAction* AcaoExcluir() const { return acExcluir_; }
    QAction* AcaoClonar() const { return acClonar_; }
    QAction* AcaoBuscarRetornos() const { return acBuscarRetornos_; }
    QAction* AcaoRemover() const { return acRemover_; }

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Expandiu(const QModelIndex& indice);
    void AbreFormulario();
    void ExecutaNoFocado(void (TFPedidos::*acao)(const PedidoLista&));
    void Editar(const PedidoLista& pedido);
    void Clonar(const PedidoLista& pedido);
    void Excluir(const PedidoLista& pedido);
    void Remover(const PedidoLista& pedido);
    void BuscarRetornos(const PedidoLista& pedido);

    TFHome& home_;
    std::unique_ptr<AcoesPedido> acoes_;
    ModeloPedidos* modelo_ = nullptr;
    QLabel* titulo_ = nullptr;
    QTreeView* arvore_ = nullptr;
    QMenu* menuPedido_ = nullptr;
    QAction* acEditar_ = nullptr;
    QAction* acExcluir_ = nullptr;
    QAction* acClonar_ = nullptr;
    QAction* acBuscarRetornos_ = nullptr;
    QAction* acRemover_ = nullptr;
    std::map<int, std::vector<ItemPedidoLista>> itens_;
};

} // namespace orvik
