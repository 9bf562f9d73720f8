#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <mutex>
#include <optional>

namespace orvik::devserver {

// Bearer tokens handed out by one service, each for one user and until it expires.
class Sessoes final {
public:
    explicit Sessoes(std::chrono::seconds validade) : validade_(validade) {}
    Q_DISABLE_COPY_MOVE(Sessoes)

    QString Abre(qint64 usuarioId);
    enum class Situacao { Valida, Expirada, Desconhecida };
    // The token's user, from the value of an Authorization header ("Bearer " + token).
    Situacao Verifica(const std::string& autorizacao, qint64& usuarioId) const;
    void ExpiraTodas();
    void Limpa();

private:
    struct Sessao {
        qint64 usuarioId;
        std::chrono::steady_clock::time_point fim;
    };
    std::chrono::seconds validade_;
    mutable std::mutex trava_;
    QHash<QString, Sessao> sessoes_;
};

} // namespace orvik::devserver
