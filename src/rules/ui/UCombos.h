#pragma once

#include "rules/CombosPedido.h"
#include "rules/EscolhasPromocoes.h"

#include <QDialog>

#include <optional>
#include <vector>

class QLineEdit;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class QTreeView;

namespace orvik {

class TFHome;

// The combo window: the customer's combos with their products, where whole packages are ordered. The
// rules are core's (CombosPedido); the window shows what they read and hands on the packages typed.
class TFCombos final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFCombos)

public:
    // Columns of a combo row; an item row uses the same columns for its own values.
    enum ColunaCombo { Codigo, NomeCombo, Qtd, QtdMax, ValorCombo, TotalPedido, NumeroColunas = 9 };

    // combosAbrir: the ids to focus and expand, each followed by ",".
    TFCombos(TFHome& home, QString combosAbrir, QWidget* pai = nullptr);
    ~TFCombos() override;

    QTreeView* Grade() const { return grade_; }
    QStandardItemModel* Modelo() const { return modelo_; }
    QLineEdit* TotalEmPedido() const { return edTotal_; }
    QTimer* TempoTotal() const { return tempoTotal_; }
    // The row of a combo in the grid.
    QModelIndex IndiceCombo(const QString& tabelaId) const;

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Inicio();
    void Preenche(const CombosLidos& lidos);
    void PreencheItens(QStandardItem* pai, const std::vector<ItemCombo>& itens);
    void Expande();
    void Expandido(const QModelIndex& indice);
    void Digitado(QStandardItem* celula);
    void Pinta(int linha);
    void AtualizaPedido();
    void SomaTotal();

    TFHome& home_;
    QString combosAbrir_;
    std::optional<EscolhasPromocoes> escolhas_;
    std::vector<ComboCliente> combos_; // in the order of the grid's rows
    QTreeView* grade_ = nullptr;
    QStandardItemModel* modelo_ = nullptr;
    QLineEdit* edTotal_ = nullptr;
    QTimer* tempoTotal_ = nullptr;
    bool iniciado_ = false;
    bool escrevendo_ = false;
};

// Shows the combo window modally for the combos to open; the window opened from the home window when no
// parent is given.
void AbreCombos(TFHome& home, const QString& combosAbrir, QWidget* pai = nullptr);

} // namespace orvik
