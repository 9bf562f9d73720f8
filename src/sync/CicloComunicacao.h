#pragma once

#include "sync/EsperaNovaTentativa.h"

#include <QString>

namespace orvik {

class ExecutoresTarefas;
struct ContextoComunicacao;

// What the communication worker does at its start and at each tick, on the worker's thread: it decides
// which blocking screen must be shown, keeps an address and a token, schedules the periodic jobs on idle
// ticks and runs one queued job per tick. After answers it could not use, its next exchanges wait.
class CicloComunicacao final {
public:
    static constexpr int ContadorInicial = 3600;

    CicloComunicacao(ContextoComunicacao& contexto, const ExecutoresTarefas& executores,
                     int contadorInicial = ContadorInicial);
    Q_DISABLE_COPY_MOVE(CicloComunicacao)

    // The start-up, after the first wait. Never throws.
    void Inicia();
    // One tick, after its wait. Never throws: an unexpected error leaves the job at the head and is shown
    // on the home window's status line.
    void Tick();
    // The application is ending: no further tick may run.
    bool Encerrado() const;

    int ContadorCiclos() const { return contadorCiclos_; }
    // The version the database must carry; the running executable's by default.
    void DefineVersaoPrograma(const QString& versao) { versaoPrograma_ = versao; }

private:
    void LeEstadoInicial();
    void VerificaArquivos();
    void Agenda();
    void MantemConexao();
    void RecuperaEndereco();
    QString AssuntoDaTentativa() const;
    void EspacaNovaTentativa();

    ContextoComunicacao& contexto_;
    const ExecutoresTarefas& executores_;
    int contadorCiclos_;
    QString versaoPrograma_;
    EsperaNovaTentativa novaTentativa_;
};

} // namespace orvik
