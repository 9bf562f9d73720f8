#pragma once

#include <QSqlDatabase>

#include <functional>

namespace orvik {

class Mensageiro;

// "Cancelar": after a confirmation (default No) the open order is emptied, an order reopened for editing
// goes back to "A Enviar" unchanged, the closed-promotion settings are reset, and fecha closes the form.
// True when cancelled. A database failure is shown and changes nothing.
bool CancelaPedido(QSqlDatabase banco, Mensageiro& mensageiro, const std::function<void()>& fecha);

} // namespace orvik
