#pragma once

#include <QStyledItemDelegate>

class QTableView;

namespace orvik {

class ModeloLinhasProduto;

// The search grid's "Img" column (hidden by default): each cell carries a drop-down button that shows the
// row's product picture. Afterwards the row's "Qtde." cell gets the focus and an Enter, so that a
// quantity confirmed in the picture window is taken as if typed.
class ImagemGradePesquisa final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImagemGradePesquisa)

public:
    ImagemGradePesquisa(QTableView& grade, const ModeloLinhasProduto& modelo, QWidget& home);
    ~ImagemGradePesquisa() override;

    void AbreImagem(int linha);

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    bool editorEvent(QEvent* evento, QAbstractItemModel* modelo, const QStyleOptionViewItem& opcao,
                     const QModelIndex& indice) override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override {
        return nullptr;
    }

private:
    QTableView& grade_;
    const ModeloLinhasProduto& modelo_;
    QWidget& home_;
};

} // namespace orvik
