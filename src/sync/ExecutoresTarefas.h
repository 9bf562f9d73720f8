#pragma once

#include "sync/ExecutorTarefa.h"

#include <map>
#include <memory>

namespace orvik {

// The runner plugged in for each step. A step without a runner fails, so its job stays queued.
class ExecutoresTarefas final {
public:
    ExecutoresTarefas() = default;
    Q_DISABLE_COPY_MOVE(ExecutoresTarefas)

    void Define(EtapaTarefa etapa, std::shared_ptr<ExecutorTarefa> executor);
    bool Executa(EtapaTarefa etapa, ContextoComunicacao& contexto, const QString& tarefa) const;

private:
    std::map<EtapaTarefa, std::shared_ptr<ExecutorTarefa>> executores_;
};

} // namespace orvik
