/*
 * Looks up the runner of a step and hands it the job.
 */
#include "sync/ExecutoresTarefas.h"

namespace orvik {

void ExecutoresTarefas::Define(EtapaTarefa etapa, std::shared_ptr<ExecutorTarefa> executor) {
    // A second call for the same step replaces its runner.
    executores_[etapa] = std::move(executor);
}

bool ExecutoresTarefas::Executa(EtapaTarefa etapa, ContextoComunicacao& contexto,
                                const QString& tarefa) const {
    const auto encontrado = executores_.find(etapa);
    // A null runner counts as none.
    return encontrado != executores_.end() && encontrado->second &&
           encontrado->second->Executa(contexto, tarefa);
}

} // namespace orvik
