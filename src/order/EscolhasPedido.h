#pragma once

#include <QString>

namespace orvik {

class Mensageiro;
struct ValoresEntregaPedido;

// What a product action lacks before it may run.
enum class FaltaEscolha { Nenhuma, Cliente, Tabela };

// Every product action needs a customer and a price table: tells the user which one is missing (error
// dialog) and returns it, so the screen can focus that lookup.
FaltaEscolha VerificaEscolhas(Mensageiro& mensageiro, bool temCliente, bool temTabela);

// "Produtos que estavam em falta." was checked: lists at once when the shortages screen asked for it,
// otherwise asks. Either way the shortages screen's request is used up.
bool ConfirmaFaltas(Mensageiro& mensageiro, ValoresEntregaPedido& entrega);

} // namespace orvik
