#pragma once

#include <QSqlDatabase>

namespace orvik {

class EstadoComunicacao;
class Mensageiro;
class Relogio;

// The checks before the order form opens: there must be customers, and data not refreshed today are
// refreshed first (queued, with a timed notice). True when the order form may open; errors say no.
bool VerificaNovoPedido(const QSqlDatabase& banco, Mensageiro& mensageiro, EstadoComunicacao& estado,
                        Relogio& relogio);

} // namespace orvik
