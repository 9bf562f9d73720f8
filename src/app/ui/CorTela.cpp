/*
 * Makes an opaque QColor from the value CorOuBranco gives for the name.
 */
#include "app/ui/CorTela.h"

#include "app/CorDelphi.h"

namespace orvik {

QColor CorTela(const QString& nome) {
    return QColor::fromRgb(CorOuBranco(nome));
}

} // namespace orvik
