/*
 * Checks how ReduzEntrada reduces one code and quantity pair, both taken as text, to plain digits.
 * Each case passes one pair and compares both resulting texts, where an empty quantity stands for
 * no usable amount.
 */
#include "order/ReducaoEntrada.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {

struct CasoReducao {
    const char* codigo;
    const char* quantidade;
    const char* codigoReduzido;
    const char* quantidadeReduzida;
};

class ReducaoEntradaTeste : public ::testing::TestWithParam<CasoReducao> {};

TEST_P(ReducaoEntradaTeste, ReduzCodigoEQuantidade) {
    const CasoReducao& caso = GetParam();
    // The locale is passed explicitly, so the dot groups thousands and the comma marks decimals on
    // any machine.
    const EntradaArquivo reduzida =
        ReduzEntrada({QString::fromUtf8(caso.codigo), QString::fromUtf8(caso.quantidade)},
                     QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(reduzida.codigoBarra, QString::fromUtf8(caso.codigoReduzido));
    EXPECT_EQ(reduzida.quantidade, QString::fromUtf8(caso.quantidadeReduzida));
}

// "2.6" loses its dot and becomes 26, while "2,5" rounds to 3 and "-2,5" also loses its sign.
// "0,4" rounds to zero and so becomes empty. A heading row ends empty in both fields.
INSTANTIATE_TEST_SUITE_P(
    Casos, ReducaoEntradaTeste,
    ::testing::Values(CasoReducao{"789", "12", "789", "12"}, CasoReducao{"7.89-1", "1.000", "7891", "1000"},
                      CasoReducao{"789", "2,6", "789", "3"}, CasoReducao{"789", "2.6", "789", "26"},
                      CasoReducao{"789", "12 un", "789", "12"}, CasoReducao{"789", "2,5", "789", "3"},
                      CasoReducao{"789", "-2,5", "789", "3"}, CasoReducao{"789", "0,4", "789", ""},
                      CasoReducao{"789", "0", "789", ""}, CasoReducao{"789", "007", "789", "7"},
                      CasoReducao{"789", " 15 ", "789", "15"}, CasoReducao{"789", "", "789", ""},
                      CasoReducao{"789", "abc", "789", ""}, CasoReducao{"789", "1.234,49", "789", "1234"},
                      CasoReducao{"Código", "Quantidade", "", ""},
                      CasoReducao{" 789 100 ", "3", "789100", "3"},
                      CasoReducao{"7891000000011", "99999999999", "7891000000011", "99999999999"}));

} // namespace
