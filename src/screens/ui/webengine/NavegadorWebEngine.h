#pragma once

#include "screens/ui/ModuloNavegador.h"

namespace orvik {

// A Qt WebEngine view on a profile of its own that keeps nothing on disk, refuses downloads and serves
// the "local" scheme.
std::unique_ptr<NavegadorProduto> CriaNavegadorWebEngine(QWidget* pai,
                                                         const ConfiguracaoNavegador& configuracao);

} // namespace orvik
