/*
 * Paints a line of column texts aligned with the columns of a grid. Nothing is cached: each paint
 * asks the callback for the texts and the grid's header for the positions, and header or scroll
 * changes merely request a repaint. The grid is held by reference and must outlive the painting.
 */
#include "screens/ui/RodapeColunas.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace orvik {

RodapeColunas::RodapeColunas(QTableView& grade, std::function<QString(int coluna)> texto, QWidget* pai)
    : QWidget(pai), grade_(grade), texto_(std::move(texto)) {
    // Changes in the texts themselves send no signal here, so whoever changes them must call
    // update().
    auto repinta = [this] { update(); };
    connect(grade.horizontalHeader(), &QHeaderView::sectionResized, this, repinta);
    connect(grade.horizontalHeader(), &QHeaderView::geometriesChanged, this, repinta);
    connect(grade.horizontalScrollBar(), &QScrollBar::valueChanged, this, repinta);
}

RodapeColunas::~RodapeColunas() = default;

// Shared by measuring and painting, so that the widths computed in AlargaColunas hold for the bold
// text drawn.
QFont RodapeColunas::Fonte() const {
    QFont fonte = grade_.font();
    fonte.setBold(true);
    return fonte;
}

void RodapeColunas::AlargaColunas() {
    const QFontMetrics medida(Fonte());
    for (int coluna = 0; coluna < grade_.horizontalHeader()->count(); ++coluna) {
        // A text 58 pixels wide asks for 70: a column of 60 grows to 70, one of 90 stays. The 12
        // covers the 6 pixels of margin used when painting.
        const int largura = medida.horizontalAdvance(texto_(coluna)) + 12;
        if (grade_.columnWidth(coluna) < largura)
            grade_.setColumnWidth(coluna, largura);
    }
}

QSize RodapeColunas::sizeHint() const {
    return {100, fontMetrics().height() + 8};
}

void RodapeColunas::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.fillRect(rect(), palette().color(QPalette::AlternateBase));
    pintor.setPen(palette().color(QPalette::Mid));
    pintor.drawLine(rect().topLeft(), rect().topRight());
    pintor.setPen(palette().color(QPalette::Text));
    pintor.setFont(Fonte());
    const QHeaderView* cabecalho = grade_.horizontalHeader();
    // The grid's cells may start further right than this widget, after a frame for example, so
    // their origin is converted through global coordinates. Horizontal scrolling is already part
    // of sectionViewportPosition.
    const int deslocamento = mapFromGlobal(grade_.viewport()->mapToGlobal(QPoint(0, 0))).x();
    for (int coluna = 0; coluna < cabecalho->count(); ++coluna) {
        const QString texto = texto_(coluna);
        if (texto.isEmpty() || grade_.isColumnHidden(coluna))
            continue;
        const QRect celula(deslocamento + cabecalho->sectionViewportPosition(coluna), 0,
                           cabecalho->sectionSize(coluna), height());
        pintor.drawText(celula.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, texto);
    }
}

} // namespace orvik
