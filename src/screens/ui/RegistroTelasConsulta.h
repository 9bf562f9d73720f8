#pragma once

namespace orvik {

// Makes the reference screens reachable from the home window: "Titulos", "Faltas" (reloaded when opened
// again) and "Portifolio".
void RegistraTelasConsulta();

} // namespace orvik
