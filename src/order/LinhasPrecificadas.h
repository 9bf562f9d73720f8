#pragma once

#include "order/LinhaProduto.h"

#include <QtGlobal>

#include <optional>
#include <vector>

namespace orvik {

class BancoMemoria;
struct ListaMestra;

// The search list's rows as the memory tables give them (open order's values and winning price source
// applied), each computed the first time a search lists its product and kept until the product's line in
// the open order changes or the master list is built again: a search then only picks its rows.
class LinhasPrecificadas final {
public:
    // After the master list was built: nothing known.
    void Reinicia(size_t produtos);
    // The products whose line in the open order changed (memory table ALTERADOS) must be computed again.
    void EsqueceAlterados(BancoMemoria& memoria);
    // Computes the rows among `idxs` not known yet, in one query.
    void Completa(BancoMemoria& memoria, const ListaMestra& mestra, const std::vector<qint64>& idxs);
    const LinhaProduto& Linha(qint64 idx) const { return *linhas_[size_t(idx)]; }

private:
    std::vector<std::optional<LinhaProduto>> linhas_;
};

} // namespace orvik
