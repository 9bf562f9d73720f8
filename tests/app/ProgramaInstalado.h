#pragma once

#include "support/InstalacaoTeste.h"
#include "support/ServidorTeste.h"

#include <QProcess>

namespace orvik::testes {

#ifdef ORVIK_PROGRAMA

// An installed representative of "Brenal Distribuidora" whose program folder holds the real program
// alone (no browser module), the model database and the settings that reach the given server.
void InstalaPrograma(const InstalacaoTeste& instalacao, const ServidorTeste& servidor);

// Starts the installed program off screen and waits until its worker's first request reaches the server:
// the worker starts on the home window's first showing. False when the program ended or never asked.
bool IniciaAteJanelaPrincipal(QProcess& programa, const InstalacaoTeste& instalacao,
                              const ServidorTeste& servidor);

#endif

} // namespace orvik::testes
