#pragma once

#include <QtGlobal>

namespace orvik {

// Counts, for the whole process, the committed changes of the open order's columns of PRODUTOS (quantity,
// combo, moment of change) made by anything but the order form's own writer: cancelling or saving the
// order, copying an order's lines back, the refresh, the migration, clearing an inactive representative.
// The open order kept in memory is read again once the count has moved on. Call after the commit (also
// after a failed one: reading again is never wrong).
quint64 InvalidacoesPedidoAberto();
void InvalidaPedidoAberto();

} // namespace orvik
