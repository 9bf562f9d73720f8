/*
 * Paints a rounded tile with a slight gradient, recolours the symbol white and centres it on the
 * tile. IconeMenu does this once for each size, so the larger icon is drawn afresh and not
 * enlarged.
 */
#include "app/ui/IconeMenu.h"

#include <QPainter>
#include <QPixmap>

namespace orvik {

namespace {

QPixmap Ladrilho(const QIcon& simbolo, const QColor& cor, int lado) {
    QPixmap ladrilho(lado, lado);
    ladrilho.fill(Qt::transparent);
    QPainter pintor(&ladrilho);
    pintor.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, lado);
    fundo.setColorAt(0, cor.lighter(112));
    fundo.setColorAt(1, cor.darker(108));
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(fundo);
    pintor.drawRoundedRect(QRectF(0, 0, lado, lado), lado * 0.24, lado * 0.24);

    // Whole-number arithmetic: a tile of 44 gives a symbol of 27 pixels, one of 88 gives 54.
    const int tamanhoSimbolo = lado * 62 / 100;
    QPixmap branco = simbolo.pixmap(tamanhoSimbolo, tamanhoSimbolo);
    // On a dense screen the pixmap can carry a higher ratio; with 1, painting and measuring below
    // both count real pixels.
    branco.setDevicePixelRatio(1);
    {
        QPainter tinta(&branco);
        // SourceIn keeps the symbol's transparency and replaces its colour, so the white fill
        // takes the symbol's shape.
        tinta.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tinta.fillRect(branco.rect(), Qt::white);
    }
    const QSize medida = branco.size().scaled(tamanhoSimbolo, tamanhoSimbolo, Qt::KeepAspectRatio);
    pintor.drawPixmap(QRect(QPoint((lado - medida.width()) / 2, (lado - medida.height()) / 2), medida),
                      branco);
    return ladrilho;
}

} // namespace

QIcon IconeMenu(const QIcon& simbolo, const QColor& cor) {
    QIcon icone;
    for (const int lado : {44, 88})
        icone.addPixmap(Ladrilho(simbolo, cor, lado));
    return icone;
}

} // namespace orvik
