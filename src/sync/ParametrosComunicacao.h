#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QTime>

namespace orvik {

// The PARAMETROS row read into memory (an empty record when the table has no row); throws Falha when it
// cannot be read.
QSqlRecord LeParametros(const QSqlDatabase& banco);

// A column's text; empty when it is null (a null number would read as "0").
QString TextoDe(const QSqlRecord& registro, const QString& coluna);

// A stamp that is set and from today or later.
bool DoDia(const QDateTime& carimbo, const QDateTime& agora);

// The time of day to the second, the date ignored; an empty stamp is midnight.
QTime HoraDoDia(const QDateTime& carimbo);

} // namespace orvik
