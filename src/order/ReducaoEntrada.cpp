/*
 * Reduces both texts of an imported entry to the digits 0 to 9, the quantity by way of a rounded
 * number when it can be read as one.
 */
#include "order/ReducaoEntrada.h"

#include <cmath>

namespace orvik {

namespace {

QString SoDigitos(const QString& texto) {
    QString digitos;
    digitos.reserve(texto.size());
    for (const QChar caractere : texto)
        if (caractere >= QLatin1Char('0') && caractere <= QLatin1Char('9'))
            digitos.append(caractere);
    return digitos;
}

QString QuantidadeReduzida(QString texto, const QLocale& local) {
    // Points go before the parse: with a decimal comma, "1.234,5" becomes "1234,5", is read as
    // 1234.5 and ends as "1235".
    texto.remove(QLatin1Char('.'));
    bool numero = false;
    const double valor = local.toDouble(texto, &numero);
    if (numero && std::isfinite(valor)) {
        const double inteiro = std::round(valor);
        // Fixed notation matters: an exponent's digits would survive SoDigitos and change the
        // quantity.
        texto = inteiro == 0 ? QString() : QString::number(inteiro, 'f', 0);
    }
    return SoDigitos(texto);
}

} // namespace

EntradaArquivo ReduzEntrada(const EntradaArquivo& entrada, const QLocale& local) {
    return {SoDigitos(entrada.codigoBarra), QuantidadeReduzida(entrada.quantidade, local)};
}

} // namespace orvik
