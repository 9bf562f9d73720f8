#pragma once

#include "order/DadosPedido.h"

#include <QSqlDatabase>

#include <optional>

namespace orvik {

class ConfigPadrao;
class Mensageiro;

// The customer and price table the promotions screen shows: the last ones chosen in the order form.
struct EscolhasPromocoes {
    ClientePedido cliente;
    TabelaPedido tabela;
};

// Read from Config.ini and the local database; none when either is missing or the table no longer exists.
// A customer that is no longer there leaves the customer empty. A failed read throws Falha.
std::optional<EscolhasPromocoes> LeEscolhasPromocoes(const QSqlDatabase& banco, const ConfigPadrao& config);

// Tells that a customer and a table must be chosen first and asks whether to choose a customer now; true on
// "&Sim".
bool PerguntaEscolhasPromocoes(Mensageiro& mensageiro);

} // namespace orvik
