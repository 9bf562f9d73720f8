#pragma once

#include <QString>

#include <functional>

namespace orvik {

// What the promotions screen calls into that belongs to the combos: the combo window, shown modally for the
// combos to open (each id followed by ","). A no-op until the combos module replaces it.
struct ExtensoesPromocoes {
    std::function<void(const QString& combos)> AbrirCombo = [](const QString&) {};
};

} // namespace orvik
