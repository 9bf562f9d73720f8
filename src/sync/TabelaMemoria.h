#pragma once

#include "sync/ValoresCompactos.h"

#include <QJsonArray>
#include <QList>
#include <QString>

#include <vector>

namespace orvik {

class PacoteTabela;

// The kind of column a "fieldclass" tag of the server's "Structure" builds.
enum class TipoCampo {
    Texto,
    TextoLongo,
    Inteiro16,
    Inteiro32,
    Inteiro64,
    Flutuante,
    Moeda,
    Decimal,
    Booleano,
    Data,
    DataHora,
    Hora,
    Bytes,
    Guid,
    Outro,
};

struct CampoMemoria {
    QString nome;
    TipoCampo tipo = TipoCampo::Texto;
    int tamanho = 0; // characters of a "TStringField"; 0 = unlimited
};

// One server table, typed by the server's own description of its columns.
class TabelaMemoria final {
public:
    TabelaMemoria() = default;
    Q_DISABLE_COPY_MOVE(TabelaMemoria)

    // One column per field description, in order. Throws Falha on a description without a name or with
    // a tag that is not a field class.
    void CriaCamposTabela(const QJsonArray& estrutura);
    // One row per element of the package's "Dados": each member is read as the kind of the column of the
    // same name (others are ignored) and converted to what the local column of that position stores
    // (`locais`, one per column). Throws Falha naming the value and its column when a value can be neither
    // read nor converted: the table is refused. A value that does not fit its local column refuses its row
    // alone: `recusas` then gets one entry per row, the reason for each refused one, and stays empty when
    // every row may be written.
    ValoresCompactos CarregaDadosTabela(const PacoteTabela& pacote, const QList<ColunaLocal>& locais,
                                        std::vector<QString>& recusas) const;

    const QList<CampoMemoria>& Campos() const { return campos_; }

private:
    QList<CampoMemoria> campos_;
};

} // namespace orvik
