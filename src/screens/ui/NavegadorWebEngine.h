#pragma once

#include "screens/ui/NavegadorProduto.h"

namespace orvik {

// The built-in browser: a Qt WebEngine view on a profile of its own that keeps nothing on disk and refuses
// downloads.
std::unique_ptr<NavegadorProduto> CriaNavegadorWebEngine(QWidget* pai);

} // namespace orvik
