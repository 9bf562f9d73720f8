#pragma once

#include "sync/ExecutorTarefa.h"

namespace orvik {

// The table refresh as a step of the worker's update chains: its exchanges go through the worker's request
// procedure and its windows through the worker's user-interface steps.
class ExecutorAtualizacaoTabelas final : public ExecutorTarefa {
public:
    ExecutorAtualizacaoTabelas() = default;
    Q_DISABLE_COPY_MOVE(ExecutorAtualizacaoTabelas)

    bool Executa(ContextoComunicacao& contexto, const QString& tarefa) override;
};

} // namespace orvik
