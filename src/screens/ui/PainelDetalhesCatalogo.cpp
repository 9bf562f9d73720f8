/*
 * Shows a product's text beside a small read-only grid of its ranges. Mostra fills the label and
 * the model; Destaca then works on the ranges the model holds, so the details must be shown before
 * a typed quantity can find its range.
 */
#include "screens/ui/PainelDetalhesCatalogo.h"

#include "order/ui/ModeloFaixas.h"
#include "screens/FaixasCatalogo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace orvik {

PainelDetalhesCatalogo::PainelDetalhesCatalogo(QWidget* pai) : QFrame(pai) {
    setObjectName(QStringLiteral("PainelDetalhes"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // The object name in the selector keeps the border and background off the child widgets, which
    // would inherit a plain rule.
    setStyleSheet(QStringLiteral("#PainelDetalhes { background: white; border: 1px solid #2F3B4C; }"));
    lbTexto_ = new QLabel(this);
    lbTexto_->setWordWrap(true);
    lbTexto_->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold; color: #2F3B4C;"));
    modelo_ = new ModeloFaixas(this, ModeloFaixas::Destaque::MesmoProgressivo);
    grade_ = new QTableView(this);
    grade_->setModel(modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::NoSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setFocusPolicy(Qt::NoFocus);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // With a fixed grid size, the label's stretch of 1 takes all the remaining width.
    grade_->setFixedWidth(320);
    grade_->setFixedHeight(120);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->addWidget(lbTexto_, 1);
    layout->addWidget(grade_);
}

PainelDetalhesCatalogo::~PainelDetalhesCatalogo() = default;

void PainelDetalhesCatalogo::Mostra(const DetalhesCatalogo& detalhes) {
    lbTexto_->setText(detalhes.texto);
    modelo_->Define(detalhes.faixas);
}

void PainelDetalhesCatalogo::Destaca(const QString& textoDigitado) {
    const int focada = FaixaFocadaCatalogo(modelo_->Faixas(), textoDigitado);
    // Called for a negative index too, so the model hears that no range is focused; only the
    // scroll needs a real row.
    modelo_->Posiciona(focada, textoDigitado);
    if (focada >= 0)
        grade_->scrollTo(modelo_->index(focada, 0));
}

} // namespace orvik
