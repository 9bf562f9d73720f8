#pragma once

#include <QString>
#include <QThread>

#include <algorithm>
#include <future>
#include <optional>
#include <vector>

namespace orvik {

// Runs `trabalho(de, ate)` over consecutive ranges of [0, total) on a few threads when the work is large
// enough to pay for them. Each range writes only its own part of the output. Returns the error of the
// first range that reported one. One core is left to the merge, which runs meanwhile: on two cores the
// ranges run in turn on the calling thread. More than two ranges gain little and each thread's allocator
// arena raises the peak memory of a refresh.
template <typename Trabalho> std::optional<QString> EmFaixasParalelas(qsizetype total, Trabalho trabalho) {
    constexpr qsizetype MinimoPorFaixa = 20000;
    const qsizetype faixas =
        std::clamp<qsizetype>(total / MinimoPorFaixa, 1, std::clamp(QThread::idealThreadCount() - 1, 1, 2));
    if (faixas == 1)
        return trabalho(qsizetype(0), total);
    std::vector<std::future<std::optional<QString>>> partes;
    for (qsizetype i = 0; i < faixas; ++i)
        partes.push_back(
            std::async(std::launch::async, trabalho, total * i / faixas, total * (i + 1) / faixas));
    std::optional<QString> erro;
    for (auto& parte : partes) {
        auto resultado = parte.get();
        if (!erro)
            erro = std::move(resultado);
    }
    return erro;
}

} // namespace orvik
