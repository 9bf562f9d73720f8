#pragma once

#include "RecursosServidor.h"

#include "Rotas.h"

namespace orvik::devserver {

// The order server's methods for the session and the orders: Login, ValidaUsuario, EnvioPedido,
// BuscaRetornos.
class ServicoPedidos final {
public:
    explicit ServicoPedidos(RecursosServidor& recursos) : r_(recursos) {}
    Q_DISABLE_COPY_MOVE(ServicoPedidos)

    void Registra(Rotas& rotas);

private:
    void Login(const httplib::Request& requisicao, httplib::Response& resposta);
    void ValidaUsuario(const httplib::Request& requisicao, httplib::Response& resposta);
    void EnvioPedido(const httplib::Request& requisicao, httplib::Response& resposta);
    void BuscaRetornos(const httplib::Request& requisicao, httplib::Response& resposta);

    RecursosServidor& r_;
};

} // namespace orvik::devserver
