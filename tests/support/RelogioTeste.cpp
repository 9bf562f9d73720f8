/*
 * Installs itself as the global clock while it lives; a wait is logged and moves the time on
 * before the hook runs, so the hook sees the later time.
 */
#include "support/RelogioTeste.h"

namespace orvik::testes {

RelogioTeste::RelogioTeste(QDateTime agora) : agora_(std::move(agora)) { Relogio::Define(this); }

RelogioTeste::~RelogioTeste() { Relogio::Define(nullptr); }

void RelogioTeste::Espera(int milissegundos) {
    esperas.append(milissegundos);
    agora_ = agora_.addMSecs(milissegundos);
    if (aoEsperar)
        aoEsperar(static_cast<int>(esperas.size()));
}

} // namespace orvik::testes
