#pragma once

#include <QStringList>

namespace orvik {

// The tables of a full refresh, in the order they are requested and merged.
const QStringList& ListaTabelas();

// The tables a refresh job asks for: "AtualizaEstoque" takes from the full list only stock, bonus
// discounts and coupons; any other job every table.
QStringList TabelasDaTarefa(const QString& tarefa);

} // namespace orvik
