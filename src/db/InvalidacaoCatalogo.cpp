/*
 * A process-wide atomic count that readers compare with the value they noted earlier.
 */
#include "db/InvalidacaoCatalogo.h"

#include <atomic>

namespace orvik {

namespace {

std::atomic<quint64> invalidacoes{0};

} // namespace

quint64 InvalidacoesCatalogo() {
    return invalidacoes.load();
}

void InvalidaCatalogo() {
    ++invalidacoes;
}

} // namespace orvik
