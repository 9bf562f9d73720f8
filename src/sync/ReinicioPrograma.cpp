/*
 * Empties the queue before the timed dialog and the restart step, and sets the worker's end flag
 * only once both have returned.
 */
#include "sync/ReinicioPrograma.h"

#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/PassosInterface.h"

namespace orvik {

void ReiniciaPrograma(ContextoComunicacao& contexto, const QString& programa, const QString& mensagem,
                      int segundos) {
    contexto.estado.LimpaFila();
    contexto.passos.MensagemTempo(mensagem, segundos);
    contexto.passos.ReiniciaAplicacao(programa);
    contexto.encerrar = true;
}

} // namespace orvik
