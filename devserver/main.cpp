// orvik-devserver: the substitute order server and central directory service with demo data.
#include "GeradorDados.h"
#include "OpcoesServidor.h"
#include "Servidor.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <csignal>
#include <cstdio>

#include <pthread.h>

using namespace orvik::devserver;

namespace {

// The summary goes to stderr, which leaves stdout to the two port lines that main prints.
void ResumeDados(const DadosDemo& dados, qint64 milissegundos) {
    qsizetype linhas = 0;
    for (const auto& [nome, tabela] : dados.tabelas) {
        std::fprintf(stderr, "  %-32s %9zu linhas\n", qPrintable(nome), tabela.Linhas().size());
        linhas += static_cast<qsizetype>(tabela.Linhas().size());
    }
    std::fprintf(stderr, "dados gerados: %lld linhas em %lld ms\n", static_cast<long long>(linhas),
                 static_cast<long long>(milissegundos));
}

} // namespace

int main(int argc, char** argv) {
    // Stop signals are taken by the main thread only, after the server's threads are running.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    // New threads inherit the signal mask of the thread that creates them, so the block comes
    // before QCoreApplication and Servidor. Set later, a thread already running could receive
    // SIGINT or SIGTERM and the default action would end the process without Para().
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);

    QCoreApplication aplicacao(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvik-devserver"));
    QString erro;
    const auto opcoes = LeOpcoes(QCoreApplication::arguments(), erro);
    if (!opcoes) {
        std::fprintf(stderr, "orvik-devserver: %s\n", qPrintable(erro));
        return 2;
    }

    QElapsedTimer relogio;
    relogio.start();
    const DadosDemo dados = GeraDadosDemo(opcoes->dados);
    ResumeDados(dados, relogio.elapsed());
    if (opcoes->soGerar)
        return 0;

    Servidor servidor(*opcoes, dados);
    if (!servidor.Inicia(erro)) {
        std::fprintf(stderr, "orvik-devserver: %s\n", qPrintable(erro));
        return 1;
    }
    std::printf("porta=%d\ncontrole=%d\n", servidor.Porta(), servidor.PortaControle());
    // stdout is fully buffered when it is a pipe; without the flush a program reading the ports
    // would get nothing while sigwait holds this one.
    std::fflush(stdout);

    int sinal = 0;
    // A signal that arrived during the data generation is still pending and is taken here at once.
    sigwait(&sinais, &sinal);
    servidor.Para();
    return 0;
}
