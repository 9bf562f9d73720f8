#pragma once

namespace orvik {

struct ContextoComunicacao;

// The periodic checks of an idle tick, by the idle-tick counter (1 to 3600): on a multiple of 3600 the hour
// check, else on a multiple of 600 the ten-minute check, else on a multiple of 60 the minute check.
void ExecutaAgenda(ContextoComunicacao& contexto, int contadorCiclos);

} // namespace orvik
