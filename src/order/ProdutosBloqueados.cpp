/*
 * Asks the database for at most one row to learn whether a blocked product exists.
 */
#include "order/ProdutosBloqueados.h"

#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

bool HaProdutoBloqueado(const QSqlDatabase& banco) {
    QSqlQuery consulta(banco);
    // "is distinct from" also matches a null BLOQUEADO, which "<>" would pass over.
    if (!consulta.exec(QStringLiteral("select first 1 1 from produtos where bloqueado is distinct from 'N'")))
        return true;
    // next() is false on a failed fetch too; lastError() tells that from an empty result.
    return consulta.next() || consulta.lastError().isValid();
}

} // namespace orvik
