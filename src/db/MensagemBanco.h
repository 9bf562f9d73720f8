#pragma once

#include <QSqlError>
#include <QString>

namespace orvik {

// What the database said about a failed statement, for the messages the user sees: the engine's own text
// when there is one, the driver's otherwise.
QString MensagemBanco(const QSqlError& erro);

} // namespace orvik
