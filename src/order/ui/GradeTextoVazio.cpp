/*
 * Paints the table as usual, then, while the model is missing or has no rows, writes the given
 * text centred near the top of the viewport.
 */
#include "order/ui/GradeTextoVazio.h"

#include <QPainter>

namespace orvik {

GradeTextoVazio::GradeTextoVazio(QString textoVazio, QWidget* pai)
    : QTableView(pai), textoVazio_(std::move(textoVazio)) {}

GradeTextoVazio::~GradeTextoVazio() = default;

void GradeTextoVazio::paintEvent(QPaintEvent* evento) {
    QTableView::paintEvent(evento);
    if (model() && model()->rowCount() > 0)
        return;
    // Opened after the base paint, so the text lies on top.
    QPainter pintor(viewport());
    pintor.setPen(palette().color(QPalette::PlaceholderText));
    pintor.drawText(viewport()->rect().adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop, textoVazio_);
}

} // namespace orvik
