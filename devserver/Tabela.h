#pragma once

#include "Valor.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace orvik::devserver {

enum class TipoCampo { Texto, Inteiro, Grande, Real, Data };

struct Campo {
    QString nome;
    TipoCampo tipo;
    int tamanho = 0; // characters of a text column
};

using Linha = std::vector<Valor>;

// A demo table as the distributor's database would answer the client's query for it: the columns of the
// query's select list, in its order, and every row (before the per-user filter).
class Tabela final {
public:
    Tabela(QString nome, QList<Campo> campos);

    const QString& Nome() const { return nome_; }
    const QList<Campo>& Campos() const { return campos_; }
    const std::vector<Linha>& Linhas() const { return linhas_; }
    void Adiciona(Linha linha);
    // Position of a column; throws when the table has no such column (a mistake of the generator).
    int Coluna(const QString& nome) const;

    // The unpacked "Compac" object: {"Tabela", "Structure", "Dados", "Index"} with the rows that pass.
    QByteArray Json(const QString& indice, const std::function<bool(const Linha&)>& passa) const;

private:
    QString nome_;
    QList<Campo> campos_;
    std::vector<Linha> linhas_;
};

} // namespace orvik::devserver
