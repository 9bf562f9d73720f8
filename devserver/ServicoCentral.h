#pragma once

#include "OpcoesServidor.h"
#include "Sessoes.h"

#include "Rotas.h"

#include <atomic>

namespace orvik::devserver {

// The maker's central directory service: a token for the configured user, and the order server's address
// (this server) in the encoded form the client decodes.
class ServicoCentral final {
public:
    ServicoCentral(const OpcoesServidor& opcoes, const std::atomic<int>& porta);
    Q_DISABLE_COPY_MOVE(ServicoCentral)

    void Registra(Rotas& rotas);
    void Reinicia() { sessoes_.Limpa(); }
    void ExpiraTokens() { sessoes_.ExpiraTodas(); }

private:
    void Login(const httplib::Request& requisicao, httplib::Response& resposta);
    void Endereco(const httplib::Request& requisicao, httplib::Response& resposta);

    const OpcoesServidor& opcoes_;
    const std::atomic<int>& porta_;
    Sessoes sessoes_;
};

} // namespace orvik::devserver
