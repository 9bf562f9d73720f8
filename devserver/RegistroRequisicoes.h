#pragma once

#include <QJsonArray>

#include <httplib.h>

#include <mutex>

namespace orvik::devserver {

// Every request the two services received, for the tests: method, path, headers, body. The value of
// "Authorization" and the passwords in login bodies are masked, never kept.
class RegistroRequisicoes final {
public:
    RegistroRequisicoes() = default;
    Q_DISABLE_COPY_MOVE(RegistroRequisicoes)

    void Registra(const httplib::Request& requisicao);
    QJsonArray Json() const;
    void Limpa();

private:
    mutable std::mutex trava_;
    QJsonArray registros_;
};

} // namespace orvik::devserver
