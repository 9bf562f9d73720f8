#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

namespace orvik {

// The totals panel: "Total Pedido", "Total Disp.", "Total ST.", "Desc. Fin.", "Desc. Bônus",
// "Total Liquido", and the value of one instalment.
class PainelTotais final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PainelTotais)

public:
    enum Total { TotalPedido, TotalDisp, TotalSt, DescFin, DescBonus, TotalLiquido };

    explicit PainelTotais(QWidget* pai = nullptr);
    ~PainelTotais() override;

    QLineEdit* Campo(Total total) const { return campos_.at(total); }
    QLabel* ValorParcela() const { return valorParcela_; }
    // Hides or shows a row with its caption.
    void MostraLinha(Total total, bool visivel);
    bool LinhaVisivel(Total total) const;
    void DefineCorValorParcela(const QColor& cor);

private:
    std::array<QLabel*, 6> titulos_{};
    std::array<QLineEdit*, 6> campos_{};
    QLabel* valorParcela_ = nullptr;
};

} // namespace orvik
