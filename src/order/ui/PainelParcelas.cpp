#include "order/ui/PainelParcelas.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace orvik {

namespace {

QLineEdit* Campo(QWidget* pai, const QString& dica, int largura) {
    auto* campo = new QLineEdit(pai);
    campo->setAlignment(Qt::AlignCenter);
    campo->setToolTip(dica);
    campo->setFixedWidth(largura);
    return campo;
}

QLineEdit* CampoSomenteLeitura(QWidget* pai, const QString& dica) {
    QLineEdit* campo = Campo(pai, dica, 72);
    campo->setReadOnly(true);
    campo->setFrame(false);
    campo->setFocusPolicy(Qt::NoFocus);
    return campo;
}

} // namespace

PainelParcelas::PainelParcelas(QWidget* pai) : QWidget(pai) {
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setHorizontalSpacing(4);
    grade->setVerticalSpacing(2);
    auto* digitos = new QIntValidator(0, 99999, this);
    for (std::size_t i = 0; i < parcelas_.size(); ++i) {
        const QString titulo = QStringLiteral("%1ª Par.").arg(i + 1);
        parcelas_[i] = Campo(this, titulo, 48);
        parcelas_[i]->setValidator(digitos);
        parcelas_[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 2));
        grade->addWidget(new QLabel(titulo, this), 0, static_cast<int>(i), Qt::AlignHCenter);
        grade->addWidget(parcelas_[i], 1, static_cast<int>(i));
    }
    qtd_ = Campo(this, QStringLiteral("Quantidade de parcelas"), 40);
    qtd_->setObjectName(QStringLiteral("Edit15"));
    qtd_->setMaxLength(2);
    qtd_->setValidator(digitos);
    qtd_->setPlaceholderText(QStringLiteral("Digite a quantidade de parcelas!"));
    pmPedido_ = CampoSomenteLeitura(this, QStringLiteral("Prazo Médio do Pedido"));
    pmPedido_->setObjectName(QStringLiteral("Edit14"));
    pmParcelas_ = CampoSomenteLeitura(this, QStringLiteral("Prazo Médio das Parcelas"));
    pmParcelas_->setObjectName(QStringLiteral("Edit16"));
    pmParcelas_->setAutoFillBackground(true);
    int coluna = static_cast<int>(parcelas_.size());
    for (const auto& [titulo, campo] :
         {std::pair{QStringLiteral("Qtd."), qtd_}, std::pair{QStringLiteral("Pm Pedido"), pmPedido_},
          std::pair{QStringLiteral("Pm Parcelas"), pmParcelas_}}) {
        grade->addWidget(new QLabel(titulo, this), 0, coluna, Qt::AlignHCenter);
        grade->addWidget(campo, 1, coluna++);
    }
}

PainelParcelas::~PainelParcelas() = default;

void PainelParcelas::Aplica(const PrazosPedido& prazos) {
    qtd_->setText(prazos.Qtd);
    for (std::size_t i = 0; i < parcelas_.size(); ++i) {
        parcelas_[i]->setText(prazos.prazos[i]);
        parcelas_[i]->setEnabled(prazos.habilitado[i]);
    }
}

PrazosPedido PainelParcelas::Prazos(const QString& fonte) const {
    PrazosPedido prazos;
    prazos.Qtd = qtd_->text();
    for (std::size_t i = 0; i < parcelas_.size(); ++i) {
        prazos.prazos[i] = parcelas_[i]->text();
        prazos.habilitado[i] = parcelas_[i]->isEnabled();
    }
    prazos.fonte = fonte;
    return prazos;
}

void PainelParcelas::DefineCorPmParcelas(const QColor& cor) {
    QPalette paleta = pmParcelas_->palette();
    paleta.setColor(QPalette::Base, cor);
    paleta.setColor(QPalette::Window, cor);
    pmParcelas_->setPalette(paleta);
}

} // namespace orvik
