#pragma once

#include <QWidget>

class QLabel;
class QTabWidget;
class QTreeView;

namespace orvik {

class ModeloArvore;
class TFHome;

// "Cupons de Descontos": every coupon with the items it applies to and the customers that hold it, so
// that the representative can tell customers about them.
class TFCupons final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFCupons)

public:
    enum Coluna { Inicio, Final, Valor, TodosProdutos, CuponsId };

    explicit TFCupons(TFHome& home, QWidget* pai = nullptr);

    QTabWidget* Abas() const { return abas_; }
    QTreeView* GradeCupons() const { return gradeCupons_; }
    QTreeView* GradeDesconsiderados() const { return gradeDesconsiderados_; }
    ModeloArvore* Cupons() const { return cupons_; }
    ModeloArvore* Desconsiderados() const { return desconsiderados_; }
    QLabel* Rodape() const { return rodape_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Abre();
    void Expandido(const QModelIndex& indice);

    TFHome& home_;
    QTabWidget* abas_ = nullptr;
    QTreeView* gradeCupons_ = nullptr;
    QTreeView* gradeDesconsiderados_ = nullptr;
    ModeloArvore* cupons_ = nullptr;
    ModeloArvore* desconsiderados_ = nullptr;
    QLabel* rodape_ = nullptr;
    bool expandindo_ = false;
};

} // namespace orvik
