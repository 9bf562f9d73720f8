/*
 * Extends a non-editable combo box with signals for confirming, choosing and leaving, each derived
 * from the event Qt already delivers.
 */
#include "order/ui/ComboLookup.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace orvik {

ComboLookup::ComboLookup(QWidget* pai) : QComboBox(pai) {
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated comes from a choice by the user and not from setCurrentIndex, so selecting an
    // entry in code does not emit ListaFechadaComEscolha.
    connect(this, &QComboBox::activated, this, [this] {
        if (TemEscolha())
            emit ListaFechadaComEscolha();
    });
}

ComboLookup::~ComboLookup() = default;

void ComboLookup::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        emit Enter();
        // Accepted here, so the key does not travel on to the parent widget.
        evento->accept();
        return;
    }
    QComboBox::keyPressEvent(evento);
}

void ComboLookup::focusOutEvent(QFocusEvent* evento) {
    QComboBox::focusOutEvent(evento);
    // Its own drop-down and another window taking the focus are not leaving the lookup.
    if (evento->reason() != Qt::PopupFocusReason && evento->reason() != Qt::ActiveWindowFocusReason)
        emit Saida();
}

} // namespace orvik
