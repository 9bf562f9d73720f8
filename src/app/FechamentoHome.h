#pragma once

#include <QSqlDatabase>

namespace orvik {

class Mensageiro;

// Before the program closes: with an order still being sent, the representative confirms. False keeps the
// program open; database errors let it close.
bool ConfirmaFechamento(const QSqlDatabase& banco, Mensageiro& mensageiro);

} // namespace orvik
