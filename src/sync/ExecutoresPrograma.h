#pragma once

#include <QString>

namespace orvik {

class ExecutoresTarefas;

// Plugs every job runner of this build into the worker's chains; executavel is the running program, which
// the self-update replaces and the restarts start again.
void RegistraExecutoresPrograma(ExecutoresTarefas& executores, const QString& executavel);

} // namespace orvik
