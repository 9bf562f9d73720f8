#include "rules/MoedaReais.h"

#include "order/TotaisPedido.h"

#include <cmath>

namespace orvik {

QString MoedaReais(double valor) {
    if (!std::isfinite(valor))
        return QStringLiteral("R$ 0,00");
    const QString texto = FormataMoeda(std::abs(valor));
    // A value that rounds to zero is shown without a sign.
    return (valor < 0 && texto != QLatin1String("0,00") ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) +
           texto;
}

} // namespace orvik
