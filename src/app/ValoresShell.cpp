/*
 * Holds the shell's values in one function-local static, built on the first call.
 */
#include "app/ValoresShell.h"

namespace orvik {

ValoresShell& Shell() {
    static ValoresShell valores;
    return valores;
}

} // namespace orvik
