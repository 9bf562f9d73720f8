#pragma once

#include "order/InicioPedido.h"
#include "order/ParcelasPedido.h"

#include <QWidget>

#include <array>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace orvik {

// The instalment panel: "1ª Par." .. "12ª Par.", "Qtd.", "Pm Pedido" and "Pm Parcelas". Its events run the
// payment-term rules on what the fields hold and write the result back.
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

    // The totals computation, which the instalment value follows.
    void DefineAtualizaTotais(std::function<void()> atualizaTotais) {
        atualizaTotais_ = std::move(atualizaTotais);
    }
    // Normalises the fields, recounts "Qtd.", recomputes "Pm Parcelas" and its colour, then the totals.
    void VerificaPrazo();
    // Set by the last VerificaPrazo when the instalments average more than "Pm Pedido".
    bool PrazoExcedido() const { return prazoExcedido_; }
    // The fields with the settings in force, and back.
    ParcelasPedido Estado() const;
    void Mostra(const ParcelasPedido& painel);

    QLineEdit* Parcela(std::size_t i) const { return parcelas_.at(i); } // 0: "1ª Par."
    QLineEdit* Qtd() const { return qtd_; }
    QLineEdit* PmPedido() const { return pmPedido_; }
    QLineEdit* PmParcelas() const { return pmParcelas_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool TeclaDigitada(QLineEdit* campo, int indice, const QKeyEvent& tecla);
    void Saida(QLineEdit* campo, int indice);
    void Executa(const std::function<void(ParcelasPedido&)>& regra);
    int IndiceParcela(const QObject* objeto) const;

    std::array<QLineEdit*, 12> parcelas_{};
    QLineEdit* qtd_ = nullptr;
    QLineEdit* pmPedido_ = nullptr;
    QLineEdit* pmParcelas_ = nullptr;
    std::function<void()> atualizaTotais_ = [] {};
    bool prazoExcedido_ = false;
    // A key pressed in "Qtd." whose release is still to come; a release after Tab brought the focus in is not
    // a keystroke typed there.
    bool teclaNaQtd_ = false;
};

} // namespace orvik
