#pragma once

#include "RecursosServidor.h"

#include "Rotas.h"

namespace orvik::devserver {

// BuscaAtualizacao: one packed table per descriptor the server knows, restricted to the user.
class ServicoAtualizacao final {
public:
    explicit ServicoAtualizacao(RecursosServidor& recursos) : r_(recursos) {}
    Q_DISABLE_COPY_MOVE(ServicoAtualizacao)

    void Registra(Rotas& rotas);

private:
    void BuscaAtualizacao(const httplib::Request& requisicao, httplib::Response& resposta);

    RecursosServidor& r_;
};

} // namespace orvik::devserver
