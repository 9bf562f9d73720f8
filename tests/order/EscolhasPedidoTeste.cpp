/*
 * Covers the two checks that talk to the user before products are loaded: that a customer and a
 * price table are chosen, and that loading is confirmed. A recording messenger shows which dialog
 * appears and with which buttons, and the flag that skips the confirmation is used up by the first
 * call.
 */
#include "order/EscolhasPedido.h"

#include "app/ValoresEntregaPedido.h"
#include "support/MensageiroRoteirizado.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testes;

// The customer is checked first, so with both missing only that error appears and the table is not
// mentioned.
TEST(VerificaEscolhas, ClienteAntesDaTabelaComOErroDoPrograma) {
    const struct {
        bool cliente, tabela;
        FaltaEscolha falta;
        const char* texto;
    } casos[] = {
        {false, false, FaltaEscolha::Cliente, "Favor Informar Razão Social!"},
        {false, true, FaltaEscolha::Cliente, "Favor Informar Razão Social!"},
        {true, false, FaltaEscolha::Tabela, "Favor Informar Tabela de Preços!"},
        {true, true, FaltaEscolha::Nenhuma, nullptr},
    };
    for (const auto& caso : casos) {
        MensageiroRoteirizado mensageiro;
        EXPECT_EQ(VerificaEscolhas(mensageiro, caso.cliente, caso.tabela), caso.falta);
        // A null text marks the row where nothing is missing and no dialog may appear.
        if (!caso.texto) {
            EXPECT_TRUE(mensageiro.mensagens.isEmpty());
            continue;
        }
        ASSERT_EQ(mensageiro.mensagens.size(), 1);
        EXPECT_EQ(mensageiro.mensagens[0].texto, QString::fromUtf8(caso.texto));
        EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Erro);
        EXPECT_EQ(mensageiro.mensagens[0].botoes, Botoes(Botao::Fechar));
    }
}

TEST(ConfirmaFaltas, PedidoPelaTelaDeFaltasListaSemPerguntarEUmaVezSo) {
    MensageiroRoteirizado mensageiro;
    ValoresEntregaPedido entrega;
    // The flag answers for the user once: the call returns true without a dialog and clears it.
    entrega.AbrirFaltas = true;
    EXPECT_TRUE(ConfirmaFaltas(mensageiro, entrega));
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
    EXPECT_FALSE(entrega.AbrirFaltas);

    // With the flag gone the same call has to ask, and No makes it return false.
    mensageiro.respostas = {Botao::Nao};
    EXPECT_FALSE(ConfirmaFaltas(mensageiro, entrega));
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(mensageiro.mensagens[0].texto, QStringLiteral("Deseja carregar os produtos?"));
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Confirmacao);
    EXPECT_EQ(mensageiro.mensagens[0].botoes, Botao::Sim | Botao::Nao);
    EXPECT_EQ(mensageiro.mensagens[0].padrao, Botao::Sim);
    mensageiro.respostas = {Botao::Sim};
    EXPECT_TRUE(ConfirmaFaltas(mensageiro, entrega));
}
