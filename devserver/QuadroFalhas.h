#pragma once

#include "FalhaSimulada.h"

#include <QHash>
#include <QJsonObject>

#include <condition_variable>
#include <mutex>
#include <optional>

namespace orvik::devserver {

// The faults switched on, per method name ("Login", "BuscaAtualizacao", "talcor/login", ...) or "*" for
// all. Safe to use from the server's worker threads.
class QuadroFalhas final {
public:
    QuadroFalhas() = default;
    Q_DISABLE_COPY_MOVE(QuadroFalhas)

    void Liga(const QString& metodo, const FalhaSimulada& falha);
    void Desliga(const QString& metodo);
    void DesligaTodas();
    // The fault that spoils this answer of the method, counted as used: one of the content kinds or one
    // of the others, as asked.
    std::optional<FalhaSimulada> Consome(const QString& metodo, bool deConteudo);
    bool RecusaLigada() const;
    QJsonObject Json() const;
    // Sleeps for the delay, or less when the faults are switched off or the server stops meanwhile.
    void Espera(int milissegundos);

private:
    mutable std::mutex trava_;
    std::condition_variable acorda_;
    QHash<QString, FalhaSimulada> falhas_;
    quint64 geracao_ = 0;
};

} // namespace orvik::devserver
