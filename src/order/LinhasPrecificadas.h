#pragma once

#include "order/LinhaProduto.h"

#include <QtGlobal>

#include <optional>
#include <vector>

namespace orvik {

class BancoMemoria;
struct ListaMestra;

// The search list's rows as the memory tables give them (open order's values and winning price source
// applied) with the values derived for the search list, each computed the first time a search lists its
// product and kept until the product's line in the open order changes, the customer's longest average term
// changes or the master list is built again: a search then only picks its rows. A forgotten row stays
// whole for whoever still holds it.
class LinhasPrecificadas final {
public:
    // After the master list was built: nothing known.
    void Reinicia(size_t produtos);
    // The products whose line in the open order changed (memory table ALTERADOS) must be computed again.
    void EsqueceAlterados(BancoMemoria& memoria);
    // Computes the rows among `idxs` not known yet, in one query.
    void Completa(BancoMemoria& memoria, const ListaMestra& mestra, const std::vector<qint64>& idxs,
                  double prazoMedioMaximo);
    // The rows of `idxs`, all computed by Completa, shared.
    LinhasProduto Linhas(const std::vector<qint64>& idxs) const;

private:
    LinhasProduto linhas_;
    // The term the kept rows were derived with.
    std::optional<double> prazoMedioMaximo_;
};

} // namespace orvik
