#pragma once

#include <QComboBox>

namespace orvik {

// A lookup list with the three moments the order form reacts to: Enter, the drop-down closed with a
// choice, and the focus leaving it for another control of the window.
class ComboLookup final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ComboLookup)

public:
    explicit ComboLookup(QWidget* pai = nullptr);
    ~ComboLookup() override;

    bool TemEscolha() const { return currentIndex() >= 0; }

signals:
    void Enter();
    void ListaFechadaComEscolha();
    void Saida();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
};

} // namespace orvik
