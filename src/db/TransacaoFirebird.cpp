/*
 * Runs Firebird transactions through the client library on the connection that Qt already holds
 * open. The constructor starts one or records why it couldn't, Confirma commits, and the
 * destructor rolls back whatever is still open. EscreveEmTransacaoFirebird wraps this in the
 * writers' turn.
 */
#include "db/TransacaoFirebird.h"

#include "db/StatusFirebird.h"
#include "db/TransacaoEscrita.h"

#include <QSqlDriver>
#include <QVariant>

namespace orvik {

namespace {

isc_db_handle AnexoDe(const QSqlDatabase& banco) {
    const QSqlDriver* driver = banco.driver();
    if (!driver || !banco.isOpen())
        return 0;
    const QVariant handle = driver->handle();
    // The type check keeps a handle of another driver from being taken for a Firebird attachment;
    // 0 then reads as not open.
    return handle.metaType() == QMetaType::fromType<isc_db_handle>() ? handle.value<isc_db_handle>() : 0;
}

} // namespace

TransacaoFirebird::TransacaoFirebird(const QSqlDatabase& banco, Modo modo) : anexo_(AnexoDe(banco)) {
    if (!anexo_) {
        erro_ = QStringLiteral("A conexão com o banco de dados não está aberta.");
        return;
    }
    // Writes as the driver starts its own (snapshot, waiting on locks); reads as a read-only snapshot.
    static const char leitura[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_wait};
    ISC_STATUS_ARRAY status{};
    const bool le = modo == Modo::Leitura;
    // Without a parameter block the engine applies its default transaction settings.
    if (isc_start_transaction(status, &transacao_, 1, &anexo_, le ? short(sizeof leitura) : short(0),
                              le ? leitura : nullptr)) {
        transacao_ = 0;
        erro_ = MensagemComandoFirebird(status);
    }
}

TransacaoFirebird::~TransacaoFirebird() {
    if (transacao_) {
        ISC_STATUS_ARRAY status{};
        isc_rollback_transaction(status, &transacao_);
    }
}

QString TransacaoFirebird::Confirma() {
    if (!erro_.isEmpty())
        return erro_;
    ISC_STATUS_ARRAY status{};
    // A failed commit keeps the handle, so the destructor still rolls back.
    if (isc_commit_transaction(status, &transacao_))
        return MensagemComandoFirebird(status);
    transacao_ = 0;
    return {};
}

QString EscreveEmTransacaoFirebird(const QSqlDatabase& banco,
                                   const std::function<QString(TransacaoFirebird&)>& escreve) {
    return EscreveNaVez([&] {
        TransacaoFirebird transacao(banco, TransacaoFirebird::Modo::Escrita);
        if (!transacao.Erro().isEmpty())
            return transacao.Erro();
        QString erro = escreve(transacao);
        // Returning an error skips the commit; the object is destroyed inside the lambda, so the
        // rollback ends before the lock is released.
        return erro.isEmpty() ? transacao.Confirma() : erro;
    });
}

} // namespace orvik
