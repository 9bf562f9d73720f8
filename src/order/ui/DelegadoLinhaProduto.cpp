/*
 * Draws and edits the cells of a product grid on top of the standard item delegate. The combo
 * button is not a widget: it is painted into the name cell, and clicks and tooltips are tested
 * against the same computed rectangle. Quantity cells get their own editor, which is announced by
 * a signal so that the receiver can connect to it. Enter in that editor is reported only after the
 * standard handling has queued the commit of the value.
 */
#include "order/ui/DelegadoLinhaProduto.h"

#include "order/ui/AparenciaGrade.h"
#include "order/ui/EditorQuantidade.h"
#include "order/ui/ModeloLinhasProduto.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QToolTip>

namespace orvik {

// The grid owns the delegate as its child. The model is only referenced, so it must outlive the
// delegate.
DelegadoLinhaProduto::DelegadoLinhaProduto(QTableView& grade, const ModeloLinhasProduto& modelo)
    : QStyledItemDelegate(&grade), grade_(grade), modelo_(modelo) {}

DelegadoLinhaProduto::~DelegadoLinhaProduto() = default;

QRect DelegadoLinhaProduto::RetanguloBotaoCombo(const QRect& celula) {
    // A square two pixels in from the right edge. A cell of 200 by 24 at the origin gives a side
    // of 20 at x 178 and y 2; below a height of 16 the side stays at 12.
    const int lado = std::max(12, celula.height() - 4);
    return QRect(celula.right() - lado - 1, celula.top() + (celula.height() - lado) / 2, lado, lado);
}

bool DelegadoLinhaProduto::TemBotaoCombo(const QModelIndex& indice) const {
    const LinhaProduto* linha = modelo_.Linha(indice.row());
    // Painting, clicking and the tooltip all ask here, so the button reacts exactly where it is
    // drawn. A row the model does not know has none.
    return linha && linha->COMBO &&
           indice.column() == modelo_.Configuracao().Coluna(CampoProduto::NOME_PRODUTO);
}

void DelegadoLinhaProduto::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    // Only the row is compared with the current index, so the name stays highlighted while the
    // focus is in another cell of that row.
    if (indice.column() != modelo_.Configuracao().Coluna(CampoProduto::NOME_PRODUTO) ||
        indice.row() != grade_.currentIndex().row())
        return;
    const LinhaProduto* linha = modelo_.Linha(indice.row());
    if (!linha)
        return;
    opcao->backgroundBrush = CorFundoNomeFocadoGrade();
    const QColor texto = CorTextoNomeFocadoGrade(*linha, modelo_.Configuracao().pedido);
    // Styles draw a selected cell with the Highlight colours and others with Text, so both are set
    // to keep the look the same in either state.
    opcao->palette.setColor(QPalette::Text, texto);
    opcao->palette.setColor(QPalette::HighlightedText, texto);
    opcao->palette.setColor(QPalette::Highlight, CorFundoNomeFocadoGrade());
}

void DelegadoLinhaProduto::paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
                                 const QModelIndex& indice) const {
    // The standard painting comes first, otherwise the cell's background and text would cover the
    // button.
    QStyledItemDelegate::paint(pintor, opcao, indice);
    if (!TemBotaoCombo(indice))
        return;
    QStyleOptionButton botao;
    botao.rect = RetanguloBotaoCombo(opcao.rect);
    botao.state = QStyle::State_Enabled | QStyle::State_Raised;
    botao.text = QStringLiteral("…");
    const QStyle* estilo = opcao.widget ? opcao.widget->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_PushButton, &botao, pintor, opcao.widget);
}

bool DelegadoLinhaProduto::editorEvent(QEvent* evento, QAbstractItemModel* modelo,
                                       const QStyleOptionViewItem& opcao, const QModelIndex& indice) {
    if (evento->type() == QEvent::MouseButtonRelease && TemBotaoCombo(indice)) {
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        // The release decides, and only with the left button inside the rectangle; other clicks on
        // the name cell keep their standard handling.
        if (mouse->button() == Qt::LeftButton &&
            RetanguloBotaoCombo(opcao.rect).contains(mouse->position().toPoint())) {
            emit AbrirCombo(indice.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(evento, modelo, opcao, indice);
}

bool DelegadoLinhaProduto::helpEvent(QHelpEvent* evento, QAbstractItemView* visao,
                                     const QStyleOptionViewItem& opcao, const QModelIndex& indice) {
    if (evento->type() == QEvent::ToolTip && TemBotaoCombo(indice) &&
        RetanguloBotaoCombo(opcao.rect).contains(evento->pos())) {
        QToolTip::showText(evento->globalPos(), QStringLiteral("Abrir Combo"), visao);
        return true;
    }
    return QStyledItemDelegate::helpEvent(evento, visao, opcao, indice);
}

QWidget* DelegadoLinhaProduto::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                                            const QModelIndex& indice) const {
    if (indice.column() != modelo_.Configuracao().Coluna(CampoProduto::QUANTIDADE))
        return QStyledItemDelegate::createEditor(pai, opcao, indice);
    auto* editor =
        new EditorQuantidade(modelo_.Configuracao().pedido ? GradeItens::Pedido : GradeItens::Pesquisa, pai);
    // Emitted before the view fills the editor with the cell's value, so a receiver that connects
    // here also sees that first text change.
    emit EditorCriado(editor, indice.row());
    return editor;
}

bool DelegadoLinhaProduto::eventFilter(QObject* objeto, QEvent* evento) {
    // Worked out before the standard filter runs, since that filter starts committing and closing
    // the editor on Enter.
    const bool enter = qobject_cast<EditorQuantidade*>(objeto) && evento->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Enter);
    const bool tratado = QStyledItemDelegate::eventFilter(objeto, evento);
    // The value is handed over in a queued call: this one follows it.
    if (enter)
        QMetaObject::invokeMethod(
            this, [this] { emit EnterNaQuantidade(); }, Qt::QueuedConnection);
    return tratado;
}

} // namespace orvik
