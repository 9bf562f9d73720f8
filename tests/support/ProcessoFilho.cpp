/*
 * Runs a gtest case of this same executable in a child process and follows it through its standard
 * output. The child prints and flushes a line, the parent waits for a line with that start and may
 * then kill the child. Lines that do not match are read and dropped, so the waits must follow the
 * order in which the child prints.
 */
#include "support/ProcessoFilho.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

namespace orvik::testes {

ProcessoFilho::ProcessoFilho(const QString& filtro,
                             const std::vector<std::pair<QString, QString>>& variaveis) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const auto& [nome, valor] : variaveis)
        ambiente.insert(nome, valor);
    // Set after the caller's variables, so it replaces a value given there.
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas_.path());
    processo_.setProcessEnvironment(ambiente);
    processo_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
    processo_.waitForStarted();
}

ProcessoFilho::~ProcessoFilho() {
    Mata();
}

bool ProcessoFilho::EsperaLinha(const QString& inicio) {
    return LeLinha(inicio).has_value();
}

std::optional<QString> ProcessoFilho::LeLinha(const QString& inicio) {
    for (;;) {
        while (processo_.canReadLine()) {
            const QString linha = QString::fromUtf8(processo_.readLine()).trimmed();
            if (linha.startsWith(inicio))
                return linha;
        }
        // The 120 seconds count for each silence, not for the whole call; a child that stays
        // silent that long also gives none.
        if (processo_.state() != QProcess::Running || !processo_.waitForReadyRead(120000))
            return std::nullopt;
    }
}

void ProcessoFilho::Mata() {
    if (processo_.state() == QProcess::NotRunning)
        return;
    processo_.kill();
    processo_.waitForFinished();
}

QString ProcessoFilho::Erros() {
    return QString::fromUtf8(processo_.readAllStandardError());
}

int TentativasMorte() {
    // An unset variable reads as 0 and is raised to 1.
    return std::max(1, qEnvironmentVariableIntValue("ORVIK_TENTATIVAS_MORTE"));
}

void EsperaAleatoria(int tentativa, int maximoMs) {
    // bounded() excludes its limit, so the + 1 makes maximoMs itself possible.
    if (tentativa > 0)
        QThread::msleep(QRandomGenerator::global()->bounded(maximoMs + 1));
}

void AvisaPai(const QString& linha) {
    std::printf("%s\n", linha.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace orvik::testes
