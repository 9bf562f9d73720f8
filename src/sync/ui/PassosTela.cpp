/*
 * Hands each step the worker asks for to the thread that owns this object and brings the handler's
 * answer back. The step methods wrap their handler in a closure and pass it to NaTela, which
 * queues it and waits on a semaphore shared with that closure. Encerra raises a flag that NaTela
 * reads before queuing and between waits, so a worker stuck behind a blocked owner thread leaves
 * with a default answer.
 */
#include "sync/ui/PassosTela.h"

#include <QSemaphore>
#include <QThread>

#include <memory>

namespace orvik {

namespace {

// Bounds only how late a waiting worker notices Encerra, about 50 ms; a finished step wakes it at
// once through the semaphore.
constexpr int IntervaloVerificacaoMs = 50;

template <typename Resultado> struct PassoPendente {
    QSemaphore concluido;
    std::atomic_bool abandonado = false;
    Resultado resultado{};
};

// Runs a handler when it is set; the default answer otherwise.
template <typename Funcao, typename... Argumentos>
auto Chama(const Funcao& funcao, Argumentos... argumentos) {
    using Resultado = decltype(funcao(argumentos...));
    // Calling an empty std::function throws, hence the test in both branches. An unset
    // abreAtualizacao answers false, an unset telasAbertas a default TelasBloqueio.
    if constexpr (std::is_void_v<Resultado>) {
        if (funcao)
            funcao(argumentos...);
    } else {
        return funcao ? funcao(argumentos...) : Resultado{};
    }
}

} // namespace

PassosTela::PassosTela(AcoesHome acoes, QObject* pai) : QObject(pai), acoes_(std::move(acoes)) {}

void PassosTela::Encerra() {
    encerrando_ = true;
}

template <typename Resultado>
Resultado PassosTela::NaTela(std::function<Resultado()> passo, Resultado seAbandonado) {
    // Queued from the owner thread, the step would wait for the very thread blocked here, so it
    // runs directly, even after Encerra.
    if (QThread::currentThread() == thread())
        return passo();
    if (encerrando_)
        return seAbandonado;
    // The step owns copies of its arguments: if the worker stops waiting, the step may still run later.
    auto pendente = std::make_shared<PassoPendente<Resultado>>();
    QMetaObject::invokeMethod(
        this,
        [pendente, passo] {
            // A step given up before its turn is skipped; one already running finishes, but its
            // result is no longer read.
            if (!pendente->abandonado)
                pendente->resultado = passo();
            // Released only after the result is written, so the worker that acquires it reads a
            // complete value.
            pendente->concluido.release();
        },
        Qt::QueuedConnection);
    while (!pendente->concluido.tryAcquire(1, IntervaloVerificacaoMs))
        if (encerrando_) {
            pendente->abandonado = true;
            return seAbandonado;
        }
    return pendente->resultado;
}

// PassoPendente cannot hold a void result, so the step returns a dummy bool. It is dropped here,
// and the caller cannot tell whether the step ran.
void PassosTela::NaTela(std::function<void()> passo) {
    NaTela<bool>(
        [passo] {
            passo();
            return true;
        },
        false);
}

TelasBloqueio PassosTela::TelasAbertas() {
    return NaTela<TelasBloqueio>([this] { return Chama(acoes_.telasAbertas); }, TelasBloqueio{});
}

void PassosTela::AbreAtualizaEsquema() {
    NaTela([this] { Chama(acoes_.abreAtualizaEsquema); });
}

void PassosTela::AbreConfInicio() {
    NaTela([this] { Chama(acoes_.abreConfInicio); });
}

// False is the handler's own answer, or stands for an unset handler or an abandoned step.
bool PassosTela::AbreAtualizacao() {
    return NaTela<bool>([this] { return Chama(acoes_.abreAtualizacao); }, false);
}

void PassosTela::FechaConfInicio() {
    NaTela([this] { Chama(acoes_.fechaConfInicio); });
}

void PassosTela::FechaAtualizacao() {
    // The end of a refresh attempt: neither bar stays full.
    NaTela([this] {
        // This closure already runs on the owner thread, so the bars move directly, before
        // fechaAtualizacao is called.
        MoveBarras(100, 0);
        Chama(acoes_.fechaAtualizacao);
    });
}

void PassosTela::DefineIndicador(CorIndicador cor) {
    NaTela([this, cor] {
        Chama(acoes_.defineIndicador, cor);
        if (cor == CorIndicador::Vermelho)
            MoveBarras(100, 0);
    });
}

void PassosTela::DefineProgresso(int maximo, int posicao) {
    NaTela([this, maximo, posicao] { MoveBarras(maximo, posicao); });
}

// The update screen, when open, shows the same progress as the home window's bar.
void PassosTela::MoveBarras(int maximo, int posicao) {
    // Calls the handlers without changing thread, so it may be used only from inside a step.
    Chama(acoes_.defineProgresso, maximo, posicao);
    Chama(acoes_.progressoAtualizacao, maximo, posicao);
}

void PassosTela::TextoAtualizacao(const QString& texto) {
    NaTela([this, texto] { Chama(acoes_.textoAtualizacao, texto); });
}

// Moves the update screen's bar alone; DefineProgresso moves both.
void PassosTela::ProgressoAtualizacao(int maximo, int posicao) {
    NaTela([this, maximo, posicao] { Chama(acoes_.progressoAtualizacao, maximo, posicao); });
}

void PassosTela::MensagemConfiguracao(const QString& texto) {
    NaTela([this, texto] { Chama(acoes_.mensagemConfiguracao, texto); });
}

void PassosTela::MensagemStatus(const QString& texto) {
    NaTela([this, texto] { Chama(acoes_.mensagemStatus, texto); });
}

void PassosTela::Alerta(const QString& titulo, const QString& texto, const QString& dica) {
    NaTela([this, titulo, texto, dica] { Chama(acoes_.alerta, titulo, texto, dica); });
}

void PassosTela::ExibeErro(const QString& texto) {
    NaTela([this, texto] { Chama(acoes_.exibeErro, texto); });
}

void PassosTela::EncerraAplicacao() {
    NaTela([this] { Chama(acoes_.encerraAplicacao); });
}

void PassosTela::MensagemTempo(const QString& texto, int segundos) {
    NaTela([this, texto, segundos] { Chama(acoes_.mensagemTempo, texto, segundos); });
}

void PassosTela::ReiniciaAplicacao(const QString& programa) {
    NaTela([this, programa] { Chama(acoes_.reiniciaAplicacao, programa); });
}

void PassosTela::AbreTela(const QString& nome) {
    NaTela([this, nome] { Chama(acoes_.abreTela, nome); });
}

void PassosTela::ValidacaoInicial() {
    NaTela([this] { Chama(acoes_.validacaoInicial); });
}

void PassosTela::ProcessaBanners() {
    NaTela([this] { Chama(acoes_.processaBanners); });
}

void PassosTela::InvalidaListaProdutos() {
    NaTela([this] { Chama(acoes_.invalidaListaProdutos); });
}

void PassosTela::RecarregaPedidos() {
    NaTela([this] { Chama(acoes_.recarregaPedidos); });
}

} // namespace orvik
