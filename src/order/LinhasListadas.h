#pragma once

#include "order/LinhaProduto.h"

#include <QString>

#include <functional>

namespace orvik {

class ComandoMemoria;
struct ListaMestra;

// The query of both lists over the memory tables: the master list joined with the price table's items
// (only products it sells), the applicable promotion and combo, the open order's line and the marks of
// products with a combo or a cheaper promotion. Callers add their conditions (" AND ...") and the order.
QString ConsultaLinhasListadas();

// Reads that query's rows: the master row with the open order's quantity, combo and moment of change, and
// the winning price source; the values derived per row are left to the caller. `cada` gets the row's
// position in the master list.
void LeLinhasListadas(ComandoMemoria& consulta, const ListaMestra& mestra,
                      const std::function<void(qint64 idx, LinhaProduto&& linha)>& cada);

} // namespace orvik
