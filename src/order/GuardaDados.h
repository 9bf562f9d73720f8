#pragma once

#include "db/GeracaoDados.h"
#include "db/InvalidacaoCatalogo.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

namespace orvik {

// Values read from the local database that only a merge or a write to the catalogue from outside it
// changes, kept per database file and key until GeracaoDados() or InvalidacoesCatalogo() moves on.
// At most `kChaves` keys are kept, so that switching between many keys does not pile them up.
template <typename T> class GuardaDados {
public:
    template <typename Le>
    std::shared_ptr<const T> Obtem(const QString& arquivo, const QString& chave, const Le& le) {
        // Counted before the read: a change committed while it runs leaves it out of date.
        const quint64 geracao = GeracaoDados();
        const quint64 invalidacoes = InvalidacoesCatalogo();
        {
            const std::lock_guard<std::mutex> lock(trava_);
            Confere(arquivo, geracao, invalidacoes);
            if (const auto achado = guardados_.constFind(chave); achado != guardados_.cend())
                return *achado;
        }
        auto lido = std::make_shared<const T>(le());
        const std::lock_guard<std::mutex> lock(trava_);
        Confere(arquivo, geracao, invalidacoes);
        if (guardados_.size() >= kChaves)
            guardados_.clear();
        guardados_.insert(chave, lido);
        return lido;
    }

private:
    static constexpr qsizetype kChaves = 4;

    void Confere(const QString& arquivo, quint64 geracao, quint64 invalidacoes) {
        if (arquivo_ != arquivo || geracao_ != geracao || invalidacoes_ != invalidacoes) {
            guardados_.clear();
            arquivo_ = arquivo;
            geracao_ = geracao;
            invalidacoes_ = invalidacoes;
        }
    }

    std::mutex trava_;
    QString arquivo_;
    quint64 geracao_ = 0;
    quint64 invalidacoes_ = 0;
    QHash<QString, std::shared_ptr<const T>> guardados_;
};

} // namespace orvik
