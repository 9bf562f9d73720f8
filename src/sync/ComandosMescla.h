#pragma once

#include "sync/ColunasLocais.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace orvik {

class ComandoFirebird;

// One table as the merge writes it: the columns of the server's rows (checked against the local table,
// spelled as there) and the positions of the key columns among them.
struct EstruturaMescla {
    QString tabela;
    QList<ColunaLocal> colunas;
    QList<int> chaves;
    bool marcaNovo = false; // rows inserted get NOVO 'S'

    bool EhChave(int coluna) const { return chaves.contains(coluna); }
};

// The prepared statement that writes one server row: matched by its keys, every non-key column updated,
// or inserted with the refresh time (and NOVO 'S' where the table has the flag). Values are parameters.
QString TextoMerge(const EstruturaMescla& estrutura);
// Binds one row (the table's columns in order) to a statement prepared from TextoMerge.
void VinculaMerge(ComandoFirebird& comando, const EstruturaMescla& estrutura, const QVariant* linha);

// The prepared statement that inserts one server row as the merge would when no row has its keys, for a
// table that had no rows; bound by VinculaInsert.
QString TextoInsert(const EstruturaMescla& estrutura);
void VinculaInsert(ComandoFirebird& comando, const EstruturaMescla& estrutura, const QVariant* linha);

// The prepared statement that deletes the row of one key.
QString TextoDelete(const EstruturaMescla& estrutura);
// Binds the key values, in the order of the key columns.
void VinculaDelete(ComandoFirebird& comando, const QVariant* chave, qsizetype quantidade);

} // namespace orvik
