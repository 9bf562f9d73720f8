#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <mutex>
#include <vector>

namespace orvik::devserver {

// Orders received by the order server. One order is one (local PEDIDO_ID, AUTENTICACAO, USUARIO_ID): sent
// again it keeps its number and is not stored twice. Each moves through the statuses E, F, G, H, J (some
// E, F, I) one step per interval of the clock and one step per command.
class PedidosRecebidos final {
public:
    explicit PedidosRecebidos(std::chrono::seconds passo) : passo_(passo) {}
    Q_DISABLE_COPY_MOVE(PedidosRecebidos)

    // The server's number for the order (already checked to be well formed).
    qint64 Registra(qint64 usuarioId, const QJsonObject& pedido);
    // The "Retornos" for the orders the client asks about ("Pedidos" elements); unknown ones are left out.
    QJsonArray Retornos(qint64 usuarioId, const QJsonArray& pedidos) const;
    // Moves every order (or the one with that server number, when not 0) forward.
    void Avanca(int passos, qint64 numeroServidor);
    QJsonArray Json() const;
    void Limpa();

private:
    struct Pedido {
        qint64 numero;
        qint64 pedidoId;
        qint64 autenticacao;
        qint64 usuarioId;
        QJsonObject conteudo;
        int envios;
        int passosManuais;
        std::chrono::steady_clock::time_point recebido;
    };
    int Passos(const Pedido& pedido) const;
    static QString Status(const Pedido& pedido, int passos);
    static QJsonObject Retorno(const Pedido& pedido, int passos, const QJsonValue& pedidoIdEnviado);

    std::chrono::seconds passo_;
    mutable std::mutex trava_;
    std::vector<Pedido> pedidos_;
    qint64 proximoNumero_ = 700001;
};

} // namespace orvik::devserver
