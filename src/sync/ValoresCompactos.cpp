/*
 * Holds the cells of many rows in flat arrays, row after row, to compare and hash them without a
 * QVariant per cell. Each cell has one 64-bit word and one null flag; its column's form tells
 * whether the word is the value itself or the number of an entry among the texts or other values.
 * Cells are only appended, in column order, and the position of a cell gives its row and column.
 * Valor turns a cell back into a QVariant. Sets that are compared or joined must have the same
 * column forms.
 */
#include "sync/ValoresCompactos.h"

#include "sync/ValorLocal.h"

#include <QDateTime>
#include <QHashFunctions>

#include <bit>

namespace orvik {

namespace {

constexpr qint64 MsPorDia = 86400000;
// A date or time that is no valid one: equal only to another such.
constexpr qint64 Invalido = std::numeric_limits<qint64>::min();

} // namespace

ValoresCompactos::ValoresCompactos(QList<ColunaLocal> colunas) : colunas_(std::move(colunas)) {
    // Each column must add exactly one form: the width of a row is the number of forms, so a
    // missing one would shift the cells that follow.
    for (const ColunaLocal& coluna : colunas_) {
        switch (coluna.tipo) {
        case TipoLocal::Inteiro16:
        case TipoLocal::Inteiro32:
        case TipoLocal::Inteiro64:
            formas_.push_back(Forma::Palavra);
            break;
        case TipoLocal::Flutuante:
            // Fixed-point numbers are kept as whole units, so equality is exact: 12.30 at scale 2
            // is 1230. True floating-point numbers keep their bits.
            formas_.push_back(coluna.escala >= 0 ? Forma::Palavra : Forma::Numero);
            break;
        case TipoLocal::Data:
            formas_.push_back(Forma::Data);
            break;
        case TipoLocal::DataHora:
            formas_.push_back(Forma::DataHora);
            break;
        case TipoLocal::Hora:
            formas_.push_back(Forma::Hora);
            break;
        case TipoLocal::Texto:
        case TipoLocal::TextoLongo:
            formas_.push_back(Forma::Texto);
            break;
        case TipoLocal::Outro:
            formas_.push_back(Forma::Outro);
            break;
        }
    }
}

// Makes room for words and null flags only; the text buffer and the other values still grow as
// needed.
void ValoresCompactos::Reserva(size_t linhas) {
    palavras_.reserve(linhas * formas_.size());
    nulos_.reserve(linhas * formas_.size());
}

// Takes values already converted for their column, with the invalid QVariant as null.
void ValoresCompactos::Acrescenta(const QVariant& valor) {
    if (!valor.isValid()) {
        AcrescentaNulo();
        return;
    }
    // The count of cells so far is the position of the new one and thereby gives its column. A
    // skipped value would put later ones under the wrong column.
    const size_t celula = palavras_.size();
    switch (FormaDa(celula)) {
    case Forma::Texto:
        if (valor.metaType() == QMetaType::fromType<QString>())
            AcrescentaTexto(*static_cast<const QString*>(valor.constData()));
        else
            AcrescentaTexto(valor.toString());
        return;
    case Forma::Palavra: {
        const ColunaLocal& coluna = ColunaDa(celula);
        AcrescentaPalavra(coluna.tipo == TipoLocal::Flutuante
                              ? UnidadesNaEscala(valor.toDouble(), coluna.escala)
                              : valor.toLongLong());
        return;
    }
    case Forma::Numero:
        AcrescentaPalavra(std::bit_cast<qint64>(valor.toDouble()));
        return;
    case Forma::Data: {
        const QDate data = valor.toDate();
        AcrescentaPalavra(data.isValid() ? data.toJulianDay() : Invalido);
        return;
    }
    case Forma::DataHora: {
        // Local wall-clock time, as both sides hold it.
        const QDateTime momento = valor.toDateTime();
        // Days times the milliseconds of a day, plus the time: noon on 1 January 1970, Julian day
        // 2440588, gives 210866846400000.
        AcrescentaPalavra(momento.date().isValid() ? momento.date().toJulianDay() * MsPorDia +
                                                         momento.time().msecsSinceStartOfDay()
                                                   : Invalido);
        return;
    }
    case Forma::Hora: {
        const QTime hora = valor.toTime();
        AcrescentaPalavra(hora.isValid() ? hora.msecsSinceStartOfDay() : Invalido);
        return;
    }
    case Forma::Outro:
        // The number is taken before the value is added, so it is the index the value will have.
        AcrescentaPalavra(qint64(outros_.size()));
        outros_.push_back(valor);
        return;
    }
}

// A null still takes a word, so that words and flags stay aligned by position.
void ValoresCompactos::AcrescentaNulo() {
    palavras_.push_back(0);
    nulos_.push_back(1);
}

void ValoresCompactos::AcrescentaPalavra(qint64 palavra) {
    palavras_.push_back(palavra);
    nulos_.push_back(0);
}

// The word is the text's number, and only its end is stored; it begins where the one before ends.
// After "AB" and "C" the ends are 2 and 3, so text 1 covers position 2 alone. The view must not
// point into this set's own buffer, which the insertion can move.
void ValoresCompactos::AcrescentaTexto(QStringView texto) {
    textos_.insert(textos_.end(), texto.utf16(), texto.utf16() + texto.size());
    palavras_.push_back(qint64(finsTextos_.size()));
    nulos_.push_back(0);
    finsTextos_.push_back(textos_.size());
}

// For text columns only, since the form is not checked. Plain ASCII goes straight into the buffer
// without a QString; that path must keep the same records as AcrescentaTexto.
void ValoresCompactos::AcrescentaUtf8(QByteArrayView utf8, bool semBrancosFinais) {
    if (semBrancosFinais)
        while (!utf8.isEmpty() && utf8.back() == ' ')
            utf8.chop(1);
    bool ascii = true;
    for (const char c : utf8)
        ascii = ascii && (uchar(c) < 0x80);
    if (!ascii) {
        AcrescentaTexto(QString::fromUtf8(utf8));
        return;
    }
    textos_.insert(textos_.end(), utf8.begin(), utf8.end()); // ASCII: each byte is its character
    palavras_.push_back(qint64(finsTextos_.size()));
    nulos_.push_back(0);
    finsTextos_.push_back(textos_.size());
}

// Texts and other values are added anew, because their numbers mean something only within origem.
// The next column here must have the form of the source cell, and origem must be a different set.
void ValoresCompactos::AcrescentaCelula(const ValoresCompactos& origem, size_t celula) {
    if (origem.Nulo(celula))
        AcrescentaNulo();
    else if (origem.FormaDa(celula) == Forma::Texto)
        AcrescentaTexto(origem.Texto(celula));
    else if (origem.FormaDa(celula) == Forma::Outro)
        Acrescenta(origem.outros_[size_t(origem.palavras_[celula])]);
    else
        AcrescentaPalavra(origem.palavras_[celula]);
}

void ValoresCompactos::AcrescentaLinhas(const ValoresCompactos& outras) {
    const size_t inicio = palavras_.size();
    // Both counts are needed as they were before the insertions, as the shift for the numbers
    // copied from outras.
    const auto textosAntes = qint64(finsTextos_.size());
    const auto outrosAntes = qint64(outros_.size());
    palavras_.insert(palavras_.end(), outras.palavras_.begin(), outras.palavras_.end());
    nulos_.insert(nulos_.end(), outras.nulos_.begin(), outras.nulos_.end());
    // Ends are shifted before the characters are added, while textos_.size() is still the old
    // length. With "AB" and "C" here and "DE" in outras, its end 2 becomes 5 and its number 0
    // becomes 2.
    for (const size_t fim : outras.finsTextos_)
        finsTextos_.push_back(textos_.size() + fim);
    textos_.insert(textos_.end(), outras.textos_.begin(), outras.textos_.end());
    outros_.insert(outros_.end(), outras.outros_.begin(), outras.outros_.end());
    // Texts and other values are numbered in the set that holds them.
    for (size_t celula = inicio; celula < palavras_.size(); ++celula) {
        // A null's word is no number of a text and stays 0.
        if (Nulo(celula))
            continue;
        if (FormaDa(celula) == Forma::Texto)
            palavras_[celula] += textosAntes;
        else if (FormaDa(celula) == Forma::Outro)
            palavras_[celula] += outrosAntes;
    }
}

// The cell must be a text and not null: a null's word is 0 and would read the first text. The view
// lasts until the buffer next grows.
QStringView ValoresCompactos::Texto(size_t celula) const {
    const auto n = size_t(palavras_[celula]);
    const size_t inicio = n == 0 ? 0 : finsTextos_[n - 1];
    return QStringView(textos_.data() + inicio, qsizetype(finsTextos_[n] - inicio));
}

QStringView ValoresCompactos::Texto(size_t celula, Comparacao comparacao) const {
    QStringView texto = Texto(celula);
    // Keys match regardless of trailing blanks, so "A1 " finds "A1"; other comparisons keep the
    // blanks.
    if (comparacao == Comparacao::Chave)
        while (texto.endsWith(u' '))
            texto.chop(1);
    return texto;
}

bool ValoresCompactos::Iguais(size_t celula, const ValoresCompactos& outro, size_t celulaOutro,
                              Comparacao comparacao) const {
    // Two nulls are equal here, unlike in SQL, and a null differs from any value.
    if (Nulo(celula) || outro.Nulo(celulaOutro))
        return Nulo(celula) == outro.Nulo(celulaOutro);
    switch (FormaDa(celula)) {
    case Forma::Texto:
        return Texto(celula, comparacao) == outro.Texto(celulaOutro, comparacao);
    case Forma::Outro:
        return TextoOutro(celula) == outro.TextoOutro(celulaOutro);
    case Forma::Numero:
        // Compared as numbers, not bits: 0 equals -0, and NaN differs even from itself.
        return std::bit_cast<double>(palavras_[celula]) ==
               std::bit_cast<double>(outro.palavras_[celulaOutro]);
    default:
        return palavras_[celula] == outro.palavras_[celulaOutro];
    }
}

// Cells that Iguais finds equal must hash alike, so a lookup has to pass the same Comparacao to
// both.
size_t ValoresCompactos::Hash(size_t celula, Comparacao comparacao) const {
    if (Nulo(celula))
        return 0x9e3779b97f4a7c15u;
    switch (FormaDa(celula)) {
    case Forma::Texto:
        return qHash(Texto(celula, comparacao));
    case Forma::Outro:
        return qHash(TextoOutro(celula));
    case Forma::Numero: {
        const double numero = std::bit_cast<double>(palavras_[celula]);
        return qHash(numero == 0 ? 0.0 : numero); // -0 equals 0
    }
    default:
        return qHash(palavras_[celula]);
    }
}

QVariant ValoresCompactos::Valor(size_t celula) const {
    if (Nulo(celula))
        return {};
    const qint64 palavra = palavras_[celula];
    const ColunaLocal& coluna = ColunaDa(celula);
    switch (FormaDa(celula)) {
    case Forma::Texto:
        return Texto(celula).toString();
    case Forma::Palavra:
        if (coluna.tipo == TipoLocal::Flutuante)
            return double(palavra) / UnidadesNaEscala(1, coluna.escala);
        return qlonglong(palavra);
    case Forma::Numero:
        return std::bit_cast<double>(palavra);
    case Forma::Data:
        return palavra == Invalido ? QVariant(QDate()) : QVariant(QDate::fromJulianDay(palavra));
    case Forma::DataHora:
        if (palavra == Invalido)
            return QDateTime();
        // Quotient and remainder undo the packing done in Acrescenta: whole days first, then the
        // milliseconds of the day.
        return QDateTime(QDate::fromJulianDay(palavra / MsPorDia),
                         QTime::fromMSecsSinceStartOfDay(int(palavra % MsPorDia)));
    case Forma::Hora:
        return palavra == Invalido ? QTime() : QTime::fromMSecsSinceStartOfDay(int(palavra));
    case Forma::Outro:
        return outros_[size_t(palavra)];
    }
    return {};
}

std::vector<QVariant> ValoresCompactos::Linha(size_t linha) const {
    const size_t largura = formas_.size();
    std::vector<QVariant> valores;
    valores.reserve(largura);
    for (size_t celula = linha * largura; celula < (linha + 1) * largura; ++celula)
        valores.push_back(Valor(celula));
    return valores;
}

ValoresCompactos Compacta(const QList<ColunaLocal>& colunas, const std::vector<QVariant>& valores) {
    ValoresCompactos compactos(colunas);
    // The values come row after row, so their count divided by the columns is the number of rows;
    // an empty column list must not reach the division.
    compactos.Reserva(colunas.isEmpty() ? 0 : valores.size() / size_t(colunas.size()));
    for (const QVariant& valor : valores)
        compactos.Acrescenta(valor);
    return compactos;
}

} // namespace orvik
