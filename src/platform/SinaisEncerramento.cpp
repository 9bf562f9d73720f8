/*
 * Carries a process signal into the Qt event loop: the handler writes one byte to a socket pair,
 * the notifier wakes on the other end, and EncerramentoSolicitado is emitted there. The
 * descriptors are file-wide because a signal handler gets no object, so only one instance may live
 * at a time.
 */
#include "platform/SinaisEncerramento.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace orvik {

namespace {
int canal[2] = {-1, -1};
constexpr int Sinais[] = {SIGTERM, SIGINT, SIGHUP};

void aoReceberSinal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto escrito = ::write(canal[0], &byte, 1); // async-signal-safe
}
} // namespace

SinaisEncerramento::SinaisEncerramento(QObject* pai) : QObject(pai) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, canal) != 0)
        return;
    notificador_ = new QSocketNotifier(canal[1], QSocketNotifier::Read, this);
    connect(notificador_, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const auto lido = ::read(canal[1], &byte, 1);
        emit EncerramentoSolicitado();
    });
    struct sigaction acao {};
    acao.sa_handler = aoReceberSinal;
    sigemptyset(&acao.sa_mask);
    // Interrupted system calls resume instead of failing with EINTR.
    acao.sa_flags = SA_RESTART;
    for (const int sinal : Sinais)
        ::sigaction(sinal, &acao, nullptr);
}

SinaisEncerramento::~SinaisEncerramento() {
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    // The default actions come back before the sockets close, so a late signal cannot write to a
    // closed descriptor.
    for (const int sinal : Sinais)
        ::sigaction(sinal, &padrao, nullptr);
    ::close(canal[0]);
    ::close(canal[1]);
    canal[0] = canal[1] = -1;
}

} // namespace orvik
