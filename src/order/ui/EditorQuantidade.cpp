/*
 * Sorts the keys typed into a quantity cell: control keys go to the line edit, and each character
 * is kept, sent to the search box or dropped.
 */
#include "order/ui/EditorQuantidade.h"

#include "order/EntradaQuantidade.h"

#include <QKeyEvent>

namespace orvik {

EditorQuantidade::EditorQuantidade(GradeItens grade, QWidget* pai) : QLineEdit(pai), grade_(grade) {
    setObjectName(QStringLiteral("EditorQuantidade"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // textEdited reports changes by the user only, so a "0" set from code stays.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (texto == QLatin1String("0"))
            clear();
    });
}

EditorQuantidade::~EditorQuantidade() = default;

void EditorQuantidade::keyPressEvent(QKeyEvent* evento) {
    // Emitted before the key takes effect, so a receiver can still adjust the text the key will
    // act on.
    emit TeclaPressionada();
    const QString texto = evento->text();
    // Arrows give no text and Enter gives an unprintable "\r", so they skip podeDigitar; Backspace
    // is let through to the checks below.
    if (texto.size() != 1 || (!texto[0].isPrint() && texto[0] != QLatin1Char('\b'))) {
        QLineEdit::keyPressEvent(evento); // movement and editing keys
        return;
    }
    evento->accept();
    if (!podeDigitar())
        return;
    switch (AcaoTeclaQuantidade(texto[0], grade_)) {
    case AcaoTecla::Celula:
        QLineEdit::keyPressEvent(evento);
        break;
    case AcaoTecla::Pesquisa:
        emit ParaPesquisa(texto);
        break;
    case AcaoTecla::Descarta:
        break;
    }
}

void EditorQuantidade::keyReleaseEvent(QKeyEvent* evento) {
    QLineEdit::keyReleaseEvent(evento);
    emit TeclaSolta();
}

} // namespace orvik
