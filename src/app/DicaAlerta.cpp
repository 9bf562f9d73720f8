/*
 * Builds and splits alert hints: "Dir|/pasta|" gives "Dir" and "/pasta", a missing part becomes
 * empty, and an empty hint gives nothing.
 */
#include "app/DicaAlerta.h"

#include <QStringList>

namespace orvik {

std::optional<DicaAlerta> DicaAlerta::Interpreta(const QString& dica) {
    if (dica.isEmpty())
        return std::nullopt;
    const QStringList partes = dica.split(QLatin1Char('|'));
    return DicaAlerta{partes.value(0), partes.value(1)};
}

QString DicaAlerta::Monta(const QString& tipo, const QString& valor) {
    return tipo + QLatin1Char('|') + valor + QLatin1Char('|');
}

} // namespace orvik
