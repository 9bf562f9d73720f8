/*
 * Keeps one running instance per user and title by means of a local socket whose name both sides
 * derive in the same way. A starting process can call PedeParaMostrar to reach a running instance,
 * and Registra to become the listening one. The listening instance receives the request in
 * AtendeConexao and passes it on as the MostrarSolicitado signal, which needs a running event
 * loop.
 */
#include "platform/InstanciaUnica.h"

#include "platform/Computador.h"

#include <QCryptographicHash>
#include <QLocalSocket>

namespace orvik {

namespace {
constexpr char PedidoMostrar[] = "SHOW\n";
// Applies to connecting and to writing separately, so one request can block the caller for about a
// second.
constexpr int EsperaSocketMs = 500;
} // namespace

// The title may hold any character and be long; the socket name must be a short plain file name.
InstanciaUnica::InstanciaUnica(const QString& tituloAplicacao, QObject* pai)
    : QObject(pai),
      nome_(QStringLiteral("orvik-") +
            QString::fromLatin1(QCryptographicHash::hash((NomeUsuario() + QLatin1Char('\n') + tituloAplicacao).toUtf8(),
                                                         QCryptographicHash::Sha256)
                                    .toHex()
                                    .left(32))) {
    // Must be set before listen, since the access rights are applied when the socket is created.
    // Only the same user can then connect.
    servidor_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&servidor_, &QLocalServer::newConnection, this, &InstanciaUnica::AtendeConexao);
}

// The result says whether somebody answered the connection, not whether the request was delivered:
// a slow write still returns true.
bool InstanciaUnica::PedeParaMostrar() {
    QLocalSocket socket;
    socket.connectToServer(nome_);
    if (!socket.waitForConnected(EsperaSocketMs))
        return false;
    socket.write(PedidoMostrar);
    // Sends the bytes now, as the caller may have no event loop running yet to do it later.
    socket.waitForBytesWritten(EsperaSocketMs);
    socket.disconnectFromServer();
    return true;
}

// Calling it again while listening just returns true. When the name is taken, the probe doubles as
// a request, so a live instance is also asked to show itself before this returns false.
bool InstanciaUnica::Registra() {
    if (servidor_.isListening())
        return true;
    if (servidor_.listen(nome_))
        return true;
    // A socket left by an instance that died; only removed when nobody answers on it.
    if (servidor_.serverError() == QAbstractSocket::AddressInUseError && !PedeParaMostrar()) {
        QLocalServer::removeServer(nome_);
        // Can still fail, for example when another process takes the name between the removal and
        // this call.
        return servidor_.listen(nome_);
    }
    return false;
}

void InstanciaUnica::Libera() { servidor_.close(); }

void InstanciaUnica::AtendeConexao() {
    // Takes every waiting connection, as several may have queued up by the time this runs.
    while (QLocalSocket* socket = servidor_.nextPendingConnection()) {
        // Each socket frees itself once its client has gone; otherwise they would pile up until
        // the server is destroyed.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().contains("SHOW"))
                emit MostrarSolicitado();
        });
    }
}

} // namespace orvik
