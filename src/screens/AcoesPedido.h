#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace orvik {

class EstadoComunicacao;
class Mensageiro;
struct PedidoLista;

// The orders list's actions on the focused order. abreFormulario opens the order form the way the list does
// (closing the form when open, "Novo Pedido", closing the list); recarrega reopens the list. Failures of the
// database throw Falha.
class AcoesPedido {
public:
    AcoesPedido(QSqlDatabase banco, Mensageiro& mensageiro, EstadoComunicacao& estado,
                std::function<void()> abreFormulario, std::function<void()> recarrega);

    void Editar(const PedidoLista& pedido);
    void Clonar(const PedidoLista& pedido);
    // "Excluir Pedido" of the menu and the Delete key: the same question and the same deletions.
    void Excluir(int pedidoId);
    // Only the local copy goes; the distributor keeps the order.
    void Remover(int pedidoId);
    // Queues the fetch of every order's answers unless it is queued already.
    void BuscarRetornos();

private:
    bool Confirma(const QString& texto, bool padraoSim);
    void Aviso(const QString& texto);
    void Informa(const QString& texto);
    bool HaPedidoEmConstrucao();
    void ApagaPedido(int pedidoId);
    void EntregaAoFormulario(int pedidoId, const QString& cnpj, const QString& tabelaId);

    QSqlDatabase banco_;
    Mensageiro& mensageiro_;
    EstadoComunicacao& estado_;
    std::function<void()> abreFormulario_;
    std::function<void()> recarrega_;
};

} // namespace orvik
