/*
 * Checks that Delphi colour names and numbers become RGB values, with white for text that is no
 * colour.
 */
#include "app/CorDelphi.h"

#include <gtest/gtest.h>

using namespace orvik;

TEST(CorDelphi, NomesNumerosEOQueNaoECor) {
    // Numbers hold blue in the high byte and red in the low one: $00FFCC99 is blue FF, green CC,
    // red 99, so RGB 99CCFF.
    const struct {
        const char* nome;
        quint32 rgb;
    } casos[] = {
        {"clWhite", 0xFFFFFF},   {"clwhite", 0xFFFFFF},   {"clRed", 0xFF0000},     {"clNavy", 0x000080},
        {"clSkyBlue", 0xA6CAF0}, {"clBtnFace", 0xF0F0F0}, {"$00FFCC99", 0x99CCFF}, {"$000000FF", 0xFF0000},
        {"255", 0xFF0000},       {"$FF00000F", 0xF0F0F0}, // the system colour "button face" by its index
        {"azul", 0xFFFFFF},      {"", 0xFFFFFF},          {"clAzul", 0xFFFFFF},    {"$GG", 0xFFFFFF},
        {"$12000000", 0xFFFFFF},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(CorOuBranco(QString::fromLatin1(caso.nome)), caso.rgb) << caso.nome;
    EXPECT_FALSE(CorPorNome(QStringLiteral("amarelo")).has_value());
}
