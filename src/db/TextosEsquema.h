#pragma once

#include <QString>

namespace orvik::TextosEsquema {

// The statements of the schema that are not column or constraint lines, as the migration runs them.
QString CriaDominioBooleano();
QString VisaoTabelaPromocional();
QString VisaoTabelaPromocionalBrinde();

} // namespace orvik::TextosEsquema
