/*
 * Builds the waiting screen, a label above a 0 to 100 progress bar, and starts a single-shot timer
 * that ends the mandatory period. Nothing here advances the bar; callers reach it through
 * BarraProgresso.
 */
#include "app/ui/UAtualizacao.h"

#include "app/ui/CorTela.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik {

TFAtualizacao::TFAtualizacao(Mensageiro& mensageiro, QWidget* pai) : TelaObrigatoria(mensageiro, pai) {
    setObjectName(QStringLiteral("FAtualizacao"));
    setWindowTitle(QStringLiteral("Atualização"));
    setAutoFillBackground(true);
    Label1 = new QLabel(QStringLiteral("Aguarde estamos Atualizando os dados!"), this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QFont fonte = Label1->font();
    fonte.setPointSize(16);
    fonte.setBold(true);
    Label1->setFont(fonte);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(14);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->setSpacing(18);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(TempoObrigatorioMs);
    // The timeout does not close the screen. It clears the flag tested by the base closeEvent, so
    // a close after 180000 ms skips the question and goes on to the menu callback.
    connect(Timer1, &QTimer::timeout, this, [this] { DefineNaoFecharForm(false); });
    Timer1->start();
    resize(520, 180);
}

TFAtualizacao::~TFAtualizacao() = default;

// The colour shows because the constructor turned on autoFillBackground, which paints the
// palette's Window role.
void TFAtualizacao::DefineCorPadrao(const QString& cor) {
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CorTela(cor));
    setPalette(paleta);
}

} // namespace orvik
