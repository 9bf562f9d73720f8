#pragma once

#include "order/DadosPedido.h"
#include "order/LinhaProduto.h"
#include "order/TotaisPedido.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace orvik {

// An order as the form shows it at the moment it is saved.
struct PedidoParaGravar {
    int pedidoId = 0;
    ClientePedido cliente;
    TabelaPedido tabela;
    QString status; // "C": send now; "B": saved only
    std::array<QString, 12> prazos;
    QString pedidoCliente;
    QString obsCliente;
    SomasRodape somas{};
    std::vector<LinhaProduto> linhas; // in the order grid's order
    QDateTime agora;
};

// Called after each statement of a save with its number, from 1.
using AcompanhamentoGravacao = std::function<void(int comando)>;

// Writes the order's lines and header (a reopened order's old lines deleted first), empties the open order,
// resets the closed-promotion settings, moves the order sequence and marks the order as no longer being
// changed: all in one transaction under the write lock, so the save happened whole or not at all.
// Returns the database's message when it did not happen; empty on success.
QString GravaPedido(QSqlDatabase banco, const PedidoParaGravar& pedido,
                    const AcompanhamentoGravacao& acompanhamento = {});

} // namespace orvik
