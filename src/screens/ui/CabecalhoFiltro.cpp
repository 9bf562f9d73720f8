/*
 * A table header that adds a filter button to the right end of each column. Painting draws the
 * normal section in a narrower area and the button beside it; a left press on the button opens a
 * menu of the column's values, and the choice goes to the FiltroColunas object. That object holds
 * the filter state, is kept by reference and must outlive the header.
 */
#include "screens/ui/CabecalhoFiltro.h"

#include "screens/ui/FiltroColunas.h"

#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace orvik {

namespace {

constexpr int LarguraBotao = 16;

} // namespace

CabecalhoFiltro::CabecalhoFiltro(FiltroColunas& filtro, QWidget* pai)
    : QHeaderView(Qt::Horizontal, pai), filtro_(filtro) {
    setSectionsClickable(true);
    setSortIndicatorShown(true);
}

CabecalhoFiltro::~CabecalhoFiltro() = default;

QRect CabecalhoFiltro::AreaBotao(int secao) const {
    // Works in viewport coordinates, so it follows scrolling. A section at 100 with width 80 ends
    // at 180 and its button covers 162 to 177.
    const int direita = sectionViewportPosition(secao) + sectionSize(secao);
    return {direita - LarguraBotao - 2, 2, LarguraBotao, height() - 4};
}

QMenu* CabecalhoFiltro::MenuFiltro(int coluna) {
    auto* menu = new QMenu(this);
    // The menu is shown with popup, which returns at once, so it has to live on the heap and
    // delete itself when closed. The action group is its child and goes with it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* grupo = new QActionGroup(menu);
    const QString atual = filtro_.Filtro(coluna);
    const auto acrescenta = [&](const QString& texto, const QString& valor) {
        QAction* acao = menu->addAction(texto);
        acao->setCheckable(true);
        acao->setChecked(valor == atual);
        grupo->addAction(acao);
        // The column and value are captured by copy because the action fires after this function
        // has returned.
        connect(acao, &QAction::triggered, this,
                [this, coluna, valor] { filtro_.DefineFiltro(coluna, valor); });
    };
    acrescenta(Todos(), {});
    for (const QString& valor : filtro_.ValoresDistintos(coluna))
        acrescenta(valor.isEmpty() ? QStringLiteral("(Vazios)") : valor, valor);
    return menu;
}

void CabecalhoFiltro::paintSection(QPainter* pintor, const QRect& retangulo, int secao) const {
    pintor->save();
    // The base class gets the rectangle without the button strip, so the title and sort arrow stay
    // clear of it; save and restore undo whatever it changes in the painter.
    QHeaderView::paintSection(pintor, retangulo.adjusted(0, 0, -LarguraBotao - 2, 0), secao);
    pintor->restore();
    QStyleOptionHeader fundo;
    initStyleOption(&fundo);
    fundo.rect =
        QRect(retangulo.right() - LarguraBotao - 2, retangulo.top(), LarguraBotao + 3, retangulo.height());
    fundo.section = secao;
    style()->drawControl(QStyle::CE_HeaderSection, &fundo, pintor, this);
    QStyleOption seta;
    seta.initFrom(this);
    seta.rect = QRect(retangulo.right() - LarguraBotao, retangulo.top() + retangulo.height() / 2 - 4, 10, 8);
    // The arrow takes the highlight colour while the column has a filter.
    if (!filtro_.Filtro(secao).isEmpty())
        seta.palette.setColor(QPalette::ButtonText, palette().color(QPalette::Highlight));
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &seta, pintor, this);
}

void CabecalhoFiltro::mousePressEvent(QMouseEvent* evento) {
    const int secao = logicalIndexAt(evento->position().toPoint());
    // The section is -1 beyond the last column, and this is tested before the button area is
    // computed from it.
    if (evento->button() == Qt::LeftButton && secao >= 0 &&
        AreaBotao(secao).contains(evento->position().toPoint())) {
        MenuFiltro(secao)->popup(viewport()->mapToGlobal(AreaBotao(secao).bottomLeft()));
        // The base class does not see this press, so opening the filter neither sorts nor starts a
        // resize.
        return;
    }
    QHeaderView::mousePressEvent(evento);
}

QSize CabecalhoFiltro::sectionSizeFromContents(int secao) const {
    QSize tamanho = QHeaderView::sectionSizeFromContents(secao);
    // Adds the button's width and a small margin, so a column fitted to its contents still shows
    // the whole title.
    tamanho.rwidth() += LarguraBotao + 4;
    return tamanho;
}

} // namespace orvik
