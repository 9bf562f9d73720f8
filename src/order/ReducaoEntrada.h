#pragma once

#include <QLocale>
#include <QString>

namespace orvik {

// One entry of an imported file: a barcode and a quantity, as texts.
struct EntradaArquivo {
    QString codigoBarra;
    QString quantidade;
};

// The texts an entry is written with: the barcode's digits; the quantity with its points taken as thousands
// separators, read as a number in the user's regional format and rounded to a whole number (halves away from
// zero, zero gives an empty text), or left as typed when it is no number, and then cut to its digits.
EntradaArquivo ReduzEntrada(const EntradaArquivo& entrada, const QLocale& local);

} // namespace orvik
