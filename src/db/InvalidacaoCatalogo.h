#pragma once

#include <QtGlobal>

namespace orvik {

// Counts, for the whole process, the committed changes of the catalogue's columns (PRODUTOS apart from the
// open order's columns, ESTOQUE, CATEGORIA, PRODUTOS_ST, TABELA_PRECO_ITEM) made outside a merge: the
// migration, clearing an inactive representative, an order saved or cancelled while products were blocked.
// What is kept of the catalogue is read again once the count has moved on. Call after the commit (also
// after a failed one: reading again is never wrong).
quint64 InvalidacoesCatalogo();
void InvalidaCatalogo();

} // namespace orvik
