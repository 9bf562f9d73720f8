#include "order/Arredondamento.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace orvik {

namespace {

constexpr int DecimaisLidas = 9;
constexpr int DigitosSignificativos = 15;

// The decimal text of valor with the given number of decimals, correctly rounded: "2.675000000".
std::string TextoFixo(double valor, int decimais) {
    char texto[64];
    const auto fim =
        std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed, decimais).ptr;
    return std::string(texto, fim);
}

// Adds one unit in the last digit of a text of digits and at most one point, carrying to the left.
void SomaUmNoUltimoDigito(std::string& digitos) {
    for (auto i = digitos.size(); i-- > 0;) {
        if (digitos[i] == '.')
            continue;
        if (digitos[i] != '9') {
            ++digitos[i];
            return;
        }
        digitos[i] = '0';
    }
    digitos.insert(digitos.begin(), '1');
}

constexpr std::int64_t Potencia10(int expoente) {
    std::int64_t potencia = 1;
    while (expoente-- > 0)
        potencia *= 10;
    return potencia;
}

// Half to even on the value read to DecimaisLidas decimals as a whole number: the same rule as on its
// text, without formatting it, for every value whose decimals fit in the significant digits.
double ArredondaInteiro(double absoluto, int casas) {
    const auto lido = static_cast<std::int64_t>(std::nearbyint(absoluto * double(Potencia10(DecimaisLidas))));
    const std::int64_t passo = Potencia10(DecimaisLidas - casas);
    std::int64_t mantido = lido / passo;
    const std::int64_t resto = lido % passo;
    if (resto * 2 > passo || (resto * 2 == passo && mantido % 2 == 1))
        ++mantido;
    return double(mantido) / double(Potencia10(casas));
}

// casas: 1 to DecimaisLidas.
double Arredonda(double valor, int casas) {
    if (!std::isfinite(valor) || std::fabs(valor) >= 1e15)
        return valor;
    if (std::fabs(valor) < 1e6) {
        const double resultado = ArredondaInteiro(std::fabs(valor), casas);
        return valor < 0 && resultado != 0 ? -resultado : resultado;
    }
    std::string texto = TextoFixo(std::fabs(valor), DecimaisLidas);
    const auto digitosInteiros = static_cast<int>(texto.find('.'));
    if (digitosInteiros + DecimaisLidas > DigitosSignificativos)
        texto = TextoFixo(std::fabs(valor), std::max(DigitosSignificativos - digitosInteiros, casas));

    const auto fimMantido = texto.find('.') + 1 + static_cast<std::size_t>(casas);
    std::string mantido = texto.substr(0, fimMantido);
    const std::string resto = texto.substr(fimMantido);
    const bool restoComeca5 = !resto.empty() && resto[0] == '5';
    const bool restoAlemDo5 = resto.find_first_not_of('0', 1) != std::string::npos;
    const bool acimaDaMetade = !resto.empty() && (resto[0] > '5' || (restoComeca5 && restoAlemDo5));
    const bool metadeExata = restoComeca5 && !restoAlemDo5;
    if (acimaDaMetade || (metadeExata && (mantido.back() - '0') % 2 == 1))
        SomaUmNoUltimoDigito(mantido);

    double resultado = 0;
    std::from_chars(mantido.data(), mantido.data() + mantido.size(), resultado);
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
