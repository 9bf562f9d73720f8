#pragma once

#include "sync/ComandosMescla.h"
#include "sync/ValoresCompactos.h"

#include <QVariant>

#include <vector>

namespace orvik {

// What a merge must write so that the local rows end up equal to the server's: the set difference of
// whole rows both ways, compared exactly by the values the local columns hold.
struct DiferencaTabela {
    std::vector<qsizetype> linhasGravar; // server rows found in no local row; of a repeated key only the last
    std::vector<QVariant> chavesApagar; // key values of local rows whose key no server row has, each key once
    bool localVazio = false;            // the local table had no rows: every row to write is new
};

// Both row sets hold the table's columns in order.
DiferencaTabela CalculaDiferenca(const EstruturaMescla& estrutura, const ValoresCompactos& servidor,
                                 const ValoresCompactos& local);

} // namespace orvik
