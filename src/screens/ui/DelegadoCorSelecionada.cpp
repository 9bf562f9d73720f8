/*
 * Clears the selected state of a cell that has its own background before it is painted, so the
 * highlight does not cover that colour.
 */
#include "screens/ui/DelegadoCorSelecionada.h"

namespace orvik {

void DelegadoCorSelecionada::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const QVariant fundo = indice.data(Qt::BackgroundRole);
    if (!fundo.isValid() || !(opcao->state & QStyle::State_Selected))
        return;
    opcao->state &= ~QStyle::State_Selected;
    opcao->backgroundBrush = fundo.value<QColor>();
    // Without the selected state the style reads Text, not HighlightedText.
    opcao->palette.setColor(QPalette::Text, Qt::black);
}

} // namespace orvik
