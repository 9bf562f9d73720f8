#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace orvik::devserver {

// One banner of the demo: a title, a line below it, a tag in the corner and the campaign's colour.
struct Banner {
    QString titulo;
    QString texto;
    QString selo;
    QColor cor;
};

QImage DesenhaBanner(const Banner& banner);
// The distributor's logo: a pharmacy cross and the company's name, on a transparent background.
QImage DesenhaLogo(const QString& empresa);
// A product picture for the catalogue image server: a medicine box in the given colour with the product's
// code on it.
QImage DesenhaProduto(const QString& produtoId, const QColor& cor);

} // namespace orvik::devserver
