/*
 * Holds the simulated faults by method name and hands them out as answers are made. Liga sets or
 * replaces an entry, and Consome picks a matching one and counts its use. Switching faults off
 * also raises a generation counter, which ends the delays running in Espera.
 */
#include "QuadroFalhas.h"

#include <chrono>

namespace orvik::devserver {

void QuadroFalhas::Liga(const QString& metodo, const FalhaSimulada& falha) {
    const std::lock_guard trava(trava_);
    falhas_.insert(metodo, falha);
}

void QuadroFalhas::Desliga(const QString& metodo) {
    {
        const std::lock_guard trava(trava_);
        falhas_.remove(metodo);
        ++geracao_;
    }
    acorda_.notify_all();
}

void QuadroFalhas::DesligaTodas() {
    {
        const std::lock_guard trava(trava_);
        falhas_.clear();
        ++geracao_;
    }
    acorda_.notify_all();
}

std::optional<FalhaSimulada> QuadroFalhas::Consome(const QString& metodo, bool deConteudo) {
    const std::lock_guard trava(trava_);
    // The method's own entry is tried first; if it is absent or of the wrong kind, "*" still gets
    // its chance. Recusa is passed over here and reported by RecusaLigada.
    for (const QString& chave : {metodo, QStringLiteral("*")}) {
        const auto encontrada = falhas_.find(chave);
        if (encontrada == falhas_.end() || encontrada->tipo == TipoFalha::Recusa ||
            encontrada->DeConteudo() != deConteudo)
            continue;
        // Copied before the erase invalidates the iterator. A vezes of 2 serves two answers and
        // then vanishes; 0 is never counted down.
        const FalhaSimulada falha = *encontrada;
        if (encontrada->vezes > 0 && --encontrada->vezes == 0)
            falhas_.erase(encontrada);
        return falha;
    }
    return std::nullopt;
}

bool QuadroFalhas::RecusaLigada() const {
    const std::lock_guard trava(trava_);
    for (const FalhaSimulada& falha : falhas_)
        if (falha.tipo == TipoFalha::Recusa)
            return true;
    return false;
}

QJsonObject QuadroFalhas::Json() const {
    const std::lock_guard trava(trava_);
    QJsonObject json;
    for (auto i = falhas_.cbegin(); i != falhas_.cend(); ++i)
        json.insert(i.key(), i->Json());
    return json;
}

void QuadroFalhas::Espera(int milissegundos) {
    std::unique_lock trava(trava_);
    const quint64 inicio = geracao_;
    // Comparing generations ignores spurious wake-ups. Switching off any method ends every wait,
    // not just those for that method.
    acorda_.wait_for(trava, std::chrono::milliseconds(milissegundos), [&] { return geracao_ != inicio; });
}

} // namespace orvik::devserver
