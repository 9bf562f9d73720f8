/*
 * Checks two helpers: a search for the n-th occurrence of a text and the size of a file, where a
 * missing file raises Falha.
 */
#include "app/Falha.h"
#include "app/Utilitarios.h"

#include "support/InstalacaoTeste.h"

#include <gtest/gtest.h>

using namespace orvik;

// Positions count from 1 and 0 means not found. With n = 0 the last occurrence is wanted: "ab"
// stands at 3 and 7 in "xxabyyabzz", so both n = 0 and n = 2 give 7. An empty part or text gives
// 0.
TEST(PosicaoOcorrencia, Casos) {
    const struct {
        const char* parte;
        const char* texto;
        int n;
        int esperado;
    } casos[] = {
        {"\\", "intl\\fbintl.conf", 0, 5},
        {"\\", "databases.conf", 0, 0},
        {"|", "a|b|c", 2, 4},
        {"|", "a|b|c", 1, 2},
        {"|", "a|b|c", 0, 4},
        {"|", "a|b|c", 5, 4}, // beyond the occurrences: the last one
        {"\\", "plugins\\udr\\udrcpp_example.dll", 0, 12},
        {"ab", "xxabyyabzz", 2, 7},
        {"ab", "xxabyyabzz", 0, 7},
        {"", "abc", 1, 0},
        {"x", "", 1, 0},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(PosicaoOcorrencia(QString::fromLatin1(caso.parte), QString::fromLatin1(caso.texto), caso.n), caso.esperado)
            << caso.parte << " em " << caso.texto << " n=" << caso.n;
}

TEST(TamanhoArquivo, TamanhoOuFalha) {
    testes::InstalacaoTeste instalacao;
    instalacao.EscreveArquivo(QStringLiteral("dados.bin"), QByteArray(1234, 'x'));
    EXPECT_EQ(TamanhoArquivo(instalacao.Caminho(QStringLiteral("dados.bin"))), 1234);
    EXPECT_THROW(TamanhoArquivo(instalacao.Caminho(QStringLiteral("falta.bin"))), Falha);
}
