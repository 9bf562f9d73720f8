/*
 * Lays out six caption and field rows, with the value of one instalment below them. The captions,
 * the fields and the table of texts share the index of the Total enum, so a row keeps its meaning
 * only while all of them stay in that order. Nothing is calculated here: the fields start at
 * "0,00", and Campo and ValorParcela hand the widgets out to be filled.
 */
#include "order/ui/PainelTotais.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvik {

PainelTotais::PainelTotais(QWidget* pai) : QWidget(pai) {
    // Entry i belongs to enum value i, e.g. index 2 is TotalSt. The loop below runs to the size of
    // campos_, so a shorter table would be read past its end.
    const std::pair<const char*, const char*> linhas[] = {
        {"Total Pedido", "Total do pedido"},
        {"Total Disp.", "Total com estoque disponível"},
        {"Total ST.", "Total imposto Substituição Tributária"},
        {"Desc. Fin.", "Total do desconto finenceiro"},
        {"Desc. Bônus", "Total do desconto bônus"},
        {"Total Liquido", "Total liquido do pedido"},
    };
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setVerticalSpacing(2);
    for (std::size_t i = 0; i < campos_.size(); ++i) {
        titulos_[i] = new QLabel(QString::fromUtf8(linhas[i].first), this);
        campos_[i] = new QLineEdit(QStringLiteral("0,00"), this);
        campos_[i]->setReadOnly(true);
        campos_[i]->setFocusPolicy(Qt::NoFocus);
        campos_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        campos_[i]->setToolTip(QString::fromUtf8(linhas[i].second));
        campos_[i]->setStyleSheet(
            QStringLiteral("QLineEdit { background: rgb(64, 128, 128); color: yellow; }"));
        grade->addWidget(titulos_[i], static_cast<int>(i), 0);
        grade->addWidget(campos_[i], static_cast<int>(i), 1);
    }
    valorParcela_ = new QLabel(QStringLiteral("R$ 0,00"), this);
    valorParcela_->setObjectName(QStringLiteral("ValorParcela"));
    valorParcela_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fonte = valorParcela_->font();
    fonte.setBold(true);
    valorParcela_->setFont(fonte);
    // Goes to row 6, the first one after rows 0 to 5, and spans both columns.
    grade->addWidget(valorParcela_, static_cast<int>(campos_.size()), 0, 1, 2);
}

PainelTotais::~PainelTotais() = default;

void PainelTotais::MostraLinha(Total total, bool visivel) {
    titulos_.at(total)->setVisible(visivel);
    campos_.at(total)->setVisible(visivel);
}

bool PainelTotais::LinhaVisivel(Total total) const {
    // isHidden() reflects the row's own flag; isVisible() would also be false while the window
    // itself is not on screen.
    return !campos_.at(total)->isHidden();
}

void PainelTotais::DefineCorValorParcela(const QColor& cor) {
    QPalette paleta = valorParcela_->palette();
    paleta.setColor(QPalette::WindowText, cor);
    valorParcela_->setPalette(paleta);
}

} // namespace orvik
