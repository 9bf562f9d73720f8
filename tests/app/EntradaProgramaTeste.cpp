/*
 * Checks that a start without a company name is refused with one error message whose sole button,
 * also the default, is Abort.
 */
#include "app/EntradaPrograma.h"
#include "platform/InstanciaUnica.h"

#include "support/MensageiroRoteirizado.h"

#include <gtest/gtest.h>

using namespace orvik;

TEST(EntradaPrograma, SemEmpresaAbortaComMensagem) {
    testes::MensageiroRoteirizado mensageiro;
    InstanciaUnica instancia(QString{});
    EXPECT_FALSE(EntradaPrograma::PodeIniciar(QString(), instancia, mensageiro));
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    const auto& mensagem = mensageiro.mensagens[0];
    EXPECT_EQ(mensagem.texto, QStringLiteral("Falta definir a Empresa!"));
    EXPECT_EQ(mensagem.tipo, TipoMensagem::Erro);
    EXPECT_EQ(mensagem.botoes, Botoes(Botao::Abortar));
    EXPECT_EQ(mensagem.padrao, Botao::Abortar);
    // The refusal must come before the instance is registered, so a failed start holds no title.
    EXPECT_FALSE(instancia.Registrada());
}
