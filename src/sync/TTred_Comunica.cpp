/*
 * Runs the communication cycle on its own thread: it opens a database connection, waits once
 * before the start-up, then ticks until the cycle ends or a stop is asked for. The waits are on an
 * event and not a plain sleep, so the stop request ends them early. That event, the thread's
 * interruption flag and the exchange interruption are what the stopping caller shares with the
 * loop.
 */
#include "sync/TTred_Comunica.h"

#include "db/ConexaoFirebird.h"
#include "sync/ContextoComunicacao.h"

#include <QAtomicInt>

namespace orvik {

namespace {

QString NovoNomeConexao() {
    static QAtomicInt contador;
    return QStringLiteral("comunica_%1").arg(contador.fetchAndAddRelaxed(1) + 1);
}

} // namespace

TTred_Comunica::TTred_Comunica(QString arquivoBanco, EstadoComunicacao& estado, PassosInterface& passos,
                               const ExecutoresTarefas& executores, ConfiguracaoInstalacao configuracao,
                               TemposComunicacao tempos, QObject* pai)
    : QThread(pai), arquivoBanco_(std::move(arquivoBanco)), estado_(estado), passos_(passos),
      executores_(executores), configuracao_(std::move(configuracao)), tempos_(tempos) {}

TTred_Comunica::~TTred_Comunica() {
    FinishThreadExecution();
    // The loop uses this object's members, so they may go only after it has finished.
    wait();
}

void TTred_Comunica::FinishThreadExecution() {
    requestInterruption();
    interrupcao_.Interrompe();
    FTickEvent.Sinaliza();
}

void TTred_Comunica::run() {
    const QString nomeConexao = NovoNomeConexao();
    ContextoComunicacao contexto{nomeConexao, estado_, passos_, configuracao_};
    contexto.interrupcao = &interrupcao_;
    try {
        ConexaoFirebird::Abre(nomeConexao, arquivoBanco_);
    } catch (const std::exception&) {
        // Without a connection every read fails and the start-up asks for the schema update.
    }
    {
        // The inner block destroys the cycle before its connection is closed below.
        CicloComunicacao ciclo(contexto, executores_, tempos_.contadorInicial);
        if (!FTickEvent.Espera(tempos_.esperaInicialMs) && !isInterruptionRequested()) {
            ciclo.Inicia();
            while (!ciclo.Encerrado() && !FTickEvent.Espera(tempos_.tempoTickMs) &&
                   !isInterruptionRequested())
                ciclo.Tick();
        }
    }
    ConexaoFirebird::Fecha(nomeConexao);
}

} // namespace orvik
