/*
 * Walks the process's descriptors, compares the peer and local port of each with those of the
 * request, and shuts the first socket that matches on both.
 */
#include "ConexaoDerrubada.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

namespace orvik::devserver {

namespace {

int Porta(int descritor, bool remota) {
    sockaddr_in endereco{};
    socklen_t tamanho = sizeof endereco;
    const int resultado = remota ? getpeername(descritor, reinterpret_cast<sockaddr*>(&endereco), &tamanho)
                                 : getsockname(descritor, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    // A closed descriptor, a plain file or a socket of another family yields -1, which equals no
    // real port.
    if (resultado != 0 || endereco.sin_family != AF_INET)
        return -1;
    return ntohs(endereco.sin_port);
}

} // namespace

void DerrubaConexao(const httplib::Request& requisicao) {
    rlimit limite{};
    getrlimit(RLIMIT_NOFILE, &limite);
    // The cap keeps the walk short and the cast in range when the limit is huge or infinite.
    const int maximo = limite.rlim_cur > 65536 ? 65536 : static_cast<int>(limite.rlim_cur);
    for (int descritor = 0; descritor < maximo; ++descritor)
        if (Porta(descritor, true) == requisicao.remote_port &&
            Porta(descritor, false) == requisicao.local_port) {
            // Shutting does not close the descriptor, so its number stays taken until its owner
            // closes it.
            shutdown(descritor, SHUT_RDWR);
            return;
        }
}

} // namespace orvik::devserver
