#pragma once

#include <QColor>
#include <QString>

namespace orvik {

// The colour a setting names, white when it names none.
QColor CorTela(const QString& nome);

} // namespace orvik
