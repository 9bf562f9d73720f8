#pragma once

#include <QStyledItemDelegate>

class QTableView;

namespace orvik {

class ModeloLinhasProduto;

// Paints a product grid's cells: the focused row's name cell highlighted, and on rows of a combo the
// button that opens it.
class DelegadoLinhaProduto final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DelegadoLinhaProduto)

public:
    DelegadoLinhaProduto(QTableView& grade, const ModeloLinhasProduto& modelo);
    ~DelegadoLinhaProduto() override;

    static QRect RetanguloBotaoCombo(const QRect& celula);

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    bool editorEvent(QEvent* evento, QAbstractItemModel* modelo, const QStyleOptionViewItem& opcao,
                     const QModelIndex& indice) override;
    bool helpEvent(QHelpEvent* evento, QAbstractItemView* visao, const QStyleOptionViewItem& opcao,
                   const QModelIndex& indice) override;

signals:
    void AbrirCombo(int linha);

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    bool TemBotaoCombo(const QModelIndex& indice) const;

    QTableView& grade_;
    const ModeloLinhasProduto& modelo_;
};

} // namespace orvik
