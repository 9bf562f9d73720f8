#pragma once

#include <QJsonObject>

namespace orvik::devserver {

// True when the uploaded order has the members and JSON types the client promises: {"Capa": [header],
// "Item": [line, ...]}, integer ids, text codes, numeric amounts, a "DD/MM/YYYY" order date.
bool PedidoBemFormado(const QJsonObject& pedido);

} // namespace orvik::devserver
