#pragma once

#include "sync/ColunasLocais.h"
#include "sync/ValoresCompactos.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace orvik {

// Rows of a local table: the columns read and, row after row, their values as the local kinds hold them.
struct LinhasLocais {
    QString tabela;
    QList<ColunaLocal> colunas;
    ValoresCompactos valores;
};

// Reads those columns of every row of a local table, in one reading transaction. Throws Falha, also when
// the read stops halfway: missing rows would be taken for rows to insert.
LinhasLocais LeLinhasLocais(const QSqlDatabase& banco, const QString& tabela,
                            const QList<ColunaLocal>& colunas);

} // namespace orvik
