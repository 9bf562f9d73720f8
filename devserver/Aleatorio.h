#pragma once

#include <QList>

#include <cstdint>
#include <random>

namespace orvik::devserver {

// Deterministic draws from a seed. The standard distributions differ between libraries, so the draws are
// made here from the engine's raw output, which the standard fixes.
class Aleatorio final {
public:
    explicit Aleatorio(std::uint64_t semente) : motor_(semente) {}
    Q_DISABLE_COPY_MOVE(Aleatorio)

    // A whole number in [minimo, maximo].
    qint64 Inteiro(qint64 minimo, qint64 maximo) {
        const auto faixa = static_cast<std::uint64_t>(maximo - minimo) + 1;
        return minimo + static_cast<qint64>(motor_() % faixa);
    }
    // A money-like value in [minimo, maximo] with two decimals.
    double Valor(double minimo, double maximo) {
        return static_cast<double>(Inteiro(qRound64(minimo * 100), qRound64(maximo * 100))) / 100.0;
    }
    bool Chance(int porCento) { return Inteiro(1, 100) <= porCento; }
    template <typename T> const T& Escolhe(const QList<T>& opcoes) {
        return opcoes.at(static_cast<qsizetype>(Inteiro(0, opcoes.size() - 1)));
    }

private:
    std::mt19937_64 motor_;
};

} // namespace orvik::devserver
