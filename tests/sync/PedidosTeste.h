#pragma once

#include "AmbienteComunicacao.h"

#include <QDate>
#include <QVariant>

namespace orvik::testes {

// A saved order of the fixture: its PEDIDO row and two lines (3 × 2.50 of "10001" and 10 × 1.20 of "10002").
void InserePedidoTeste(const AmbienteComunicacao& ambiente, qint64 id,
                       const QString& status = QStringLiteral("C"), int diasAtras = 0);
// Logs representative 1001 in and leaves the queue, the recorded steps and the open screens empty.
void LogaRepresentante(AmbienteComunicacao& ambiente);
// A column of one local order.
QVariant ColunaPedido(const AmbienteComunicacao& ambiente, qint64 pedidoId, const QString& coluna);
// The stored orders of the server, by local order number: how many times each is held.
QMap<qint64, int> PedidosNoServidor(const AmbienteComunicacao& ambiente);

} // namespace orvik::testes
