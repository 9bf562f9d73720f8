#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

namespace orvik {

// The upload body of one order: {"Capa": [header], "Item": [line, ...]}, members in the server's order, from
// the PEDIDO row (all its columns) and the order's PEDIDO_ITEM rows in the order the database gives them.
// usuarioId is PARAMETROS.USUARIO_ID. Throws Falha when the lines cannot be read.
QByteArray MontaJsonPedido(const QSqlDatabase& banco, const QSqlRecord& pedido, const QString& usuarioId);

// The returns request {"Pedidos": [...]}: one object per PEDIDO row, in the order given.
QByteArray MontaJsonRetornos(const QList<QSqlRecord>& pedidos);

} // namespace orvik
