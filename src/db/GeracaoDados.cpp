/*
 * A lock-free counter of the process, safe to read and advance from several threads.
 */
#include "db/GeracaoDados.h"

#include <atomic>

namespace orvik {

namespace {

std::atomic<quint64> geracao{0};

} // namespace

quint64 GeracaoDados() {
    return geracao.load();
}

void AvancaGeracaoDados() {
    ++geracao;
}

} // namespace orvik
