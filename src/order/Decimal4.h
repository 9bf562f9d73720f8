#pragma once

#include "app/ParametrosTrabalho.h"

#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace orvik {

// A number with four decimal places kept as a 64-bit integer (the value times 10000): the arithmetic of the
// payment terms. Every product and quotient is rounded to four decimals, an exact half to the even
// neighbour. Results saturate at plus or minus 10^11 units, far beyond any term, count or limit, so that
// no product of two values overflows.
class Decimal4 {
public:
    constexpr Decimal4() = default;
    static constexpr Decimal4 Inteiro(qint64 valor) { return Decimal4(valor * Escala); }
    static Decimal4 De(const Fixo4& valor) { return Saturado(valor.escalado); }

    // A text in the Brazilian format ("30", "30,5", " -2 "); nothing for an empty or unreadable text.
    static std::optional<Decimal4> Le(const QString& texto);
    // Le, with an empty or unreadable text counting as 0.
    static Decimal4 DeTexto(const QString& texto) { return Le(texto).value_or(Decimal4()); }
    // Without thousands separators and without decimals when whole: "30", "30,5".
    QString Texto() const;

    // Truncation toward zero.
    Decimal4 ParteInteira() const { return Decimal4(escalado_ / Escala * Escala); }
    qint64 Escalado() const { return escalado_; }

    friend Decimal4 operator+(Decimal4 a, Decimal4 b) { return Saturado(a.escalado_ + b.escalado_); }
    friend Decimal4 operator-(Decimal4 a, Decimal4 b) { return Saturado(a.escalado_ - b.escalado_); }
    friend Decimal4 operator*(Decimal4 a, Decimal4 b);
    // A quotient by zero is 0; callers check the divisor first.
    friend Decimal4 operator/(Decimal4 a, Decimal4 b);
    friend constexpr auto operator<=>(Decimal4, Decimal4) = default;

    static constexpr qint64 Escala = 10000;
    static constexpr qint64 Maximo = 100'000'000'000LL * Escala;

private:
    constexpr explicit Decimal4(qint64 escalado) : escalado_(escalado) {}
    static Decimal4 Saturado(qint64 escalado) { return Decimal4(qBound(-Maximo, escalado, Maximo)); }

    qint64 escalado_ = 0;
};

} // namespace orvik
