/*
 * Checks how PassosTela carries calls from a worker thread to the thread of the screens and brings
 * the answer back. The test thread plays the screens: in the first test it serves events until the
 * worker is done, in the second it serves none, so that Encerra has to release the worker.
 */
#include "sync/ui/PassosTela.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

#include <gtest/gtest.h>

namespace orvik {
namespace {

TEST(PassosTela, EachStepRunsOnTheScreensThreadWhileTheWorkerWaitsForItsAnswer) {
    QStringList chamadas;
    // Touched only by the handler, which runs inside processEvents on this thread, so it needs no
    // lock.
    bool naTela = true;
    AcoesHome acoes;
    acoes.abreAtualizacao = [&] {
        naTela = naTela && QThread::currentThread() == qApp->thread();
        chamadas.append(QStringLiteral("AbreAtualizacao"));
        return true;
    };
    acoes.defineIndicador = [&](CorIndicador cor) {
        chamadas.append(cor == CorIndicador::Vermelho ? QStringLiteral("Vermelho")
                                                      : QStringLiteral("Branco"));
    };
    acoes.defineProgresso = [&](int maximo, int posicao) {
        chamadas.append(QStringLiteral("Progresso %1 %2").arg(maximo).arg(posicao));
    };
    PassosTela passos(acoes);
    // Written by the worker and read by this thread, hence atomic.
    std::atomic_bool criada = false;
    std::atomic_bool fim = false;
    std::unique_ptr<QThread> trabalhador(QThread::create([&] {
        criada = passos.AbreAtualizacao();
        passos.DefineIndicador(CorIndicador::Vermelho);
        // No handler is set for this step, so it must be passed over and the worker must go on to
        // set fim.
        passos.MensagemStatus(QStringLiteral("sem tratador: nada acontece"));
        fim = true;
    }));
    trabalhador->start();
    // The worker blocks until its step has been served here. A plain wait in place of this loop
    // would leave both threads waiting for each other.
    while (!fim)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    trabalhador->wait();
    EXPECT_TRUE(naTela);
    EXPECT_TRUE(criada);
    // A red indicator also resets the home progress bar.
    EXPECT_EQ(chamadas, QStringList({QStringLiteral("AbreAtualizacao"), QStringLiteral("Vermelho"),
                                     QStringLiteral("Progresso 100 0")}));
}

TEST(PassosTela, EndingReleasesAWorkerThatWaitsForAStep) {
    bool rodou = false;
    AcoesHome acoes;
    acoes.abreAtualizacao = [&] {
        rodou = true;
        return true;
    };
    PassosTela passos(acoes);
    // Starts as true, and the handler would also answer true, so false can come only from the
    // released call.
    std::atomic_bool resposta = true;
    std::unique_ptr<QThread> trabalhador(QThread::create([&] { resposta = passos.AbreAtualizacao(); }));
    trabalhador->start();
    // The screens' thread does not serve events, as when it waits for the worker to end.
    QThread::msleep(100);
    passos.Encerra();
    // This wait serves no events, so the step cannot run meanwhile and the worker ends only
    // because of Encerra.
    EXPECT_TRUE(trabalhador->wait(5000));
    EXPECT_FALSE(resposta);
    // Gives a step left in the event queue its chance to run; without this the check of rodou
    // would prove little.
    QCoreApplication::processEvents();
    EXPECT_FALSE(rodou); // the abandoned step does not run later
}

} // namespace
} // namespace orvik
