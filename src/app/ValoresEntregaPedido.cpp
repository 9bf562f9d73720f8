/*
 * Gives every caller the same object, created on first use.
 */
#include "app/ValoresEntregaPedido.h"

namespace orvik {

ValoresEntregaPedido& EntregaPedido() {
    static ValoresEntregaPedido valores;
    return valores;
}

} // namespace orvik
