/*
 * The same kind of atomic count, kept separate so that each cache reloads independently.
 */
#include "db/InvalidacaoPedidoAberto.h"

#include <atomic>

namespace orvik {

namespace {

std::atomic<quint64> invalidacoes{0};

} // namespace

quint64 InvalidacoesPedidoAberto() {
    return invalidacoes.load();
}

void InvalidaPedidoAberto() {
    ++invalidacoes;
}

} // namespace orvik
