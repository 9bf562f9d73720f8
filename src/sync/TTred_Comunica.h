#pragma once

#include "sync/CicloComunicacao.h"
#include "sync/ConfiguracaoInstalacao.h"
#include "sync/EventoManual.h"
#include "sync/InterrupcaoTrocas.h"

#include <QThread>

namespace orvik {

class EstadoComunicacao;
class ExecutoresTarefas;
class PassosInterface;

// The program's pace; tests shorten it.
struct TemposComunicacao {
    int tempoTickMs = 1000;     // FTimeOut: how long one tick waits
    int esperaInicialMs = 1000; // before the start-up
    int contadorInicial = CicloComunicacao::ContadorInicial;
};

// The communication worker: its own thread with its own connection to the database file, waking once per
// tick until FinishThreadExecution. It reaches the windows only through the user-interface steps.
class TTred_Comunica final : public QThread {
    Q_OBJECT

public:
    TTred_Comunica(QString arquivoBanco, EstadoComunicacao& estado, PassosInterface& passos,
                   const ExecutoresTarefas& executores, ConfiguracaoInstalacao configuracao,
                   TemposComunicacao tempos = {}, QObject* pai = nullptr);
    ~TTred_Comunica() override;
    Q_DISABLE_COPY_MOVE(TTred_Comunica)

    // Asks the loop to end, cuts short the exchange in progress and wakes the loop at once; the thread then
    // closes its connection (an open transaction rolls back) and finishes.
    void FinishThreadExecution();

protected:
    void run() override;

private:
    const QString arquivoBanco_;
    EstadoComunicacao& estado_;
    PassosInterface& passos_;
    const ExecutoresTarefas& executores_;
    const ConfiguracaoInstalacao configuracao_;
    const TemposComunicacao tempos_;
    EventoManual FTickEvent;
    InterrupcaoTrocas interrupcao_;
};

} // namespace orvik
