#pragma once

#include "sync/ComandosMescla.h"
#include "sync/TabelaMemoria.h"

#include <QStringList>

#include <variant>

namespace orvik {

class ColunasLocais;

// The identifiers of one answered table, accepted only when the table was requested and every column and
// key exists in that local table. Either the structure to merge with or the reason for refusing it.
std::variant<EstruturaMescla, QString> ValidaTabela(const QString& tabela, const QList<CampoMemoria>& campos,
                                                    const QString& indice, const QStringList& pedidas,
                                                    const ColunasLocais& locais);

// The columns of a local table that an answer may carry: all but those the refresh itself writes.
QList<ColunaLocal> ColunasRecebiveis(const QString& tabela, const ColunasLocais& locais);

} // namespace orvik
