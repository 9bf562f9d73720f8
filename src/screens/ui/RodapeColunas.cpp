#include "screens/ui/RodapeColunas.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace orvik {

RodapeColunas::RodapeColunas(QTableView& grade, std::function<QString(int coluna)> texto, QWidget* pai)
    : QWidget(pai), grade_(grade), texto_(std::move(texto)) {
    auto repinta = [this] { update(); };
    connect(grade.horizontalHeader(), &QHeaderView::sectionResized, this, repinta);
    connect(grade.horizontalHeader(), &QHeaderView::geometriesChanged, this, repinta);
    connect(grade.horizontalScrollBar(), &QScrollBar::valueChanged, this, repinta);
}

RodapeColunas::~RodapeColunas() = default;

QSize RodapeColunas::sizeHint() const {
    return {100, fontMetrics().height() + 8};
}

void RodapeColunas::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    pintor.fillRect(rect(), palette().color(QPalette::AlternateBase));
    pintor.setPen(palette().color(QPalette::Mid));
    pintor.drawLine(rect().topLeft(), rect().topRight());
    pintor.setPen(palette().color(QPalette::Text));
    QFont fonte = grade_.font();
    fonte.setBold(true);
    pintor.setFont(fonte);
    const QHeaderView* cabecalho = grade_.horizontalHeader();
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
