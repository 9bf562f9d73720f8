#pragma once

#include "sync/ExecutorTarefa.h"

namespace orvik {

// The jobs "BuscaRetornos" (orders of the last 30 days sent or being processed) and "BuscaRetornosNotas"
// (orders of the last two days invoiced, in transit or delivered): asks the server what became of them
// and stores each order's status, the distributor's and invoice numbers and what was actually served.
// The head of the queue chooses the selection. A number text that does not read in the workstation's
// format throws Falha: that order is left as it was and the job stays queued.
class BuscaRetornos final : public ExecutorTarefa {
public:
    BuscaRetornos() = default;
    Q_DISABLE_COPY_MOVE(BuscaRetornos)

    bool Executa(ContextoComunicacao& contexto, const QString& tarefa) override;
};

} // namespace orvik
