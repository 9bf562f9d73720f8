#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace orvik {

class ListasEsquema;

// The kind of value a local column holds, as the merge reads and writes it.
enum class TipoLocal {
    Texto,
    TextoLongo,
    Inteiro16,
    Inteiro32,
    Inteiro64,
    Flutuante, // DOUBLE PRECISION, FLOAT and NUMERIC/DECIMAL with decimals
    Data,
    DataHora,
    Hora,
    Outro,
};

struct ColunaLocal {
    QString nome;
    TipoLocal tipo = TipoLocal::Texto;
    int escala = -1;          // decimals of a NUMERIC/DECIMAL column; -1 = not fixed point
    int precisao = 0;         // digits of a NUMERIC/DECIMAL column; 0 = none declared
    bool tamanhoFixo = false; // CHAR: the database pads with blanks
};

// The local tables and their columns, from the schema lists: what identifiers from a server answer are
// checked against.
class ColunasLocais final {
public:
    explicit ColunasLocais(const ListasEsquema& listas);
    Q_DISABLE_COPY_MOVE(ColunasLocais)

    static const ColunasLocais& DoPrograma();

    bool TemTabela(const QString& tabela) const { return tabelas_.contains(tabela); }
    // The table's columns in schema order; empty when there is no such table.
    QList<ColunaLocal> Colunas(const QString& tabela) const { return tabelas_.value(tabela); }
    // The column of that name (letter case ignored), spelled as in the schema; nullptr when absent.
    const ColunaLocal* Coluna(const QString& tabela, const QString& coluna) const;

private:
    QHash<QString, QList<ColunaLocal>> tabelas_;
};

} // namespace orvik
