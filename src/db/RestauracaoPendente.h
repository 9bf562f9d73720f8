#pragma once

#include <QSqlDatabase>

namespace orvik::RestauracaoPendente {

// The engine replacement restores the live database into DB\DB_RESTAURADO.FBD; that copy may replace the
// live database only if nothing was written to it between the backup and the end of the run, or the writes
// made meanwhile would be lost at the next start. The engine counts every record written to a database
// since it was opened in this process, whichever connection wrote it.

// Taken under the write lock right before the backup.
void Registra(const QSqlDatabase& banco);

// At the end of the run, after the last write: the waiting copy becomes DB\DB_BACKUP.FBD (taken over at the
// next start) when the count has not moved. Otherwise it stays where it is and the next start sets it aside.
void Conclui(const QSqlDatabase& banco);

} // namespace orvik::RestauracaoPendente
