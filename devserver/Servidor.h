#pragma once

#include "Controle.h"
#include "RecursosServidor.h"
#include "RegistroRequisicoes.h"
#include "ServicoArquivos.h"
#include "ServicoAtualizacao.h"
#include "ServicoCentral.h"
#include "ServicoCatalogo.h"
#include "ServicoImagensProdutos.h"
#include "ServicoPedidos.h"

#include <httplib.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace orvik::devserver {

// The two services on one loopback port, the control endpoint on another. While a "recusa" fault is on,
// the services' port is closed so that connections are refused, and opened again on the same port after.
class Servidor final {
public:
    Servidor(const OpcoesServidor& opcoes, const DadosDemo& dados);
    ~Servidor();
    Q_DISABLE_COPY_MOVE(Servidor)

    bool Inicia(QString& erro);
    void Para();
    int Porta() const { return porta_.load(); }
    int PortaControle() const { return portaControle_; }

private:
    std::unique_ptr<httplib::Server> CriaServicos();
    bool AntesDaRota(const httplib::Request& requisicao, httplib::Response& resposta);
    bool AbreServicos(QString& erro);
    void FechaServicos();
    void AjustaEscuta();

    const OpcoesServidor& opcoes_;
    RecursosServidor recursos_;
    RegistroRequisicoes registro_;
    std::atomic<int> porta_{0};
    ServicoCentral central_;
    ServicoPedidos pedidos_;
    ServicoAtualizacao atualizacao_;
    ServicoArquivos arquivos_;
    ServicoImagensProdutos imagensProdutos_;
    ServicoCatalogo catalogo_;
    Controle controle_;

    std::mutex travaEscuta_;
    std::unique_ptr<httplib::Server> servicos_;
    std::thread escutaServicos_;
    httplib::Server servidorControle_;
    std::thread escutaControle_;
    int portaControle_ = 0;
};

} // namespace orvik::devserver
