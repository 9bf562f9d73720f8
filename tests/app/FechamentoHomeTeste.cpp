/*
 * Checks the question asked before the program closes while an order is still to be sent, using a
 * test database and a messenger that records messages and gives prepared answers.
 */
#include "app/FechamentoHome.h"

#include "app/BancoAppTeste.h"
#include "support/MensageiroRoteirizado.h"

using namespace orvik;
using namespace orvik::testes;

namespace {

class FechamentoHome : public BancoAppTeste {};

TEST_F(FechamentoHome, PedidoTransmitindoPerguntaENaoMantemAberto) {
    MensageiroRoteirizado mensageiro;
    EXPECT_TRUE(ConfirmaFechamento(banco, mensageiro));
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());

    // The call above ran without this order and closed without asking; status 'C' is what brings
    // up the question.
    Executa(QStringLiteral("insert into pedido (pedido_id, status) values (1, 'C')"));
    // The answers are used in order: No keeps the program open at the first call, Yes lets the
    // second one close it.
    mensageiro.respostas = {Botao::Nao, Botao::Sim};
    EXPECT_FALSE(ConfirmaFechamento(banco, mensageiro));
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(mensageiro.mensagens[0].texto,
              QStringLiteral(
                  "Existem Pedidos a serem enviados!\nSe fechar o aplicativo o pedido não será enviado!\n"
                  "Deseja realmente fechar o aplicativo?"));
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Confirmacao);
    EXPECT_EQ(mensageiro.mensagens[0].botoes, Botao::Sim | Botao::Nao);
    EXPECT_EQ(mensageiro.mensagens[0].padrao, Botao::Nao);
    EXPECT_TRUE(ConfirmaFechamento(banco, mensageiro));
}

} // namespace
