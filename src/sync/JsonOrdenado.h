#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace orvik {

// A JSON object of text members written in the given order (QJsonObject sorts its keys, and the servers'
// login bodies have a fixed member order).
QByteArray ObjetoJsonOrdenado(const QList<QPair<QString, QString>>& membros);

} // namespace orvik
