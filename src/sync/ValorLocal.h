#pragma once

#include "sync/ColunasLocais.h"
#include "sync/TabelaMemoria.h"

#include <QString>
#include <QVariant>

namespace orvik {

// Turns a server cell or a value read from the database into the value the local column stores: what is
// bound to the statement and what two rows are compared by. A null of any kind becomes the invalid
// QVariant. A date column takes the calendar date as written, whatever offset follows it; a timestamp
// column the local time. False, and the value left as it was, when it cannot become that kind. A number too
// large for any column of its kind is kept as read, for ForaDoIntervalo to refuse. Decimals beyond a
// fixed-point column's scale are rounded half away from zero as the number is written in decimals, not as its
// binary double falls.
bool ConverteParaLocal(QVariant& valor, const ColunaLocal& coluna);

// Why a converted value does not fit its column (wider than its integer or more digits than its
// precision); empty when it fits. The row of such a value is refused as the database would refuse it.
QString ForaDoIntervalo(const QVariant& valorLocal, const ColunaLocal& coluna);

// A number in units of the last decimal of a fixed-point column of that scale, as it is compared.
qint64 UnidadesNaEscala(double numero, int escala);

// Whether a server column may feed a local column: equal kinds; an integer into a 32- or 64-bit integer
// or a floating-point column; text or long text into text or long text. Currency and decimal columns
// fit none.
bool TiposCompativeis(TipoCampo servidor, TipoLocal local);

} // namespace orvik
