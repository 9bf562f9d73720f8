/*
 * Paints the demo's banner, logo and product pictures into images in memory, with fixed pixel
 * coordinates. The three drawing functions share the cross and the font helper, so a change to
 * either shows in all of them. Only the banner's seal adapts its size to its text. Drawing text
 * with Qt needs a QGuiApplication to exist beforehand.
 */
#include "ImagensDemo.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace orvik::devserver {

namespace {

constexpr int Largura = 1280;
constexpr int Altura = 540;

// The green cross of a pharmacy, centred on centro, lado wide.
void DesenhaCruz(QPainter& pintor, QPointF centro, double lado, const QColor& cor) {
    // Each arm is a third of the width: for lado 200 it is about 66.7 thick, with corners of
    // radius 13.3.
    const double braco = lado / 3;
    QPainterPath cruz;
    // The two bars overlap in the middle; with the default odd-even rule that square would stay
    // unpainted.
    cruz.setFillRule(Qt::WindingFill);
    cruz.addRoundedRect(QRectF(centro.x() - braco / 2, centro.y() - lado / 2, braco, lado), braco / 5,
                        braco / 5);
    cruz.addRoundedRect(QRectF(centro.x() - lado / 2, centro.y() - braco / 2, lado, braco), braco / 5,
                        braco / 5);
    pintor.fillPath(cruz, cor);
}

QFont Fonte(int pixels, bool negrito) {
    QFont fonte(QStringLiteral("DejaVu Sans"));
    // Pixels rather than points, so the text keeps its proportion to the fixed layout whatever the
    // screen's resolution.
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    return fonte;
}

} // namespace

QImage DesenhaBanner(const Banner& banner) {
    QImage imagem(Largura, Altura, QImage::Format_RGB32);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, Largura, Altura);
    fundo.setColorAt(0, banner.cor.lighter(115));
    fundo.setColorAt(1, banner.cor.darker(140));
    pintor.fillRect(imagem.rect(), fundo);

    // A white card on the right with the cross, the left side for the texts.
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(255, 255, 255, 235));
    // The circle covers x from 840 to 1220. The text boxes start at 70 and are 1280 - 560 = 720
    // wide, so they end at 790, 50 pixels before it.
    pintor.drawEllipse(QPointF(Largura - 250, Altura / 2.0), 190, 190);
    DesenhaCruz(pintor, QPointF(Largura - 250, Altura / 2.0), 200, QColor(0x1B, 0x9E, 0x4B));

    pintor.setPen(Qt::white);
    pintor.setFont(Fonte(68, true));
    // The title sits on the bottom of its box, at 270, and the text below hangs from 290, so the
    // gap between them stays the same for one line or several.
    pintor.drawText(QRect(70, 90, Largura - 560, 180), Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap,
                    banner.titulo);
    pintor.setFont(Fonte(32, false));
    pintor.drawText(QRect(70, 290, Largura - 560, 140), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    banner.texto);

    if (!banner.selo.isEmpty()) {
        // The seal grows with its text, so a longer one is never cut.
        // Measured on the painter: the image's own metrics, which are the ones it draws with.
        pintor.setFont(Fonte(30, true));
        // The 64 added leaves 32 on each side, the radius of the rounded ends. A text 300 wide
        // needs 364 and gets the minimum of 380; one 400 wide gets 464.
        const qreal largura =
            qMax(380.0, QFontMetricsF(pintor.font(), pintor.device()).horizontalAdvance(banner.selo) + 64);
        const QRectF selo(70, 430, largura, 64);
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(QColor(0xE5, 0x39, 0x35));
        pintor.drawRoundedRect(selo, 32, 32);
        pintor.setPen(Qt::white);
        pintor.drawText(selo, Qt::AlignCenter, banner.selo);
    }
    return imagem;
}

QImage DesenhaLogo(const QString& empresa) {
    QImage imagem(480, 144, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the transparent background must be filled in before
    // painting.
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(0x1B, 0x9E, 0x4B));
    pintor.drawRoundedRect(QRectF(8, 8, 128, 128), 28, 28);
    // (72, 72) is the middle of the square, which starts at 8 and is 128 wide.
    DesenhaCruz(pintor, QPointF(72, 72), 92, Qt::white);
    pintor.setPen(QColor(0x0D, 0x47, 0xA1));
    pintor.setFont(Fonte(54, true));
    // The first word goes in large type and the rest below: "Alfa Beta Gama" gives "Alfa" over
    // "Beta Gama". A name of one word leaves the lower line empty.
    pintor.drawText(QRect(152, 10, 328, 80), Qt::AlignLeft | Qt::AlignBottom,
                    empresa.section(QLatin1Char(' '), 0, 0));
    pintor.setPen(QColor(0x1B, 0x9E, 0x4B));
    pintor.setFont(Fonte(28, false));
    pintor.drawText(QRect(154, 88, 326, 46), Qt::AlignLeft | Qt::AlignTop,
                    empresa.section(QLatin1Char(' '), 1));
    return imagem;
}

QImage DesenhaProduto(const QString& produtoId, const QColor& cor) {
    QImage imagem(600, 600, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    // The box in perspective: front, top and side faces.
    const QRectF frente(110, 190, 300, 300);
    QPainterPath topo;
    topo.moveTo(frente.topLeft());
    // Depth is a shift of 80 right and 70 up. Both paths use it, so top and side share the edge
    // from (410, 190) to (490, 120); change the numbers in both together.
    topo.lineTo(frente.left() + 80, frente.top() - 70);
    topo.lineTo(frente.right() + 80, frente.top() - 70);
    topo.lineTo(frente.topRight());
    topo.closeSubpath();
    QPainterPath lado;
    lado.moveTo(frente.topRight());
    lado.lineTo(frente.right() + 80, frente.top() - 70);
    lado.lineTo(frente.right() + 80, frente.bottom() - 70);
    lado.lineTo(frente.bottomRight());
    lado.closeSubpath();
    pintor.fillPath(topo, cor.lighter(130));
    pintor.fillPath(lado, cor.darker(130));
    pintor.fillRect(frente, cor);
    pintor.fillRect(QRectF(frente.left(), frente.top() + 40, frente.width(), 70), Qt::white);
    // Centred in the white band, which runs from 40 to 110 below the front's top. The cross ends
    // 68 from the left edge, before the text box that starts at 80.
    DesenhaCruz(pintor, QPointF(frente.left() + 45, frente.top() + 75), 46, QColor(0x1B, 0x9E, 0x4B));
    pintor.setPen(cor.darker(150));
    pintor.setFont(Fonte(34, true));
    pintor.drawText(QRectF(frente.left() + 80, frente.top() + 40, frente.width() - 90, 70), Qt::AlignCenter,
                    QStringLiteral("Brenal"));
    pintor.setPen(Qt::white);
    pintor.setFont(Fonte(30, false));
    pintor.drawText(QRectF(frente.left(), frente.top() + 140, frente.width(), 50), Qt::AlignCenter,
                    QStringLiteral("Produto"));
    pintor.setFont(Fonte(56, true));
    pintor.drawText(QRectF(frente.left(), frente.top() + 190, frente.width(), 80), Qt::AlignCenter,
                    produtoId);
    return imagem;
}

} // namespace orvik::devserver
