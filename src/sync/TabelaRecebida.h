#pragma once

#include "sync/ComandosMescla.h"
#include "sync/DiferencaTabela.h"
#include "sync/TextoCompactado.h"
#include "sync/ValoresCompactos.h"

#include <QJsonValue>
#include <QStringList>

#include <vector>

namespace orvik {

// One element of the server's answer made ready to merge: unpacked, its identifiers checked, its rows read
// and converted to the local kinds. Touches no database, so it may be prepared on another thread while the
// previous table is merged.
struct TabelaRecebida {
    bool utilizavel = false; // the element had a usable "Tabela", "Compac" and "Structure"
    QString problema;        // why it is not usable
    QString tabela;
    QString recusa;               // why the table is refused; empty when accepted
    bool tiposDiferentes = false; // a server column's type does not fit the local column
    EstruturaMescla estrutura;
    ValoresCompactos valores; // the rows converted to the local kinds: compared, and written from
    ChavesServidor chaves;    // the rows by key
    // Per row, why it must not be written (empty when it may); no entries at all when every row may.
    std::vector<QString> recusas;
};

// `limiteDescompactado`: the most bytes its packed text may unpack to; a larger one is refused.
TabelaRecebida RecebeTabela(const QJsonValue& elemento, const QStringList& pedidas,
                            qsizetype limiteDescompactado = LimiteDescompactadoPadrao);

} // namespace orvik
