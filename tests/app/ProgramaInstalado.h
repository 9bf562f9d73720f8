#pragma once

#include "support/InstalacaoTeste.h"
#include "support/ServidorTeste.h"

#include <QProcess>

#include <optional>

namespace orvik::testes {

#ifdef ORVIK_PROGRAMA

// An installed representative of "Brenal Distribuidora" whose program folder holds the real program
// alone (no browser module), the model database and the settings that reach the given server.
void InstalaPrograma(const InstalacaoTeste& instalacao, const ServidorTeste& servidor);

// Starts the installed program off screen and waits until its worker's first request reaches the server:
// the worker starts on the home window's first showing. False when the program ended or never asked.
// The program's temporary folder, where its one-instance socket lives, is the installation's own: it is
// kept apart from a program the developer runs and from other tests' programs.
bool IniciaAteJanelaPrincipal(QProcess& programa, const InstalacaoTeste& instalacao,
                              const ServidorTeste& servidor);

// While it lives, this process's temporary folder is the installed program's, so that its one-instance
// checks meet the program's.
class PastaTemporariaDoPrograma final {
public:
    explicit PastaTemporariaDoPrograma(const InstalacaoTeste& instalacao);
    ~PastaTemporariaDoPrograma();
    Q_DISABLE_COPY_MOVE(PastaTemporariaDoPrograma)

private:
    std::optional<QByteArray> anterior_;
};

#endif

} // namespace orvik::testes
