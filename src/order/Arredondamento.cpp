#include "order/Arredondamento.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace orvik {

namespace {

__extension__ typedef unsigned __int128 Inteiro128;

constexpr int DecimaisLidas = 9;
constexpr int DigitosSignificativos = 15;
constexpr std::uint64_t MaiorInteiroExato = std::uint64_t{1} << 53;

constexpr std::uint64_t Potencia10(int expoente) {
    std::uint64_t potencia = 1;
    while (expoente-- > 0)
        potencia *= 10;
    return potencia;
}

int QuantosDigitos(std::uint64_t inteiro) {
    int digitos = 1;
    while (inteiro >= 10) {
        inteiro /= 10;
        ++digitos;
    }
    return digitos;
}

// Divides by 2^deslocamento, an exact half going to the even quotient.
std::uint64_t DivideMetadeParaPar(Inteiro128 dividendo, int deslocamento) {
    if (deslocamento >= 127)
        return 0; // the dividend (below 2^83) is less than half of 2^deslocamento
    const Inteiro128 divisor = Inteiro128{1} << deslocamento;
    auto quociente = static_cast<std::uint64_t>(dividendo >> deslocamento);
    const Inteiro128 resto = dividendo & (divisor - 1);
    const Inteiro128 metade = divisor >> 1;
    if (resto > metade || (resto == metade && deslocamento > 0 && quociente % 2 == 1))
        ++quociente;
    return quociente;
}

// Divides by passo, an exact half going to the even quotient.
std::uint64_t DivideMetadeParaPar(std::uint64_t dividendo, std::uint64_t passo) {
    std::uint64_t quociente = dividendo / passo;
    const std::uint64_t resto = dividendo % passo;
    if (resto * 2 > passo || (resto * 2 == passo && quociente % 2 == 1))
        ++quociente;
    return quociente;
}

// The nearest double to unidades / 10^casas: a plain division when both are exact doubles, else read
// from its decimal text, so the result never depends on a second rounding.
double ValorDecimal(std::uint64_t unidades, int casas) {
    if (unidades < MaiorInteiroExato)
        return static_cast<double>(unidades) / static_cast<double>(Potencia10(casas));
    std::string texto = std::to_string(unidades);
    texto.insert(texto.size() - static_cast<std::size_t>(casas), 1, '.');
    double resultado = 0;
    std::from_chars(texto.data(), texto.data() + texto.size(), resultado);
    return resultado;
}

// casas: 1 to DecimaisLidas. Exact integer arithmetic on the double's own binary value, so no step of the
// reading or of the rounding is itself rounded.
double Arredonda(double valor, int casas) {
    if (!std::isfinite(valor) || std::fabs(valor) >= 1e15)
        return valor;
    const auto bits = std::bit_cast<std::uint64_t>(std::fabs(valor));
    const auto expoenteBruto = static_cast<int>(bits >> 52);
    const std::uint64_t fracao = bits & (MaiorInteiroExato / 2 - 1);
    // |valor| = mantissa / 2^deslocamento; below 1e15 deslocamento is at least 3.
    const std::uint64_t mantissa = expoenteBruto == 0 ? fracao : fracao | MaiorInteiroExato / 2;
    const int deslocamento = expoenteBruto == 0 ? 1074 : 1075 - expoenteBruto;

    const std::uint64_t parteInteira = deslocamento < 64 ? mantissa >> deslocamento : 0;
    const int decimaisLidas =
        std::max(std::min(DecimaisLidas, DigitosSignificativos - QuantosDigitos(parteInteira)), casas);
    const std::uint64_t lido =
        DivideMetadeParaPar(static_cast<Inteiro128>(mantissa) * Potencia10(decimaisLidas), deslocamento);
    const std::uint64_t mantido = DivideMetadeParaPar(lido, Potencia10(decimaisLidas - casas));

    const double resultado = ValorDecimal(mantido, casas);
    // No negative zero: a tiny negative amount shows as 0,00.
    return valor < 0 && resultado != 0 ? -resultado : resultado;
}

} // namespace

double Arredonda2(double valor) {
    return Arredonda(valor, 2);
}

double Arredonda4(double valor) {
    return Arredonda(valor, 4);
}

} // namespace orvik
