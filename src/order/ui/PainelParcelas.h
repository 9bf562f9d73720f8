#pragma once

#include "order/InicioPedido.h"

#include <QWidget>

#include <array>

class QLineEdit;

namespace orvik {

// The instalment panel: "1ª Par." .. "12ª Par.", "Qtd.", "Pm Pedido" and "Pm Parcelas".
class PainelParcelas final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PainelParcelas)

public:
    explicit PainelParcelas(QWidget* pai = nullptr);
    ~PainelParcelas() override;

    // Fills the fields and enables those the instalment limit allows; the font entry is not the panel's.
    void Aplica(const PrazosPedido& prazos);
    // The fields as they stand, with the given grid font.
    PrazosPedido Prazos(const QString& fonte) const;
    void DefineCorPmParcelas(const QColor& cor);

    QLineEdit* Parcela(std::size_t i) const { return parcelas_.at(i); } // 0: "1ª Par."
    QLineEdit* Qtd() const { return qtd_; }
    QLineEdit* PmPedido() const { return pmPedido_; }
    QLineEdit* PmParcelas() const { return pmParcelas_; }

private:
    std::array<QLineEdit*, 12> parcelas_{};
    QLineEdit* qtd_ = nullptr;
    QLineEdit* pmPedido_ = nullptr;
    QLineEdit* pmParcelas_ = nullptr;
};

} // namespace orvik
