#pragma once

#include <QObject>

class QMdiSubWindow;

namespace orvik {

// Keeps a child screen's frame maximised over the home window's client area, whatever resizes it.
class JanelaMaximizada final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(JanelaMaximizada)

public:
    explicit JanelaMaximizada(QWidget* tela);

    // Fits the frame now; the screen calls it when shown.
    void Ajusta();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* tela_;
    QMdiSubWindow* janela_ = nullptr;
    bool ajustando_ = false;
};

} // namespace orvik
