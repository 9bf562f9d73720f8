/*
 * Stacks an adjustable spacer above a coloured frame that holds the range grid, so the spacer's
 * height decides where the visible part begins. There is no timer here: a caller drives the
 * blinking, and each step checks the model for rows before it recolours the frame.
 */
#include "order/ui/PainelFaixas.h"

#include "order/ui/GradeTextoVazio.h"
#include "order/ui/ModeloFaixas.h"

#include <QFrame>
#include <QHeaderView>
#include <QVBoxLayout>

namespace orvik {

namespace {

const QColor kArdosia(115, 125, 138);
const QColor kVerdeAzulado(64, 128, 128);

} // namespace

PainelFaixas::PainelFaixas(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("PainelFaixas"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    espaco_ = new QWidget(this);
    espaco_->setFixedHeight(0);
    moldura_ = new QFrame(this);
    // Without this the frame would not paint its palette's window colour, and the blinking would
    // not show.
    moldura_->setAutoFillBackground(true);
    auto* dentro = new QVBoxLayout(moldura_);
    dentro->setContentsMargins(4, 4, 4, 4);
    modelo_ = new ModeloFaixas(this);
    grade_ = new GradeTextoVazio(QStringLiteral("Sem promoções"), moldura_);
    grade_->setObjectName(QStringLiteral("GradeFaixas"));
    grade_->setModel(modelo_);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionMode(QAbstractItemView::NoSelection);
    // Clicking the grid must not take the keyboard from the field where a quantity is being typed.
    grade_->setFocusPolicy(Qt::NoFocus);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    dentro->addWidget(grade_);
    coluna->addWidget(espaco_);
    coluna->addWidget(moldura_, 1);
    setFixedWidth(260);
    DefineCor(kArdosia);
}

PainelFaixas::~PainelFaixas() = default;

void PainelFaixas::Cobre(int topo) {
    // A negative offset counts as 0, the full height.
    topo_ = std::max(0, topo);
    espaco_->setFixedHeight(topo_);
}

void PainelFaixas::Pisca() {
    // With rows the state flips on each call. Once the list is empty the next call turns it off,
    // so a later list starts with teal.
    aceso_ = modelo_->rowCount() > 0 && !aceso_;
    DefineCor(aceso_ ? kVerdeAzulado : kArdosia);
}

QColor PainelFaixas::Cor() const {
    return moldura_->palette().color(QPalette::Window);
}

void PainelFaixas::DefineCor(const QColor& cor) {
    QPalette paleta = moldura_->palette();
    paleta.setColor(QPalette::Window, cor);
    moldura_->setPalette(paleta);
}

} // namespace orvik
