#pragma once

#include <QString>

#include <optional>

namespace orvik {

class EstadoComunicacao;

namespace SuporteRemoto {

enum class Acao { Encerra, Mostra, Inicia, BuscaArquivos };

// What the "Helvaro" entry does: a running program of a version other than 11 is ended, one of version 11
// is shown; without one it is started when its file is in the program folder, otherwise the required
// files (which include it) are requested.
Acao Decide(const std::optional<QString>& versaoEmExecucao, bool arquivoExiste);

// Carries the decision out against the running processes and the program folder; returns what it did.
Acao Executa(EstadoComunicacao& estado);

} // namespace SuporteRemoto

} // namespace orvik
