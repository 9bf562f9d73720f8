#include "app/ParametrosTrabalho.h"

#include <cmath>

namespace orvik {

// Rounds half to even, as the original conversion from floating point did.
Fixo4 Fixo4::DeDouble(double valor) {
    return Fixo4{static_cast<qint64>(std::nearbyint(valor * 10000.0))};
}

ParametrosTrabalho& Trabalho() {
    static ParametrosTrabalho valores;
    return valores;
}

} // namespace orvik
