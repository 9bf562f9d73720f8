#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace orvik {

class Mensageiro;
class PassosAtualizacao;

// What a refresh does around the merge of some tables: the NOVO flags of bonus discounts and coupons,
// the stock snapshot and the arrivals back in stock, the open order kept in PRODUTOS_TEMP, and the
// windows that show what is new.
// Rows per step of the work-table writes: a step is one short transaction under the write lock (5,000 rows
// held it up to half a second on a busy disk).
inline constexpr int LinhasPorPasso = 2000;

class SeguimentosTabela final {
public:
    SeguimentosTabela(QSqlDatabase banco, PassosAtualizacao& passos, Mensageiro& mensageiro);
    Q_DISABLE_COPY_MOVE(SeguimentosTabela)

    // Before the table's rows are merged; `mudancas`: some row is to be written or deleted.
    void Prepara(const QString& tabela, bool mudancas);
    // After the table's rows are merged.
    void Conclui(const QString& tabela, bool mudancas);

private:
    // Runs the statements as one transaction under the write lock; shows the database's message on failure.
    bool Executa(const QList<std::pair<QString, QVariant>>& comandos);
    // Runs a DELETE or UPDATE a bounded number of rows at a time, each step its own transaction, until it
    // has no more rows: no step holds the write lock long, whatever the size of the table.
    bool ExecutaEmPassos(const QString& texto, const QVariant& parametro = {});
    // Runs the statement once per row, a bounded number of rows per transaction.
    bool EscreveEmPassos(const QString& texto, const std::vector<QVariantList>& linhas);
    // The rows of a query, read without the write lock; nothing (the message shown) when it failed.
    std::optional<std::vector<QVariantList>> Le(const QString& texto, int colunas);
    void CopiaEstoqueAnterior();
    bool ExisteNovoVigente(const QString& tabela);
    void ConcluiEstoque(bool mudancas);

    QSqlDatabase banco_;
    PassosAtualizacao& passos_;
    Mensageiro& mensageiro_;
};

} // namespace orvik
