#include "platform/ArenasMemoria.h"
#include "support/ProcessoFilho.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <latch>
#include <thread>
#include <vector>

#include <malloc.h>

namespace orvik::testes {
namespace {

const QString Variavel = QStringLiteral("ORVIK_ARENAS_FILHO");

// The arenas the C library has made so far, counted in its own report.
int Arenas() {
    char* texto = nullptr;
    size_t tamanho = 0;
    FILE* relatorio = ::open_memstream(&texto, &tamanho);
    ::malloc_info(0, relatorio);
    std::fclose(relatorio);
    const int arenas = int(QString::fromLatin1(texto, qsizetype(tamanho)).count(QLatin1String("<heap nr=")));
    std::free(texto);
    return arenas;
}

// In a process of its own, as the arenas made before the limit stay: eight threads allocate while all
// are alive, and the arenas before and after are reported.
TEST(ArenasMemoriaFilho, AlocaEmOitoLinhas) {
    if (qEnvironmentVariableIsEmpty(qPrintable(Variavel)))
        GTEST_SKIP() << "só como processo filho";
    if (qEnvironmentVariable(qPrintable(Variavel)) == QLatin1String("limita"))
        LimitaArenasMemoria();
    const int antes = Arenas();
    constexpr int Linhas = 8;
    std::latch todasAlocaram(Linhas);
    std::vector<std::thread> linhas;
    for (int i = 0; i < Linhas; ++i)
        linhas.emplace_back([&todasAlocaram] {
            void* bloco = std::malloc(4096);
            todasAlocaram.arrive_and_wait();
            std::free(bloco);
        });
    for (std::thread& linha : linhas)
        linha.join();
    AvisaPai(QStringLiteral("arenas %1 %2").arg(antes).arg(Arenas()));
}

// The arenas eight threads that allocate at once added in a child; -1 when it reported nothing.
int ArenasNovas(const QString& modo) {
    ProcessoFilho filho(QStringLiteral("ArenasMemoriaFilho.AlocaEmOitoLinhas"), {{Variavel, modo}});
    const std::optional<QString> linha = filho.LeLinha(QStringLiteral("arenas "));
    if (!linha)
        return -1;
    const QStringList numeros = linha->split(QLatin1Char(' '));
    return numeros.size() == 3 ? numeros.at(2).toInt() - numeros.at(1).toInt() : -1;
}

// Threads that allocate at once share the one arena, so what one frees another reuses.
TEST(ArenasMemoria, LinhasQueAlocamJuntasUsamUmaSoArena) {
    EXPECT_EQ(ArenasNovas(QStringLiteral("limita")), 0);
    EXPECT_GT(ArenasNovas(QStringLiteral("livre")), 0); // the child's count does see new arenas
}

} // namespace
} // namespace orvik::testes
