#pragma once

#include <QString>

#include <ibase.h>

namespace orvik {

// The engine's own text for a status vector of the client library, one line per message.
QString MensagemStatusFirebird(const ISC_STATUS* status);

// The same text as the Qt driver gives of a failed statement (its messages joined by " - "), so that what
// the user reads does not depend on the path a statement took.
QString MensagemComandoFirebird(const ISC_STATUS* status);

} // namespace orvik
