#pragma once

#include <QStyledItemDelegate>

class QTableView;

namespace orvik {

class EditorQuantidade;
class ModeloLinhasProduto;

// Paints a product grid's cells: the focused row's name cell highlighted, and on rows of a combo the
// button that opens it. The "Qtde." cell is edited with EditorQuantidade.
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
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override;

signals:
    void AbrirCombo(int linha);
    void EditorCriado(EditorQuantidade* editor, int linha) const;
    // After Enter in the "Qtde." cell, once the value was handed over.
    void EnterNaQuantidade() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    bool TemBotaoCombo(const QModelIndex& indice) const;

    QTableView& grade_;
    const ModeloLinhasProduto& modelo_;
};

} // namespace orvik
