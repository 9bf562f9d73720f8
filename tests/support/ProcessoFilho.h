#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <utility>
#include <vector>

namespace orvik::testes {

// One test of this test program run in a child process, for the tests that kill a write half-way. The
// child test runs only when its variable is set, so a plain run of the program skips it. The child keeps
// the engine's lock files in a folder of its own: killed inside the engine, it may leave a lock of that
// folder's shared memory taken for ever, which would stop every later process using the same folder.
class ProcessoFilho final {
public:
    ProcessoFilho(const QString& filtro, const std::vector<std::pair<QString, QString>>& variaveis);
    ~ProcessoFilho();
    Q_DISABLE_COPY_MOVE(ProcessoFilho)

    // Reads the child's output until a line starts with `inicio`; false when the child ended first.
    bool EsperaLinha(const QString& inicio);
    // The same, and the line itself (without its line end); none when the child ended first.
    std::optional<QString> LeLinha(const QString& inicio);
    void Mata();
    QString Erros();

private:
    QTemporaryDir travas_;
    QProcess processo_;
};

// How many kill trials a kill test runs: 1 by default (one kill at a fixed point), more when
// ORVIK_TENTATIVAS_MORTE says so; the later trials kill at a random moment.
int TentativasMorte();
// A random wait of up to `maximoMs`, for the trials after the first.
void EsperaAleatoria(int tentativa, int maximoMs);

// Prints a line for the parent and flushes it.
void AvisaPai(const QString& linha);

} // namespace orvik::testes
