#pragma once

#include <QWidget>

class QTabWidget;
class QTreeView;

namespace orvik {

class ModeloArvore;
class TFHome;

// "Descontos Bônus": the bonus tiers in force today, the manufacturers and products of the tiers that list
// them, and the items no bonus reaches.
class TFDescBonus final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFDescBonus)

public:
    // The columns of the tiers; the details use the first four for type, code, name and percentage.
    enum Coluna { Descricao, Inicio, Final, TodosProdutos, PedidoMinimo, DescId, Desconto, Novo };

    explicit TFDescBonus(TFHome& home, QWidget* pai = nullptr);

    QTabWidget* Paginas() const { return paginas_; }
    QTreeView* GradeRequisitos() const { return gradeRequisitos_; }
    QTreeView* GradeDesconsiderados() const { return gradeDesconsiderados_; }
    ModeloArvore* Requisitos() const { return requisitos_; }
    ModeloArvore* Desconsiderados() const { return desconsiderados_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Abre();

    TFHome& home_;
    QTabWidget* paginas_ = nullptr;
    QTreeView* gradeRequisitos_ = nullptr;
    QTreeView* gradeDesconsiderados_ = nullptr;
    ModeloArvore* requisitos_ = nullptr;
    ModeloArvore* desconsiderados_ = nullptr;
};

} // namespace orvik
