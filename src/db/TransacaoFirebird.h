#pragma once

#include <QSqlDatabase>
#include <QString>

#include <ibase.h>

#include <functional>

namespace orvik {

// A transaction of the client library on the attachment of a QtSql Firebird connection, for the heavy
// statements that skip the driver. The driver keeps its own transaction to itself, so this is always a
// transaction of its own beside it: a write runs under the write lock, when the driver holds no open
// transaction of a writer; a read is a read-only snapshot, as consistent as one query of the driver.
class TransacaoFirebird final {
public:
    enum class Modo { Leitura, Escrita };

    TransacaoFirebird(const QSqlDatabase& banco, Modo modo);
    ~TransacaoFirebird(); // rolls back what was not committed
    Q_DISABLE_COPY_MOVE(TransacaoFirebird)

    // Why it did not start (the database's message); empty when it did.
    const QString& Erro() const { return erro_; }
    // The database's message when the commit failed (the transaction is then rolled back); empty on success.
    QString Confirma();

    isc_db_handle* Anexo() { return &anexo_; }
    isc_tr_handle* Handle() { return &transacao_; }

private:
    isc_db_handle anexo_ = 0;
    isc_tr_handle transacao_ = 0;
    QString erro_;
};

// As EscreveEmTransacao, in a write transaction of the client library on `banco`'s attachment: under the
// write lock, committed when `escreve` returns nothing, rolled back otherwise; what failed, or nothing.
QString EscreveEmTransacaoFirebird(const QSqlDatabase& banco,
                                   const std::function<QString(TransacaoFirebird&)>& escreve);

} // namespace orvik
