#pragma once

#include "RecursosServidor.h"
#include "RegistroRequisicoes.h"
#include "ServicoCentral.h"

#include <httplib.h>

#include <functional>

namespace orvik::devserver {

// The tests' handle on a running server, on a port of its own under "/controle/": faults on and off,
// the returns clock, the stored orders, the request record, token expiry (order server's and central's),
// reset.
class Controle final {
public:
    Controle(RecursosServidor& recursos, RegistroRequisicoes& registro, ServicoCentral& central,
             std::function<void()> ajustaEscuta);
    Q_DISABLE_COPY_MOVE(Controle)

    void Registra(httplib::Server& servidor);

private:
    void Falhas(const httplib::Request& requisicao, httplib::Response& resposta);
    void Reinicia();

    RecursosServidor& r_;
    RegistroRequisicoes& registro_;
    ServicoCentral& central_;
    std::function<void()> ajustaEscuta_;
};

} // namespace orvik::devserver
