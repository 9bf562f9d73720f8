#pragma once

#include "DadosDemo.h"
#include "ParametrosDados.h"

namespace orvik::devserver {

// The demo data set: the same parameters give the same rows.
DadosDemo GeraDadosDemo(const ParametrosDados& parametros);

} // namespace orvik::devserver
