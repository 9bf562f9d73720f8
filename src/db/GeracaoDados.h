#pragma once

#include <QtGlobal>

namespace orvik {

// Counts, for the whole process, the committed changes of the downloaded tables. A list built from them
// keeps the generation it was built at and is out of date once the count has moved on, whatever became of
// the rest of the refresh.
quint64 GeracaoDados();
void AvancaGeracaoDados();

} // namespace orvik
