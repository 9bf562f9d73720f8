#pragma once

#include <QIcon>
#include <QObject>

class QPushButton;
class QTimer;

namespace orvik {

class TFEmissaoPedido;
class TFHome;

// The order form's bonus button: opens the bonus window (or brings it to the front) and, while it is
// visible, blinks between its two pictures every 500 ms.
class PiscaBonus final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PiscaBonus)

public:
    PiscaBonus(TFEmissaoPedido& pedido, TFHome& home);

    // The button's state text, "0" or "1": which picture the next tick shows.
    QString Estado() const;
    // One tick of the blink.
    void Pisca();
    QTimer* Tempo() const { return tempo_; }
    const QIcon& Figura(int indice) const { return figuras_[indice]; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPushButton* botao_;
    QTimer* tempo_;
    QIcon figuras_[2];
};

} // namespace orvik
