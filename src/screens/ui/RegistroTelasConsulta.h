#pragma once

namespace orvik {

// Makes the reference screens reachable from the home window: "Titulos", "Faltas" (reloaded when opened
// again), "Portifolio" and "Catalogo" (customer and table read again when brought to the front).
void RegistraTelasConsulta();

} // namespace orvik
