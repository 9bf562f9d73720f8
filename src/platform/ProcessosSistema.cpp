/*
 * Finds a running process by program name in /proc and asks a process to end. ProcuraPorImagem
 * takes the first numeric entry whose executable link, first argument or short name matches, after
 * dropping folders and ".exe" from both sides.
 */
#include "platform/ProcessosSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace orvik::ProcessosSistema {

namespace {

QString LeLinha(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    // In cmdline a zero byte ends each argument, so the first section is the program itself; comm
    // has no such byte but ends in a line break, which the trim removes.
    return QString::fromLocal8Bit(arquivo.readAll()).section(QLatin1Char('\0'), 0, 0).trimmed();
}

// The name without its ".exe", so that "Helvaro" and "Helvaro.exe" are the same program.
QString SemExtensao(QString nome) {
    if (nome.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        nome.chop(4);
    return nome;
}

} // namespace

std::optional<Processo> ProcuraPorImagem(const QString& nomeImagem) {
    const QString procurado = SemExtensao(QFileInfo(nomeImagem).fileName());
    // comm holds at most 15 characters of the name.
    const QString procuradoComm = procurado.left(15);
    const auto mesmo = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& textoPid : pids) {
        bool ok = false;
        const qint64 pid = textoPid.toLongLong(&ok);
        // Other entries of /proc are not numbers. This process is skipped so that a program
        // looking for its own name finds another instance.
        if (!ok || pid == static_cast<qint64>(::getpid()))
            continue;
        const QString base = QStringLiteral("/proc/") + textoPid;
        const QString executavel = QFileInfo(base + QStringLiteral("/exe")).symLinkTarget();
        // QFileInfo splits only at slashes here, so a Windows-style argument needs its backslashes
        // turned first.
        const QString primeiroArgumento =
            LeLinha(base + QStringLiteral("/cmdline")).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString comm = SemExtensao(LeLinha(base + QStringLiteral("/comm")));
        const QString nomeExe = SemExtensao(QFileInfo(executavel).fileName());
        const QString nomeArg = SemExtensao(QFileInfo(primeiroArgumento).fileName());
        if (mesmo(nomeExe, procurado) || mesmo(nomeArg, procurado) || mesmo(comm, procuradoComm)) {
            // A program run through an interpreter (wine, a shell) is known by its first argument.
            const bool pelaImagem = mesmo(nomeExe, procurado);
            return Processo{pid, pelaImagem ? executavel : QFileInfo(primeiroArgumento).absoluteFilePath()};
        }
    }
    return std::nullopt;
}

bool PedeEncerramento(qint64 pid) {
    // For kill, zero or a negative number addresses process groups, hence the check. True means
    // the signal was sent, not that the process has ended.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}

} // namespace orvik::ProcessosSistema
