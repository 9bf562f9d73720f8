/*
 * Guards the product actions with two checks: the required lookups, reported one at a time with
 * the customer first, and the confirmation before shortages are listed.
 */
#include "order/EscolhasPedido.h"

#include "app/Mensageiro.h"
#include "app/ValoresEntregaPedido.h"

namespace orvik {

FaltaEscolha VerificaEscolhas(Mensageiro& mensageiro, bool temCliente, bool temTabela) {
    if (!temCliente) {
        mensageiro.ExibirErro(QStringLiteral("Favor Informar Razão Social!"));
        return FaltaEscolha::Cliente;
    }
    if (!temTabela) {
        mensageiro.ExibirErro(QStringLiteral("Favor Informar Tabela de Preços!"));
        return FaltaEscolha::Tabela;
    }
    return FaltaEscolha::Nenhuma;
}

bool ConfirmaFaltas(Mensageiro& mensageiro, ValoresEntregaPedido& entrega) {
    const bool pedidoPelaTelaFaltas = entrega.AbrirFaltas;
    // Cleared after being copied and before either return, so a request from the shortages screen
    // skips the question once and cannot silence a later one.
    entrega.AbrirFaltas = false;
    if (pedidoPelaTelaFaltas)
        return true;
    return mensageiro.ExibirMensagem(QStringLiteral("Deseja carregar os produtos?"),
                                     TipoMensagem::Confirmacao, Botao::Sim | Botao::Nao,
                                     Botao::Sim) == Botao::Sim;
}

} // namespace orvik
