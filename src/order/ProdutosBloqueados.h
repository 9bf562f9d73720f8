#pragma once

#include <QSqlDatabase>

namespace orvik {

// Whether some product is blocked (BLOQUEADO other than 'N'). Saving or cancelling the order unblocks every
// product, which changes the catalogue only when one was blocked. True also when the read fails.
bool HaProdutoBloqueado(const QSqlDatabase& banco);

} // namespace orvik
