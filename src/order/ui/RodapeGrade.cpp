/*
 * Paints the model's sums in bold under the matching columns of a grid that it holds by reference.
 * It keeps no copy of widths or sums: header, scroll and model signals only ask for a repaint, and
 * paintEvent reads everything afresh. The grid and the model must therefore outlive the footer's
 * last paint.
 */
#include "order/ui/RodapeGrade.h"

#include "order/ui/ModeloLinhasProduto.h"

#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace orvik {

RodapeGrade::RodapeGrade(QTableView& grade, const ModeloLinhasProduto& modelo, QWidget* pai)
    : QWidget(pai), grade_(grade), modelo_(modelo) {
    auto repinta = [this] { update(); };
    connect(grade.horizontalHeader(), &QHeaderView::sectionResized, this, repinta);
    connect(grade.horizontalHeader(), &QHeaderView::geometriesChanged, this, repinta);
    connect(grade.horizontalHeader(), &QHeaderView::sectionCountChanged, this, repinta);
    connect(grade.horizontalScrollBar(), &QScrollBar::valueChanged, this, repinta);
    connect(&modelo, &QAbstractItemModel::modelReset, this, repinta);
    connect(&modelo, &QAbstractItemModel::dataChanged, this, repinta);
    connect(&modelo, &QAbstractItemModel::layoutChanged, this, repinta);
}

RodapeGrade::~RodapeGrade() = default;

QString RodapeGrade::TextoSoma(std::size_t i) const {
    // Brazilian format with two decimals: 1234.5 gives "1.234,50".
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil.toString(modelo_.Somas().at(i), 'f', 2);
}

QSize RodapeGrade::sizeHint() const {
    return {100, fontMetrics().height() + 8};
}

void RodapeGrade::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.fillRect(rect(), palette().color(QPalette::AlternateBase));
    pintor.setPen(palette().color(QPalette::Mid));
    pintor.drawLine(rect().topLeft(), rect().topRight());
    pintor.setPen(palette().color(QPalette::Text));
    QFont fonte = grade_.font();
    fonte.setBold(true);
    pintor.setFont(fonte);
    const QHeaderView* cabecalho = grade_.horizontalHeader();
    // Section positions count from the grid's viewport, which may start further right than this
    // widget. With the viewport 3 pixels in and a column at 120, the cell starts at 123; scrolling
    // is already part of the section position.
    const int deslocamento = mapFromGlobal(grade_.viewport()->mapToGlobal(QPoint(0, 0))).x();
    for (std::size_t i = 0; i < CamposRodape.size(); ++i) {
        const int coluna = modelo_.Configuracao().Coluna(CamposRodape[i]);
        // A sum whose field has no column in this grid, or whose column is hidden, is left out.
        if (coluna < 0 || grade_.isColumnHidden(coluna))
            continue;
        const QRect celula(deslocamento + cabecalho->sectionViewportPosition(coluna), 0,
                           cabecalho->sectionSize(coluna), height());
        pintor.drawText(celula.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, TextoSoma(i));
    }
}

} // namespace orvik
