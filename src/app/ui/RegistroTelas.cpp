/*
 * Keeps the single registry of screens, empty until modules register theirs.
 */
#include "app/ui/RegistroTelas.h"

namespace orvik {

std::map<QString, TelaRegistrada>& TelasHome() {
    static std::map<QString, TelaRegistrada> telas;
    return telas;
}

} // namespace orvik
