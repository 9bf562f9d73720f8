/*
 * Finds the MDI frame around a screen, watches it and fits it to the client rectangle; a later
 * resize of the frame queues the same fitting again.
 */
#include "app/ui/JanelaMaximizada.h"

#include "app/ui/UHome.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QTimer>

namespace orvik {

JanelaMaximizada::JanelaMaximizada(QWidget* tela) : QObject(tela), tela_(tela) {}

void JanelaMaximizada::Ajusta() {
    auto* janela = qobject_cast<QMdiSubWindow*>(tela_->parentWidget());
    // The flag stops a nested call while the changes below are still being made.
    if (!janela || ajustando_)
        return;
    ajustando_ = true;
    if (janela != janela_) {
        janela_ = janela;
        janela->installEventFilter(this);
    }
    if (!janela->isMaximized())
        janela->showMaximized();
    const QRect cliente = RetanguloCliente();
    // Setting only a different geometry lets the cycle of resize and refit come to rest.
    if (janela->geometry() != cliente)
        janela->setGeometry(cliente);
    ajustando_ = false;
}

bool JanelaMaximizada::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == janela_ && evento->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &JanelaMaximizada::Ajusta);
    return QObject::eventFilter(objeto, evento);
}

} // namespace orvik
