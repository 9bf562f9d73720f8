#pragma once

#include <QStyledItemDelegate>

namespace orvik {

// A cell with a colour of its own keeps it on a selected row, with its text drawn black.
class DelegadoCorSelecionada final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;
};

} // namespace orvik
