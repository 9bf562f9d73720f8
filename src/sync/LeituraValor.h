#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

namespace orvik {

// Number and date texts as servers write them, read whatever the workstation's format.
//
// Numbers: an optional sign, digits, an optional fraction after "." or ",", an optional exponent after a
// point fraction. With both marks the last one is the decimal mark and the other groups thousands
// ("1.234,56", "1,234.56"); a mark that repeats groups thousands ("1.234.567"); a single mark is decimal
// ("12,5" and "12.5" are both twelve and a half). Blanks around the text are ignored.
std::optional<double> LeNumero(QStringView texto);

// A number as text: integral values without decimals, others with up to 15 significant digits.
QString TextoDeNumero(double valor);

// Dates, optionally with a time of day "HH:MM[:SS[.fff]]" after a blank or "T":
// "YYYY-MM-DD" (ISO, with an optional "Z" or "+HH:MM" offset, converted to local time), "DD/MM/YYYY"
// (Brazilian) and "DD.MM.YYYY" (Firebird). A date alone is midnight.
std::optional<QDateTime> LeDataHora(QStringView texto);
// The same, left at the offset written (local time when none is): its date is the calendar date as written.
std::optional<QDateTime> LeDataHoraEscrita(QStringView texto);

// A time of day "HH:MM[:SS[.fff]]", or the time part of a date-and-time text.
std::optional<QTime> LeHora(QStringView texto);

} // namespace orvik
