#pragma once

#include "sync/ComandosMescla.h"
#include "sync/IndiceChaves.h"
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

// The server's rows by key: its distinct keys and the last row of each, as merging the rows in turn would
// leave it. Touches no database, so it is built where the rows are received.
struct ChavesServidor {
    ChavesServidor() = default;
    ChavesServidor(const EstruturaMescla& estrutura, const ValoresCompactos& servidor);

    IndiceChaves indice;
    std::vector<size_t> ultimas; // per key number, its last row
};

// Both row sets hold the table's columns in order; `chaves` were built from `servidor`.
DiferencaTabela CalculaDiferenca(const EstruturaMescla& estrutura, const ValoresCompactos& servidor,
                                 const ChavesServidor& chaves, const ValoresCompactos& local);
DiferencaTabela CalculaDiferenca(const EstruturaMescla& estrutura, const ValoresCompactos& servidor,
                                 const ValoresCompactos& local);

} // namespace orvik
