/*
 * Checks that a second program instance with the same title waits for the first and then gives up,
 * while one with another title starts at once. EntradaPrograma::PodeIniciar drives the
 * registration; RelogioTeste records its waits and runs a callback during each, and
 * MensageiroRoteirizado records the messages. Both instances live in one process, so the callback
 * is where the first one acts while the second waits.
 */
#include "app/EntradaPrograma.h"
#include "platform/InstanciaUnica.h"

#include "support/MensageiroRoteirizado.h"
#include "support/RelogioTeste.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace orvik;

namespace {
const QString AplicativoAberto = QStringLiteral("Aplicativo já está aberto!");

// Test cases may run at the same time in separate processes: each uses titles of its own.
QString titulo(const char* empresa) {
    return QStringLiteral("Torvane ") + QString::fromUtf8(empresa) + QLatin1Char(' ') +
           QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
}
} // namespace

TEST(InstanciaUnica, SegundaInstanciaDaMesmaEmpresaEsperaEDesiste) {
    testes::RelogioTeste relogio;
    testes::MensageiroRoteirizado mensageiro;
    const QString TituloBrenal = titulo("Brenal Distribuidora");
    InstanciaUnica primeira(TituloBrenal);
    ASSERT_TRUE(EntradaPrograma::PodeIniciar(TituloBrenal, primeira, mensageiro));
    int pedidosParaMostrar = 0;
    QObject::connect(&primeira, &InstanciaUnica::MostrarSolicitado, &primeira, [&] { ++pedidosParaMostrar; });

    InstanciaUnica segunda(TituloBrenal);
    // The wait is the only moment when the first instance, in this same thread, can process events
    // and react to the second one's request to show itself.
    relogio.aoEsperar = [](int) { QCoreApplication::processEvents(); };
    EXPECT_FALSE(EntradaPrograma::PodeIniciar(TituloBrenal, segunda, mensageiro));

    // Ten waits of 1000 each, then one message; the parentheses matter, as braces would make a
    // list of the two numbers 10 and 1000.
    EXPECT_EQ(relogio.esperas, QList<int>(10, 1000));
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(mensageiro.mensagens[0].texto, AplicativoAberto);
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Informacao);
    EXPECT_EQ(mensageiro.mensagens[0].botoes, Botoes(Botao::Fechar));
    EXPECT_EQ(mensageiro.mensagens[0].padrao, Botao::Fechar);
    EXPECT_GT(pedidosParaMostrar, 0);
}

TEST(InstanciaUnica, OutraEmpresaIniciaAoLado) {
    testes::RelogioTeste relogio;
    testes::MensageiroRoteirizado mensageiro;
    const QString TituloBrenal = titulo("Brenal Distribuidora");
    InstanciaUnica brenal(TituloBrenal);
    ASSERT_TRUE(EntradaPrograma::PodeIniciar(TituloBrenal, brenal, mensageiro));
    const QString marvet = titulo("Marvet Saúde");
    InstanciaUnica outra(marvet);
    EXPECT_TRUE(EntradaPrograma::PodeIniciar(marvet, outra, mensageiro));
    EXPECT_TRUE(relogio.esperas.isEmpty());
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
}

TEST(InstanciaUnica, PrimeiraFechandoDuranteAEsperaDeixaASegundaIniciar) {
    testes::RelogioTeste relogio;
    testes::MensageiroRoteirizado mensageiro;
    const QString TituloBrenal = titulo("Brenal Distribuidora");
    // Held by pointer so that the callback can destroy it in the middle of the second one's wait,
    // which frees the title.
    auto primeira = std::make_unique<InstanciaUnica>(TituloBrenal);
    ASSERT_TRUE(primeira->Registra());
    relogio.aoEsperar = [&](int espera) {
        if (espera == 3)
            primeira.reset();
    };
    InstanciaUnica segunda(TituloBrenal);
    EXPECT_TRUE(EntradaPrograma::PodeIniciar(TituloBrenal, segunda, mensageiro));
    // The title is freed during the third wait and taken on the next try, so no fourth wait
    // follows.
    EXPECT_EQ(relogio.esperas.size(), 3);
    EXPECT_TRUE(segunda.Registrada());
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
}
