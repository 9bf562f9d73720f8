#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariant>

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

// The rows of one server table, typed by the server's own description of its columns.
class TabelaMemoria final {
public:
    TabelaMemoria() = default;
    Q_DISABLE_COPY_MOVE(TabelaMemoria)

    // One column per field description, in order. Throws Falha on a description without a name or with
    // a tag that is not a field class.
    void CriaCamposTabela(const QJsonArray& estrutura);
    // One record per element of the package's "Dados"; each member goes to the column of the same name,
    // others are ignored. Throws Falha naming the column when a value cannot be read as its column's kind.
    void CarregaDadosTabela(const PacoteTabela& pacote);

    const QList<CampoMemoria>& Campos() const { return campos_; }
    qsizetype Linhas() const { return campos_.isEmpty() ? 0 : qsizetype(valores_.size()) / campos_.size(); }
    // Row after row, column after column.
    std::vector<QVariant>& Valores() { return valores_; }
    const std::vector<QVariant>& Valores() const { return valores_; }

private:
    QList<CampoMemoria> campos_;
    std::vector<QVariant> valores_;
};

} // namespace orvik
