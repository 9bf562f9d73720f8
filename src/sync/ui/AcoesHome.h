#pragma once

#include "sync/PassosInterface.h"

#include <QString>

#include <functional>

namespace orvik {

// The home window's handlers for the worker's steps, run on the user-interface thread. A handler left
// empty makes its step do nothing (and answer "no screen open", "not created").
struct AcoesHome {
    std::function<TelasBloqueio()> telasAbertas;
    std::function<void()> abreAtualizaEsquema;
    std::function<void()> abreConfInicio;
    std::function<bool()> abreAtualizacao;
    std::function<void()> fechaConfInicio;
    std::function<void()> fechaAtualizacao;
    std::function<void(CorIndicador)> defineIndicador;
    std::function<void(int maximo, int posicao)> defineProgresso;
    std::function<void(const QString&)> textoAtualizacao;
    std::function<void(int maximo, int posicao)> progressoAtualizacao;
    std::function<void(const QString&)> mensagemConfiguracao;
    std::function<void(const QString&)> mensagemStatus;
    std::function<void(const QString& titulo, const QString& texto, const QString& dica)> alerta;
    std::function<void(const QString&)> exibeErro;
    std::function<void()> encerraAplicacao;
    std::function<void(const QString& texto, int segundos)> mensagemTempo;
    std::function<void(const QString& programa)> reiniciaAplicacao;
    std::function<void()> validacaoInicial;
    std::function<void()> processaBanners;
    std::function<void()> invalidaListaProdutos;
    std::function<void()> recarregaPedidos;
    std::function<void(const QString& nome)> abreTela;
};

} // namespace orvik
