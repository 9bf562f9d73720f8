#pragma once

#include "sync/ExecutorTarefa.h"
#include "sync/RequisicaoRest.h"

namespace orvik {

// The job "EnviaPedidos": posts each finished order of the last 15 days that the server has not
// acknowledged, one request per order, and marks each acknowledged one as sent with the server's number.
// An order left unacknowledged stays selectable: the server knows a repeated order and answers its number
// again, so no order is lost or stored twice.
class EnvioPedidos final : public ExecutorTarefa {
public:
    explicit EnvioPedidos(int tempoLimiteMs = TempoLimiteLongoMs) : tempoLimiteMs_(tempoLimiteMs) {}
    Q_DISABLE_COPY_MOVE(EnvioPedidos)

    // False without a token, or when the last order answered with "Dados" got no usable server number.
    bool Executa(ContextoComunicacao& contexto, const QString& tarefa) override;

private:
    const int tempoLimiteMs_;
};

} // namespace orvik
