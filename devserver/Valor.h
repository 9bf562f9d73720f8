#pragma once

#include <QDate>
#include <QString>

#include <variant>

namespace orvik::devserver {

// One cell of a demo table: empty, text, integer, floating point or calendar day.
using Valor = std::variant<std::monostate, QString, qint64, double, QDate>;

} // namespace orvik::devserver
