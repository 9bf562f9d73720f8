#include "db/TransacaoEscrita.h"

#include "db/MensagemBanco.h"
#include "db/TravaEscrita.h"

#include <QMutexLocker>
#include <QSqlError>

#include <condition_variable>
#include <mutex>

namespace orvik {

namespace {

// Writers take the lock in the order they asked for it. The mutex alone is not fair: the worker, which
// releases it and takes it again at once between its batches, passed a waiting screen over for seconds.
class Vez final {
public:
    void Espera() {
        std::unique_lock trava(mutex_);
        const quint64 minha = proxima_++;
        chamada_.wait(trava, [&] { return atendida_ == minha; });
    }
    void Passa() {
        {
            const std::lock_guard trava(mutex_);
            ++atendida_;
        }
        chamada_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable chamada_;
    quint64 proxima_ = 0;
    quint64 atendida_ = 0;
};

Vez& VezEscrita() {
    static Vez vez;
    return vez;
}

// Hands the turn on once the write lock is released, also when the writer throws.
struct FimDaVez final {
    FimDaVez() { VezEscrita().Espera(); }
    ~FimDaVez() { VezEscrita().Passa(); }
    Q_DISABLE_COPY_MOVE(FimDaVez)
};

} // namespace

QString EscreveNaVez(const std::function<QString()>& escreve) {
    const FimDaVez vez;
    const QMutexLocker trava(&TravaEscrita());
    return escreve();
}

QString EscreveEmTransacao(QSqlDatabase banco, const std::function<QString()>& escreve) {
    return EscreveNaVez([&] {
        if (!banco.transaction())
            return MensagemBanco(banco.lastError());
        QString erro = escreve();
        if (erro.isEmpty() && !banco.commit())
            erro = MensagemBanco(banco.lastError());
        if (!erro.isEmpty())
            banco.rollback();
        return erro;
    });
}

} // namespace orvik
