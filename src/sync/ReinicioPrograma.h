#pragma once

#include <QString>

namespace orvik {

struct ContextoComunicacao;

// Ends the run after a replacement: the queue is emptied, the timed dialog shown, the program started
// again (the database closed first) and the worker stops; it is never resumed.
void ReiniciaPrograma(ContextoComunicacao& contexto, const QString& programa, const QString& mensagem,
                      int segundos);

} // namespace orvik
