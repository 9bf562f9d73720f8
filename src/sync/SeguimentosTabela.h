#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orvik {

class Mensageiro;
class PassosAtualizacao;

// What a refresh does around the merge of some tables: the NOVO flags of bonus discounts and coupons,
// the stock snapshot and the arrivals back in stock, the open order kept in PRODUTOS_TEMP, and the
// windows that show what is new.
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
    bool ExisteNovoVigente(const QString& tabela);
    void ConcluiEstoque(bool mudancas);

    QSqlDatabase banco_;
    PassosAtualizacao& passos_;
    Mensageiro& mensageiro_;
};

} // namespace orvik
