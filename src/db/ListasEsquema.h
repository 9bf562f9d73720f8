#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace orvik {

// One line of the column list: "TABELA|COLUNA|TIPO|(tamanho)|NOT NULL|".
struct ColunaEsquema {
    QString tabela;
    QString coluna;
    QString tipo;
    QString tamanho; // with its parentheses; empty for DATE, TIMESTAMP and INTEGER
    QString nulo;    // "NOT NULL" or empty
};

// One line of the constraint list: "NOME|TABELA|(COLUNAS)".
struct RestricaoEsquema {
    QString nome;
    QString tabela;
    QString colunas; // with its parentheses

    bool EhIndice() const { return nome.startsWith(QLatin1String("IDX")); }
    bool EhChavePrimaria() const { return nome.startsWith(QLatin1String("PK")); }
};

// The two schema lists the migration brings every database to. The program's own are compiled in; tests
// may pass other texts.
class ListasEsquema final {
public:
    ListasEsquema(const QString& textoColunas, const QString& textoRestricoes);

    static const ListasEsquema& DoPrograma();

    // Every line of the column list in order, blank ones included as nullopt: the migration numbers and
    // paces itself by line, not by column.
    const QList<std::optional<ColunaEsquema>>& LinhasColunas() const { return linhasColunas_; }
    const QList<RestricaoEsquema>& Restricoes() const { return restricoes_; }

private:
    QList<std::optional<ColunaEsquema>> linhasColunas_;
    QList<RestricaoEsquema> restricoes_;
};

} // namespace orvik
