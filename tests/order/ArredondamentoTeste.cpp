#include "order/Arredondamento.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace orvik;

namespace {

// The rule worked by hand on decimal digits: the double's exact decimal value, read to 9 decimals (fewer
// when the whole part leaves less than 15 significant digits, never fewer than the places kept), an exact
// half going to the even digit; then that reading rounded the same way to the places kept.
class DecimalExato {
public:
    explicit DecimalExato(double absoluto) {
        const auto bits = std::bit_cast<std::uint64_t>(absoluto);
        const auto expoente = static_cast<int>(bits >> 52);
        std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
        if (expoente != 0)
            mantissa |= std::uint64_t{1} << 52;
        decimais_ = expoente == 0 ? 1074 : 1075 - expoente;
        // mantissa / 2^d = mantissa * 5^d / 10^d: the digits of mantissa * 5^d, the point d from the right.
        for (std::uint64_t resto = mantissa; resto > 0; resto /= 10)
            digitos_.insert(digitos_.begin(), char('0' + resto % 10));
        for (int i = 0; i < decimais_; ++i)
            MultiplicaPor5();
        if (digitos_.size() <= static_cast<std::size_t>(decimais_))
            digitos_.insert(digitos_.begin(), static_cast<std::size_t>(decimais_) + 1 - digitos_.size(), '0');
    }

    std::string Arredondado(int casas) {
        const auto digitosInteiros = static_cast<int>(digitos_.size()) - decimais_;
        const std::string inteiros = digitos_.substr(0, static_cast<std::size_t>(digitosInteiros));
        const int semZeros = static_cast<int>(inteiros.size() -
                                              std::min(inteiros.find_first_not_of('0'), inteiros.size() - 1));
        ArredondaEm(std::max(std::min(9, 15 - semZeros), casas));
        ArredondaEm(casas);
        std::string texto = digitos_;
        texto.insert(texto.size() - static_cast<std::size_t>(decimais_), 1, '.');
        return texto;
    }

private:
    void MultiplicaPor5() {
        int vaiUm = 0;
        for (auto i = digitos_.size(); i-- > 0;) {
            const int produto = (digitos_[i] - '0') * 5 + vaiUm;
            digitos_[i] = char('0' + produto % 10);
            vaiUm = produto / 10;
        }
        if (vaiUm > 0)
            digitos_.insert(digitos_.begin(), char('0' + vaiUm));
    }

    void ArredondaEm(int casas) {
        if (casas >= decimais_)
            return;
        const std::size_t corte = digitos_.size() - static_cast<std::size_t>(decimais_ - casas);
        const std::string resto = digitos_.substr(corte);
        digitos_.resize(corte);
        decimais_ = casas;
        const bool alemDo5 = resto.find_first_not_of('0', 1) != std::string::npos;
        const bool ultimoImpar = (digitos_.back() - '0') % 2 == 1;
        if (resto[0] > '5' || (resto[0] == '5' && (alemDo5 || ultimoImpar)))
            SomaUm();
    }

    void SomaUm() {
        for (auto i = digitos_.size(); i-- > 0;) {
            if (digitos_[i] != '9') {
                ++digitos_[i];
                return;
            }
            digitos_[i] = '0';
        }
        digitos_.insert(digitos_.begin(), '1');
    }

    std::string digitos_;
    int decimais_ = 0;
};

double Referencia(double valor, int casas) {
    const std::string texto = DecimalExato(std::fabs(valor)).Arredondado(casas);
    const double resultado = std::strtod(texto.c_str(), nullptr);
    return valor < 0 && resultado != 0 ? -resultado : resultado;
}

std::string Texto(double valor) {
    char texto[40];
    std::snprintf(texto, sizeof texto, "%.17g", valor);
    return texto;
}

// Values that test the rule: amounts whose decimals sit on or next to a half at the places kept, or at the
// ninth decimal, from cents to the top of the range, plus a few whole-range random doubles.
std::vector<double> ValoresDificeis() {
    std::mt19937_64 gerador(20240615);
    std::uniform_real_distribution<double> expoente(-3.0, 15.0);
    std::uniform_int_distribution<int> vizinho(-3, 3);
    std::vector<double> valores = {930795.8050000005, 946766.0749999995, 2.675,        1.005,  524288.125,
                                   999999.995,        9999999.99999999,  0.0009765625, 1e-300, 5e-324};
    std::uniform_real_distribution<double> fracao(0.0, 1.0);
    for (int i = 0; i < 60000; ++i) {
        const double base = std::floor(std::pow(10.0, expoente(gerador)));
        // Near a half at the 2nd or the 4th decimal: on or next to a ninth-decimal reading, or halfway
        // between two readings; then a few binary neighbours.
        const double unidade = i % 2 == 0 ? 0.01 : 0.0001;
        const double meio = base + (std::floor(fracao(gerador) / unidade) + 0.5) * unidade;
        const double noveDecimais = std::round((meio - base) * 1e9) + (i % 3 == 0   ? 0.0
                                                                       : i % 3 == 1 ? 0.5
                                                                                    : -0.5);
        double valor = base + (noveDecimais + vizinho(gerador)) / 1e9;
        for (int passos = vizinho(gerador); passos != 0; passos += passos > 0 ? -1 : 1)
            valor = std::nextafter(valor, passos > 0 ? 1e300 : 0.0);
        valores.push_back(i % 4 < 2 ? valor : -valor);
    }
    std::uniform_int_distribution<std::uint64_t> bits(std::bit_cast<std::uint64_t>(1e-6),
                                                      std::bit_cast<std::uint64_t>(1e15));
    for (int i = 0; i < 5000; ++i)
        valores.push_back(std::bit_cast<double>(bits(gerador)));
    return valores;
}

} // namespace

TEST(Arredondamento, IgualAoCalculoDecimalEmTodoOAlcance) {
    for (const double valor : ValoresDificeis()) {
        if (std::fabs(valor) >= 1e15)
            continue;
        ASSERT_EQ(Arredonda2(valor), Referencia(valor, 2)) << Texto(valor);
        ASSERT_EQ(Arredonda4(valor), Referencia(valor, 4)) << Texto(valor);
    }
}

TEST(Arredondamento, CasosDoLimiteDosNoveDecimais) {
    EXPECT_EQ(Arredonda2(930795.8050000005), 930795.81);
    EXPECT_EQ(Arredonda2(946766.0749999995), 946766.07);
}
