/*
 * Collects the rows of a demo table and writes them as one JSON object with the column
 * descriptions, the rows the caller's filter accepts and an index name. The constructor fixes the
 * columns, and Adiciona refuses a row of another width. Json depends on that check, because it
 * pairs values with columns by position alone.
 */
#include "Tabela.h"

#include "EscritaJson.h"

#include <stdexcept>

namespace orvik::devserver {

namespace {

struct DescricaoTipo {
    const char* classe;
    const char* tipoDados;
    const char* alinhamento;
};

DescricaoTipo Descreve(TipoCampo tipo) {
    switch (tipo) {
    case TipoCampo::Texto:
        return {"TStringField", "ftString", "taLeftJustify"};
    case TipoCampo::Inteiro:
        return {"TIntegerField", "ftInteger", "taRightJustify"};
    case TipoCampo::Grande:
        return {"TLargeintField", "ftLargeint", "taRightJustify"};
    case TipoCampo::Real:
        return {"TFloatField", "ftFloat", "taRightJustify"};
    case TipoCampo::Data:
        // The client's reader builds a date-only column for this tag (the two date tags are crossed there).
        return {"TDateTimeField", "ftDateTime", "taLeftJustify"};
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn about a type left out.
    return {"TStringField", "ftString", "taLeftJustify"};
}

void EscreveCampo(QByteArray& saida, const Campo& campo) {
    const DescricaoTipo tipo = Descreve(campo.tipo);
    saida += "{\"fieldName\":";
    EscreveTextoJson(saida, campo.nome);
    saida += ",\"fieldclass\":\"";
    saida += tipo.classe;
    saida += "\",\"size\":";
    // Only text columns carry a size: tamanho 40 is written as 40 for Texto but as 0 for the other
    // types.
    saida += QByteArray::number(campo.tipo == TipoCampo::Texto ? campo.tamanho : 0);
    saida += ",\"precision\":";
    saida += campo.tipo == TipoCampo::Real ? "15" : "0";
    saida += ",\"alignment\":\"";
    saida += tipo.alinhamento;
    saida += "\",\"displayLabel\":";
    EscreveTextoJson(saida, campo.nome);
    saida += ",\"dataType\":\"";
    saida += tipo.tipoDados;
    saida += "\",\"key\":false,\"required\":false,\"visible\":true,\"readOnly\":false,"
             "\"autoGenerateValue\":\"arNone\"}";
}

// The type held in the cell decides the form, not the column's TipoCampo, and nothing here
// compares the two. An empty cell becomes null.
void EscreveValor(QByteArray& saida, const Valor& valor) {
    if (const auto* texto = std::get_if<QString>(&valor))
        EscreveTextoJson(saida, *texto);
    else if (const auto* inteiro = std::get_if<qint64>(&valor))
        saida += QByteArray::number(*inteiro);
    else if (const auto* real = std::get_if<double>(&valor))
        saida += QByteArray::number(*real, 'g', 15);
    else if (const auto* data = std::get_if<QDate>(&valor))
        EscreveTextoJson(saida, data->toString(Qt::ISODate));
    else
        saida += "null";
}

} // namespace

Tabela::Tabela(QString nome, QList<Campo> campos) : nome_(std::move(nome)), campos_(std::move(campos)) {}

void Tabela::Adiciona(Linha linha) {
    if (linha.size() != static_cast<size_t>(campos_.size()))
        throw std::logic_error("linha com número de colunas errado em " + nome_.toStdString());
    linhas_.push_back(std::move(linha));
}

// The comparison is exact, including case, and the first match wins.
int Tabela::Coluna(const QString& nome) const {
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_.at(i).nome == nome)
            return i;
    throw std::logic_error("coluna desconhecida " + nome.toStdString() + " em " + nome_.toStdString());
}

QByteArray Tabela::Json(const QString& indice, const std::function<bool(const Linha&)>& passa) const {
    QByteArray saida;
    // An estimate that only saves reallocations: 1000 rows of 10 columns reserve 124096 bytes. The
    // cast comes first so that the product is computed in qsizetype.
    saida.reserve(static_cast<qsizetype>(linhas_.size()) * campos_.size() * 12 + 4096);
    saida += "{\"Tabela\":";
    EscreveTextoJson(saida, nome_);
    saida += ",\"Structure\":[";
    for (int i = 0; i < campos_.size(); ++i) {
        if (i > 0)
            saida += ',';
        EscreveCampo(saida, campos_.at(i));
    }
    saida += "],\"Dados\":[";
    bool primeira = true;
    for (const Linha& linha : linhas_) {
        // passa must hold a function, as calling an empty std::function throws.
        if (!passa(linha))
            continue;
        // The comma depends on rows written, not on the row's position: if the first row is
        // filtered out, the second must still start without one.
        saida += primeira ? "{" : ",{";
        primeira = false;
        for (int i = 0; i < campos_.size(); ++i) {
            if (i > 0)
                saida += ',';
            EscreveTextoJson(saida, campos_.at(i).nome);
            saida += ':';
            EscreveValor(saida, linha[static_cast<size_t>(i)]);
        }
        saida += '}';
    }
    saida += "],\"Index\":";
    EscreveTextoJson(saida, indice);
    saida += '}';
    return saida;
}

} // namespace orvik::devserver
