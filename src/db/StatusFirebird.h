#pragma once

#include <QString>

#include <ibase.h>

namespace orvik {

// The engine's own text for a status vector of the client library, one line per message.
QString MensagemStatusFirebird(const ISC_STATUS* status);

} // namespace orvik
