/*
 * Shows a list of pictures in turn, centred and with rounded corners. Carrega fills the names and
 * the pictures in step, MostraImagem selects one and restarts the timer, and each time-out moves
 * on through Avanca. The index atual_ serves both lists and is -1 when there is nothing to show,
 * which painting and the double click check.
 */
#include "app/ui/SliderBanners.h"

#include "app/Banners.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace orvik {

SliderBanners::SliderBanners(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("dxImageSlider1"));
    setAttribute(Qt::WA_TranslucentBackground);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("TimerBanners"));
    timer_->setInterval(IntervaloMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        // The timer repeats by itself, so it is stopped here; both branches of Avanca start it
        // again with the normal interval.
        timer_->stop();
        Avanca();
    });
}

SliderBanners::~SliderBanners() = default;

void SliderBanners::Limpa() {
    timer_->stop();
    nomes_.clear();
    imagens_.clear();
    atual_ = -1;
    unsetCursor();
    update();
}

void SliderBanners::Carrega(const QStringList& nomes, const QStringList& arquivos) {
    Limpa();
    for (qsizetype i = 0; i < nomes.size() && i < arquivos.size(); ++i) {
        QPixmap imagem(arquivos[i]);
        // An unreadable picture is dropped together with its name, which keeps the two lists
        // aligned.
        if (imagem.isNull())
            continue;
        nomes_ << nomes[i];
        imagens_ << imagem;
    }
    if (!imagens_.isEmpty())
        MostraImagem(0);
    timer_->start(IntervaloMs);
}

void SliderBanners::Avanca() {
    if (imagens_.size() >= 2)
        MostraImagem((atual_ + 1) % static_cast<int>(imagens_.size()));
    else
        Reinicia(IntervaloMs);
}

void SliderBanners::MostraImagem(int indice) {
    atual_ = indice;
    setCursor(Banners::Clicavel(NomeAtual()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    Reinicia(IntervaloMs);
    update();
}

void SliderBanners::Reinicia(int intervalo) {
    timer_->stop();
    timer_->start(intervalo);
}

void SliderBanners::paintEvent(QPaintEvent*) {
    if (atual_ < 0 || atual_ >= imagens_.size())
        return;
    QPainter pintor(this);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QPixmap& imagem = imagens_[atual_];
    // The whole picture stays visible: one of 800 by 400 in a widget of 400 by 400 becomes 400 by
    // 200, placed 100 pixels from the top.
    const QSize tamanho = imagem.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect alvo(QPoint((width() - tamanho.width()) / 2, (height() - tamanho.height()) / 2), tamanho);
    QPainterPath borda;
    borda.addRoundedRect(alvo, 10, 10);
    pintor.setClipPath(borda);
    pintor.drawPixmap(alvo, imagem);
    // Dots telling which picture of how many is shown.
    pintor.setClipping(false);
    const int pontos = static_cast<int>(imagens_.size());
    if (pontos < 2)
        return;
    const int passo = 16;
    // Half the row's length lies left of the centre: three dots around x = 200 start at 184 and
    // follow at 200 and 216.
    int x = alvo.center().x() - (pontos - 1) * passo / 2;
    for (int i = 0; i < pontos; ++i, x += passo) {
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(i == atual_ ? QColor(255, 255, 255, 235) : QColor(255, 255, 255, 120));
        pintor.drawEllipse(QPoint(x, alvo.bottom() - 16), 5, 5);
    }
}

void SliderBanners::mousePressEvent(QMouseEvent* evento) {
    // A press changes the wait for the current picture only, since MostraImagem goes back to
    // IntervaloMs.
    if (evento->button() == Qt::LeftButton)
        Reinicia(IntervaloCliqueMs);
    QWidget::mousePressEvent(evento);
}

void SliderBanners::mouseDoubleClickEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton && atual_ >= 0)
        emit CliqueDuplo(NomeAtual());
    QWidget::mouseDoubleClickEvent(evento);
}

} // namespace orvik
