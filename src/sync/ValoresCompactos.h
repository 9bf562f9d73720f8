#pragma once

#include "sync/ColunasLocais.h"

#include <QByteArrayView>
#include <QList>
#include <QStringView>
#include <QVariant>

#include <vector>

namespace orvik {

// Rows of values as the local columns hold them, kept compact: per cell one 64-bit word and a null mark,
// every text in one buffer. Two row sets are compared by these, with no QVariant or string per cell.
// Words: integers as they are; fixed-point numbers in units of their last decimal; floating point as its
// bits; dates as Julian days; timestamps as milliseconds from Julian day 0; times of day as milliseconds;
// texts as their number in the buffer; values of other kinds as their number among the values kept as they
// are, and compared by their text.
class ValoresCompactos final {
public:
    explicit ValoresCompactos(QList<ColunaLocal> colunas = {});

    const QList<ColunaLocal>& Colunas() const { return colunas_; }
    size_t Celulas() const { return palavras_.size(); }
    size_t Linhas() const { return colunas_.isEmpty() ? 0 : palavras_.size() / size_t(colunas_.size()); }
    void Reserva(size_t linhas);

    // The next cell, columns in order and row after row, from a value converted to its local kind
    // (ConverteParaLocal); the invalid QVariant is null.
    void Acrescenta(const QVariant& valorLocal);
    void AcrescentaNulo();
    // Already in the column's word form (see above); not for text columns.
    void AcrescentaPalavra(qint64 palavra);
    // The UTF-8 text of a text column; `semBrancosFinais`: blanks at its end are dropped, as a CHAR column
    // pads with them.
    void AcrescentaUtf8(QByteArrayView utf8, bool semBrancosFinais);
    void AcrescentaCelula(const ValoresCompactos& origem, size_t celula);
    // Every row of `outras` (same columns) after these.
    void AcrescentaLinhas(const ValoresCompactos& outras);

    bool Nulo(size_t celula) const { return nulos_[celula] != 0; }
    // Valor: the value as the column holds it. Chave: as the database matches keys, where texts that differ
    // only in blanks at their end are the same key.
    enum class Comparacao { Valor, Chave };
    // Whether the cell holds the same value of its column as cell `celulaOutro` of `outro` (same columns).
    bool Iguais(size_t celula, const ValoresCompactos& outro, size_t celulaOutro,
                Comparacao comparacao = Comparacao::Valor) const;
    // Cells that are equal hash alike, under either comparison.
    size_t Hash(size_t celula, Comparacao comparacao = Comparacao::Valor) const;
    // The cell as the converted value it came from, to bind to a statement.
    QVariant Valor(size_t celula) const;
    // The cells of row `linha`, as Valor gives them.
    std::vector<QVariant> Linha(size_t linha) const;

private:
    enum class Forma : quint8 { Palavra, Numero, Texto, Data, DataHora, Hora, Outro };
    Forma FormaDa(size_t celula) const { return formas_[celula % formas_.size()]; }
    const ColunaLocal& ColunaDa(size_t celula) const {
        return colunas_.at(qsizetype(celula % formas_.size()));
    }
    void AcrescentaTexto(QStringView texto);
    QStringView Texto(size_t celula) const;
    QStringView Texto(size_t celula, Comparacao comparacao) const;
    QString TextoOutro(size_t celula) const { return outros_[size_t(palavras_[celula])].toString(); }

    QList<ColunaLocal> colunas_;
    std::vector<Forma> formas_; // per column
    std::vector<qint64> palavras_;
    std::vector<quint8> nulos_;
    std::vector<char16_t> textos_;
    std::vector<size_t> finsTextos_; // where text n ends in textos_
    std::vector<QVariant> outros_;
};

// Values converted to the local kinds, the columns in order, row after row.
ValoresCompactos Compacta(const QList<ColunaLocal>& colunas, const std::vector<QVariant>& valores);

} // namespace orvik
