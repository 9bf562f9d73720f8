#pragma once

#include <QWidget>

class QLineEdit;
class QPrintPreviewDialog;
class QPushButton;
class QTableView;

namespace orvik {

class CabecalhoFiltro;
class FiltroColunas;
class ModeloTitulos;
class RodapeColunas;
class TFHome;

// The receivables report: the customers' open bills with the overdue ones in bold red, a find box,
// list filters per column, the count and sum in the footer, and a print preview.
class TFTitulos final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFTitulos)

public:
    explicit TFTitulos(TFHome& home, QWidget* pai = nullptr);
    ~TFTitulos() override;

    void Carrega();
    // The preview of the grid as it is filtered and sorted; "Imprimir" shows it modally.
    QPrintPreviewDialog* CriaVisualizacao();
    void Imprimir();

    QTableView* Grade() const { return grade_; }
    ModeloTitulos* Modelo() const { return modelo_; }
    FiltroColunas* Filtro() const { return filtro_; }
    CabecalhoFiltro* Cabecalho() const { return cabecalho_; }
    QLineEdit* Busca() const { return edBusca_; }
    QPushButton* BotaoImprimir() const { return btImprimir_; }
    RodapeColunas* Rodape() const { return rodape_; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QString TextoRodape(int coluna) const;

    TFHome& home_;
    ModeloTitulos* modelo_ = nullptr;
    FiltroColunas* filtro_ = nullptr;
    CabecalhoFiltro* cabecalho_ = nullptr;
    QTableView* grade_ = nullptr;
    QLineEdit* edBusca_ = nullptr;
    QPushButton* btImprimir_ = nullptr;
    RodapeColunas* rodape_ = nullptr;
};

} // namespace orvik
