/*
 * Runs the job at the head of the communication queue. The job name selects either a single step
 * or a chain of steps, and the job leaves the queue only after success, so a failed one is found
 * again by the next dispatch. Chains also stamp the update time in the database and refresh the
 * interface. The context carries the queue, the interface calls and the banner flag that the steps
 * share.
 */
#include "sync/DespachoTarefas.h"

#include "app/Falha.h"
#include "db/TravaEscrita.h"
#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/ExecutoresTarefas.h"
#include "sync/LoginServidor.h"
#include "sync/PassosInterface.h"

#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>

#include <QList>

namespace orvik {

namespace {

// A composite job: its steps in the order they run, and the SQL that records its completion.
struct Cadeia {
    QList<EtapaTarefa> etapas;
    const char* carimbo; // stamps PARAMETROS when every step succeeded
};

// The general update also stamps the stock time, since its steps include all those of the stock
// chain below.
const Cadeia AtualizacaoGeral{{EtapaTarefa::BuscaVersao, EtapaTarefa::BuscaArquivosFirebird,
                               EtapaTarefa::BuscaArquivos, EtapaTarefa::AtualizacaoTabelas,
                               EtapaTarefa::BuscaBannersPromocional, EtapaTarefa::BuscaBanners},
                              " update parametros set data_hora_atualizacao=CURRENT_DATE +CURRENT_TIME,  "
                              "data_hora_atualizacao_estoque=CURRENT_DATE +CURRENT_TIME "};

const Cadeia AtualizacaoEstoque{
    {EtapaTarefa::BuscaVersao, EtapaTarefa::AtualizacaoTabelas, EtapaTarefa::BuscaBannersPromocional,
     EtapaTarefa::BuscaBanners},
    " update parametros set data_hora_atualizacao_estoque=CURRENT_DATE +CURRENT_TIME "};

// The write lock covers just the statement and is released during unwinding if the Falha is
// thrown.
void Carimba(ContextoComunicacao& contexto, const char* sql) {
    QSqlQuery comando(contexto.Banco());
    QMutexLocker trava(&TravaEscrita());
    if (!comando.exec(QString::fromLatin1(sql)))
        throw Falha(comando.lastError().text());
}

// After every attempt, whatever its end: the home window and the banners are refreshed and the update
// screen closes.
void EncerraAtualizacao(ContextoComunicacao& contexto) {
    contexto.passos.ValidacaoInicial();
    // The flag is cleared once the pictures are processed, so the same downloads are not handled
    // again by a later update.
    if (contexto.atualizaBanners) {
        contexto.passos.ProcessaBanners();
        contexto.atualizaBanners = false;
    }
    contexto.passos.FechaAtualizacao();
}

// Runs the steps until one returns false. If the third of six fails, the last three are skipped,
// nothing is stamped and the job stays queued; the steps already done run again on the next
// attempt.
void ExecutaCadeia(ContextoComunicacao& contexto, const ExecutoresTarefas& executores, const QString& tarefa,
                   const Cadeia& cadeia) {
    // Starts from false so that only downloads made during this chain trigger banner processing.
    contexto.atualizaBanners = false;
    try {
        bool sucesso = true;
        for (const EtapaTarefa etapa : cadeia.etapas)
            if (!executores.Executa(etapa, contexto, tarefa)) {
                sucesso = false;
                break;
            }
        if (sucesso) {
            // The stamp comes before the removal: if the update throws, the job is still at the
            // head of the queue.
            Carimba(contexto, cadeia.carimbo);
            contexto.estado.RemoveCabeca(tarefa);
            contexto.passos.InvalidaListaProdutos();
            contexto.passos.ValidacaoInicial();
        }
    } catch (...) {
        // The screen has to close on an exception too; the error is then rethrown unchanged for
        // the caller to handle.
        EncerraAtualizacao(contexto);
        throw;
    }
    EncerraAtualizacao(contexto);
}

void RemoveSeConcluida(ContextoComunicacao& contexto, const QString& tarefa, bool sucesso) {
    if (sucesso)
        contexto.estado.RemoveCabeca(tarefa);
}

} // namespace

void DespachaTarefa(ContextoComunicacao& contexto, const ExecutoresTarefas& executores) {
    const QString tarefa = contexto.estado.CabecaValida();
    if (tarefa.isEmpty())
        return;
    // Names are compared exactly. Both BuscaRetornos and BuscaRetornosNotas run the same step,
    // which receives the job name. A name that matches no branch is removed without running
    // anything, since it would otherwise stay at the head and block the jobs behind it.
    if (tarefa == QLatin1String("AtualizaGeral"))
        ExecutaCadeia(contexto, executores, tarefa, AtualizacaoGeral);
    else if (tarefa == QLatin1String("AtualizaEstoque"))
        ExecutaCadeia(contexto, executores, tarefa, AtualizacaoEstoque);
    else if (tarefa == QLatin1String("BuscaArquivos"))
        RemoveSeConcluida(contexto, tarefa, executores.Executa(EtapaTarefa::BuscaArquivos, contexto, tarefa));
    else if (tarefa == QLatin1String("EnviaPedidos"))
        RemoveSeConcluida(contexto, tarefa, executores.Executa(EtapaTarefa::EnviaPedidos, contexto, tarefa));
    else if (tarefa == QLatin1String("ValidaUsuario"))
        RemoveSeConcluida(contexto, tarefa, ValidaUsuario(contexto));
    else if (tarefa == QLatin1String("BuscaRetornos") || tarefa == QLatin1String("BuscaRetornosNotas"))
        RemoveSeConcluida(contexto, tarefa, executores.Executa(EtapaTarefa::BuscaRetornos, contexto, tarefa));
    else
        contexto.estado.RemoveCabeca(tarefa);
}

} // namespace orvik
