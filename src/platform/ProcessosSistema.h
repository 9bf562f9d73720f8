#pragma once

#include <QString>

#include <optional>

namespace orvik::ProcessosSistema {

struct Processo {
    qint64 pid = 0;
    QString executavel; // the image's full path; empty when the system does not tell
};

// A running process of this user whose image is named nomeImagem ("Helvaro.exe" or "Helvaro", case
// ignored), found through /proc: the program name in comm, the target of exe and the first argument.
std::optional<Processo> ProcuraPorImagem(const QString& nomeImagem);

// Asks the process to end, as closing its window would.
bool PedeEncerramento(qint64 pid);

} // namespace orvik::ProcessosSistema
