/*
 * Does decimal arithmetic with four places on scaled integers, so that 1.5 is held as 15000.
 * Multiplication and division share one helper that rounds an exact half to the even neighbour and
 * limits the result to plus or minus Maximo. Le and Texto convert from and to text with a decimal
 * comma, and Le rounds by the same rule.
 */
#include "order/Decimal4.h"

#include <algorithm>
#include <type_traits>

namespace orvik {

namespace {

__extension__ using Largo = __int128;

// numerador / denominador to the nearest integer, an exact half to the even one; denominador > 0.
template <typename Inteiro> Inteiro DivideArredondando(Inteiro numerador, Inteiro denominador) {
    // Integer division cuts towards zero and the remainder takes the numerator's sign, hence the
    // absolute value below. 25 / 10 stays 2 because 2 is even, 35 / 10 becomes 4, and -35 / 10
    // becomes -4.
    Inteiro quociente = numerador / denominador;
    const Inteiro resto = numerador % denominador;
    const Inteiro dobro = (resto < 0 ? -resto : resto) * 2;
    if (dobro > denominador || (dobro == denominador && quociente % 2 != 0))
        quociente += numerador < 0 ? -1 : 1;
    return quociente;
}

// The limits are symmetric, so a saturated value can be negated without overflow.
qint64 Satura(Largo valor) {
    return static_cast<qint64>(valor > Decimal4::Maximo    ? Decimal4::Maximo
                               : valor < -Decimal4::Maximo ? -Decimal4::Maximo
                                                           : valor);
}

// In 64 bits while the product fits, which is every case of the terms; in 128 bits otherwise. Inlined, a
// product's constant divisor costs no division.
template <typename Divisor> inline qint64 ProdutoDividido(qint64 a, qint64 b, Divisor denominador) {
    qint64 produto = 0;
    // The builtin returns true on overflow, and produto is then unusable; the product is computed
    // again in 128 bits.
    if (!__builtin_mul_overflow(a, b, &produto))
        return Satura(DivideArredondando<qint64>(produto, denominador));
    return Satura(DivideArredondando<Largo>(static_cast<Largo>(a) * b, denominador));
}

} // namespace

// The raw product carries the scale twice, so one is divided out: 1.5 * 2.25 is 15000 * 22500 /
// 10000 = 33750, that is 3.375.
Decimal4 operator*(Decimal4 a, Decimal4 b) {
    return Decimal4(
        ProdutoDividido(a.escalado_, b.escalado_, std::integral_constant<qint64, Decimal4::Escala>()));
}

Decimal4 operator/(Decimal4 a, Decimal4 b) {
    // A zero divisor gives a default Decimal4 instead of a failure.
    if (b.escalado_ == 0)
        return Decimal4();
    // DivideArredondando needs a positive divisor, so for a negative one both signs are turned,
    // which leaves the quotient the same.
    return b.escalado_ > 0 ? Decimal4(ProdutoDividido(a.escalado_, Decimal4::Escala, b.escalado_))
                           : Decimal4(ProdutoDividido(-a.escalado_, Decimal4::Escala, -b.escalado_));
}

std::optional<Decimal4> Decimal4::Le(const QString& texto) {
    const QString numero = texto.trimmed();
    qsizetype i = 0;
    const bool negativo = i < numero.size() && numero[i] == QLatin1Char('-');
    if (i < numero.size() && (numero[i] == QLatin1Char('-') || numero[i] == QLatin1Char('+')))
        ++i;
    Largo escalado = 0; // the digits up to the fourth decimal
    int decimais = 0;
    int quinto = 0;            // the fifth decimal, which decides the rounding
    bool alemDoQuinto = false; // a digit other than 0 after it
    bool algum = false;
    bool virgula = false;
    for (; i < numero.size(); ++i) {
        const QChar c = numero[i];
        if (c == QLatin1Char(',') && !virgula) {
            virgula = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        algum = true;
        const int digito = c.unicode() - '0';
        if (!virgula) {
            // Further digits are dropped but still checked, so the number cannot outgrow 128 bits
            // and a bad character is still refused.
            if (escalado <= Maximo) // beyond it the value saturates anyway
                escalado = escalado * 10 + digito;
        } else if (decimais < 4) {
            escalado = escalado * 10 + digito;
            ++decimais;
        } else if (decimais == 4) {
            quinto = digito;
            ++decimais;
        } else if (digito != 0) {
            alemDoQuinto = true;
        }
    }
    // Refuses an empty text, a lone sign or a lone comma; ",5" and "5," are accepted.
    if (!algum)
        return std::nullopt;
    // Fills up to four decimals: "1,5" arrives as 15 and leaves as 15000.
    for (int d = std::min(decimais, 4); d < 4; ++d)
        escalado *= 10;
    // Rounds the magnitude before the sign is applied. "1,23455" becomes 1,2346, "1,23445" stays
    // at 1,2344, and "1,234451" becomes 1,2345 because of the digit after the fifth.
    if (quinto > 5 || (quinto == 5 && (alemDoQuinto || escalado % 2 != 0)))
        ++escalado;
    return Decimal4(Satura(negativo ? -escalado : escalado));
}

QString Decimal4::Texto() const {
    const qint64 absoluto = escalado_ < 0 ? -escalado_ : escalado_;
    QString texto = QString::number(absoluto / Escala);
    if (const qint64 fracao = absoluto % Escala) {
        // The padding keeps the leading zeros: a fraction of 50 becomes "0050" and then "005".
        QString decimais = QString::number(fracao).rightJustified(4, QLatin1Char('0'));
        while (decimais.endsWith(QLatin1Char('0')))
            decimais.chop(1);
        texto += QLatin1Char(',') + decimais;
    }
    // The sign is added separately because the whole part of -0.5 is 0 and would lose it.
    return escalado_ < 0 ? QLatin1Char('-') + texto : texto;
}

} // namespace orvik
