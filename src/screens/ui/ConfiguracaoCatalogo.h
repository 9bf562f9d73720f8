#pragma once

#include "screens/ui/ModuloNavegador.h"

class QWidget;

namespace orvik {

// The catalogue's browser: the host "home" goes to the catalogue's address, a download is saved where
// the user says in the save dialog (it opens in the program folder), and the name of a refused
// certificate becomes the window's title. The catalogue adds its own AoGanharFoco.
ConfiguracaoNavegador ConfiguracaoNavegadorCatalogo(QWidget* janela, const QString& linkCatalogo);

} // namespace orvik
