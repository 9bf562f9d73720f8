#pragma once

#include <QStyledItemDelegate>

namespace orvik {

class ModeloPromocoes;

// Paints the button of a combo's "Código" cell and reports its click; gives the "Qtde." cells their editor.
class DelegadoPromocoes final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DelegadoPromocoes)

public:
    DelegadoPromocoes(const ModeloPromocoes& modelo, QObject* pai);

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override;
    bool editorEvent(QEvent* evento, QAbstractItemModel* modelo, const QStyleOptionViewItem& opcao,
                     const QModelIndex& indice) override;

    // Where the combo button sits in a cell.
    static QRect AreaBotao(const QRect& celula);

signals:
    void BotaoCombo(const QModelIndex& indice);
    void EditorCriado(QWidget* editor) const;

private:
    bool TemBotao(const QModelIndex& indice) const;

    const ModeloPromocoes& modelo_;
};

} // namespace orvik
