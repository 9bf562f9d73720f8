#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantHash>

#include <vector>

namespace orvik {

// One read of the local database: run at once with its parameters bound by name, rows
// read forward only. A failure, also one that stops the rows halfway, throws Falha with the given text and
// the database's message, so nothing is ever built from part of a table.
class LeituraLocal final {
public:
    // falha: what the message says before the database's text ("Erro ao carregar os produtos").
    LeituraLocal(const QSqlDatabase& banco, const QString& sql, const QVariantHash& parametros,
                 QString falha);

    bool Proxima();
    QVariant Valor(int coluna) const { return consulta_.value(coluna); }
    const QSqlQuery& Consulta() const { return consulta_; }

private:
    [[noreturn]] void Falhou() const;

    QSqlQuery consulta_;
    QString falha_;
};

// The rows of a read kept in memory, row after row, to be used after its connection is gone.
class LinhasLidas final {
public:
    // Every row of a read (LeituraLocal or LeituraFirebird), its first `colunas` columns.
    template <typename Leitura> static LinhasLidas De(Leitura& leitura, int colunas) {
        LinhasLidas linhas;
        linhas.colunas_ = colunas;
        while (leitura.Proxima())
            for (int coluna = 0; coluna < colunas; ++coluna)
                linhas.valores_.push_back(leitura.Valor(coluna));
        return linhas;
    }

    qsizetype Linhas() const { return colunas_ ? qsizetype(valores_.size()) / colunas_ : 0; }
    const QVariant& Valor(qsizetype linha, int coluna) const {
        return valores_[size_t(linha * colunas_ + coluna)];
    }

private:
    int colunas_ = 0;
    std::vector<QVariant> valores_;
};

} // namespace orvik
