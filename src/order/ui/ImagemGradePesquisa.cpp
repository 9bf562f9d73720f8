/*
 * Draws a combo-box shaped button in the image column of a product grid and opens the row's
 * picture on a left click. AbreImagem then moves to the same row's quantity cell, makes sure an
 * editor is open there and sends it an Enter, so the cell's own key handling does the rest. Rows
 * for which the model returns no line get neither button nor picture.
 */
#include "order/ui/ImagemGradePesquisa.h"

#include "order/ui/ModeloLinhasProduto.h"
#include "screens/ui/UImagem.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

namespace orvik {

ImagemGradePesquisa::ImagemGradePesquisa(QTableView& grade, const ModeloLinhasProduto& modelo, QWidget& home)
    : QStyledItemDelegate(&grade), grade_(grade), modelo_(modelo), home_(home) {
    // A negative column means the configuration has no image column; the delegate is then never
    // installed on the grid.
    const int coluna = modelo.Configuracao().Coluna(CampoProduto::IMG);
    if (coluna >= 0)
        grade.setItemDelegateForColumn(coluna, this);
}

ImagemGradePesquisa::~ImagemGradePesquisa() = default;

void ImagemGradePesquisa::paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
                                const QModelIndex& indice) const {
    QStyledItemDelegate::paint(pintor, opcao, indice);
    if (!modelo_.Linha(indice.row()))
        return;
    QStyleOptionComboBox botao;
    botao.rect = opcao.rect.adjusted(1, 1, -1, -1);
    botao.state = QStyle::State_Enabled;
    botao.currentText = QStringLiteral("Img");
    // Without a widget in the option, the application's style draws the button.
    const QStyle* estilo = opcao.widget ? opcao.widget->style() : QApplication::style();
    estilo->drawComplexControl(QStyle::CC_ComboBox, &botao, pintor, opcao.widget);
    estilo->drawControl(QStyle::CE_ComboBoxLabel, &botao, pintor, opcao.widget);
}

bool ImagemGradePesquisa::editorEvent(QEvent* evento, QAbstractItemModel* modelo,
                                      const QStyleOptionViewItem& opcao, const QModelIndex& indice) {
    // Only a left release on a row with a line is consumed; other events keep the base handling.
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton && modelo_.Linha(indice.row())) {
        AbreImagem(indice.row());
        return true;
    }
    return QStyledItemDelegate::editorEvent(evento, modelo, opcao, indice);
}

void ImagemGradePesquisa::AbreImagem(int linha) {
    const LinhaProduto* produto = modelo_.Linha(linha);
    if (!produto)
        return;
    AbreImagemProduto(home_, produto->NOME_PRODUTO, produto->PRODUTO_ID,
                      produto->QUANTIDADE ? QString::number(*produto->QUANTIDADE) : QString());
    const int quantidade = modelo_.Configuracao().Coluna(CampoProduto::QUANTIDADE);
    const QModelIndex celula = grade_.model()->index(linha, quantidade);
    grade_.setFocus();
    grade_.setCurrentIndex(celula);
    // The Enter goes to the cell's editor, whose key handling takes a confirmed quantity.
    if (!grade_.indexWidget(celula))
        grade_.edit(celula);
    // Looked up again because edit() may just have created the editor; if there is still none, the
    // grid itself gets the key.
    QWidget* alvo = grade_.indexWidget(celula) ? grade_.indexWidget(celula) : &grade_;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(alvo, &enter);
}

} // namespace orvik
