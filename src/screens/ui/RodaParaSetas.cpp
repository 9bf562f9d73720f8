/*
 * Filters the events of the whole application and swaps vertical wheel turns for arrow key
 * presses, from construction until destruction.
 */
#include "screens/ui/RodaParaSetas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace orvik {

RodaParaSetas::RodaParaSetas(QObject* pai) : QObject(pai) {
    qApp->installEventFilter(this);
}

RodaParaSetas::~RodaParaSetas() {
    qApp->removeEventFilter(this);
}

bool RodaParaSetas::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::Wheel)
        return false;
    const int passo = static_cast<QWheelEvent*>(evento)->angleDelta().y();
    if (passo == 0) // a sideways turn or the end of a scroll gesture
        return false;
    QObject* destino = objeto;
    // Without a focused widget, the key goes to the object that was receiving the wheel event.
    if (QWidget* foco = QApplication::focusWidget())
        destino = foco;
    // Only the sign counts: 120 and 240 each send one Up, -120 one Down.
    QKeyEvent tecla(QEvent::KeyPress, passo > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(destino, &tecla);
    // Consumes the turn, so the widget under the pointer does not scroll as well.
    return true;
}

} // namespace orvik
