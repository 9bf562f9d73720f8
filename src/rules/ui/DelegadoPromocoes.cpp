/*
 * Draws the cells of the promotions tree and turns a click on a combo's button into a signal. The
 * button is not a widget: paint draws it, sizeHint reserves its width and editorEvent tests the
 * mouse against the same AreaBotao rectangle. TemBotao decides for all three, so what is drawn is
 * also what can be clicked.
 */
#include "rules/ui/DelegadoPromocoes.h"

#include "rules/ui/ModeloPromocoes.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace orvik {

DelegadoPromocoes::DelegadoPromocoes(const ModeloPromocoes& modelo, QObject* pai)
    : QStyledItemDelegate(pai), modelo_(modelo) {}

// The level test is needed because Promocao also answers for item and gift rows, giving the
// promotion above them.
bool DelegadoPromocoes::TemBotao(const QModelIndex& indice) const {
    const PromocaoCliente* promocao = modelo_.Promocao(indice);
    return indice.column() == ModeloPromocoes::Codigo &&
           modelo_.NivelDe(indice) == ModeloPromocoes::NivelPromocao && promocao && promocao->Combo();
}

namespace {

constexpr int LarguraBotao = 26;

} // namespace

// QRect::right() is the last pixel inside the cell. In a cell at 0,0 of 100 by 20 the button
// starts at 99 - 25 = 74, is 24 wide and 18 high, and leaves a margin inside the cell.
QRect DelegadoPromocoes::AreaBotao(const QRect& celula) {
    return QRect(celula.right() - (LarguraBotao - 1), celula.top() + 1, LarguraBotao - 2,
                 celula.height() - 2);
}

// The combo's code and its button side by side: the column fitted to its contents shows both.
QSize DelegadoPromocoes::sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
    QSize tamanho = QStyledItemDelegate::sizeHint(opcao, indice);
    if (TemBotao(indice))
        tamanho.rwidth() += LarguraBotao;
    return tamanho;
}

void DelegadoPromocoes::paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
                              const QModelIndex& indice) const {
    // Row colours stay visible on the focused row: the selection only frames it.
    QStyleOptionViewItem propria = opcao;
    const QVariant fundo = indice.data(Qt::BackgroundRole);
    // Fills the full cell, since the inherited paint is given a narrower rectangle when there is a
    // button and would leave the strip under it uncoloured.
    if (fundo.isValid())
        pintor->fillRect(opcao.rect, fundo.value<QColor>());
    if (TemBotao(indice))
        propria.rect.setRight(AreaBotao(opcao.rect).left() - 1); // the code is not drawn under the button
    if (fundo.isValid() && (opcao.state & QStyle::State_Selected)) {
        propria.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(pintor, propria, indice);
        pintor->setPen(opcao.palette.highlight().color());
        // drawRect draws its right and bottom lines one pixel past the size, so the frame is
        // shrunk to stay in the cell.
        pintor->drawRect(opcao.rect.adjusted(0, 0, -1, -1));
    } else {
        QStyledItemDelegate::paint(pintor, propria, indice);
    }
    if (!TemBotao(indice))
        return;
    QStyleOptionButton botao;
    botao.rect = AreaBotao(opcao.rect);
    botao.text = QStringLiteral("+");
    botao.state = QStyle::State_Enabled | QStyle::State_Raised;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &botao, pintor);
}

// EditorCriado goes out before the view receives the editor, so a listener can set it up before
// the cell's text is loaded.
QWidget* DelegadoPromocoes::createEditor(QWidget* pai, const QStyleOptionViewItem&,
                                         const QModelIndex&) const {
    auto* editor = new QLineEdit(pai);
    editor->setFrame(false);
    emit EditorCriado(editor);
    return editor;
}

bool DelegadoPromocoes::editorEvent(QEvent* evento, QAbstractItemModel* modelo,
                                    const QStyleOptionViewItem& opcao, const QModelIndex& indice) {
    // The type is checked before the cast, which is valid only for mouse events. Only the release
    // over the button is consumed; the press still reaches the inherited handling.
    if (evento->type() == QEvent::MouseButtonRelease && TemBotao(indice) &&
        AreaBotao(opcao.rect).contains(static_cast<QMouseEvent*>(evento)->position().toPoint())) {
        emit BotaoCombo(indice);
        return true;
    }
    return QStyledItemDelegate::editorEvent(evento, modelo, opcao, indice);
}

} // namespace orvik
