#pragma once

#include <QString>

#include <optional>

namespace orvik {

// The hidden hint of an alert window: a kind, "|", a value and "|" ("Dir|/pasta|", "Ped||").
struct DicaAlerta {
    QString tipo;
    QString valor;

    static std::optional<DicaAlerta> Interpreta(const QString& dica);
    static QString Monta(const QString& tipo, const QString& valor);
};

} // namespace orvik
