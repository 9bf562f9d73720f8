#pragma once

#include <QWidget>

class QLabel;

namespace orvik {

class RodaParaSetas;
class TFHome;

// The portfolio: a window that fills the home window's child area, with its title above an image area.
// While it exists the mouse wheel works as the arrow keys.
class TFPortifolio final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFPortifolio)

public:
    explicit TFPortifolio(TFHome& home, QWidget* pai = nullptr);
    ~TFPortifolio() override;

    QLabel* Titulo() const { return lbTitulo_; }
    QLabel* Imagem() const { return imagem_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void AjustaAoCliente();

    TFHome& home_;
    QLabel* lbTitulo_ = nullptr;
    QLabel* imagem_ = nullptr;
    RodaParaSetas* roda_ = nullptr;
};

} // namespace orvik
