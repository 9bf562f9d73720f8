#pragma once

#include "DadosDemo.h"
#include "OpcoesServidor.h"
#include "PedidosRecebidos.h"
#include "QuadroFalhas.h"
#include "Sessoes.h"

#include <QDateTime>

#include <mutex>

namespace orvik::devserver {

// What the order server's handlers share. The data set is read-only once generated; the rest locks itself.
struct RecursosServidor {
    RecursosServidor(const OpcoesServidor& o, const DadosDemo& d)
        : opcoes(o), dados(d), sessoes(std::chrono::seconds(o.validadeTokenSegundos)),
          pedidos(std::chrono::seconds(o.passoRetornosSegundos)), atualizacao(QDateTime::currentDateTime()) {}
    Q_DISABLE_COPY_MOVE(RecursosServidor)

    QDateTime Atualizacao() const {
        const std::lock_guard trava(travaAtualizacao);
        return atualizacao;
    }
    void DefineAtualizacao(const QDateTime& momento) {
        const std::lock_guard trava(travaAtualizacao);
        atualizacao = momento;
    }

    const OpcoesServidor& opcoes;
    const DadosDemo& dados;
    Sessoes sessoes;
    QuadroFalhas falhas;
    PedidosRecebidos pedidos;

private:
    mutable std::mutex travaAtualizacao;
    QDateTime atualizacao; // when the data set last changed, as ValidaUsuario reports it
};

} // namespace orvik::devserver
