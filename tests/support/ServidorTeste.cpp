/*
 * Starts the development server as a child process, learns its two ports from its output and
 * builds addresses from them. The constructor returns only when both ports are known and throws
 * otherwise, so a finished object can be used at once. Order-server addresses use the first port,
 * while control requests go to the second.
 */
#include "support/ServidorTeste.h"

#include "support/ClienteHttpTeste.h"

#include <QDeadlineTimer>

#include <stdexcept>

namespace orvik::testes {

QStringList ServidorTeste::ArgumentosPadrao() {
    return {QStringLiteral("--porta"),          QStringLiteral("0"),
            QStringLiteral("--produtos"),       QStringLiteral("300"),
            QStringLiteral("--clientes"),       QStringLiteral("30"),
            QStringLiteral("--passo-retornos"), QStringLiteral("0")};
}

ServidorTeste::ServidorTeste(const QStringList& argumentos) {
#ifndef ORVIK_DEVSERVER
    throw std::runtime_error("orvik-devserver não foi construído");
#else
    // Standard error stays apart, so it cannot mix with the port lines and can be quoted in the
    // exception below.
    processo_.setProcessChannelMode(QProcess::SeparateChannels);
    processo_.start(QString::fromUtf8(ORVIK_DEVSERVER), ArgumentosPadrao() + argumentos);
    if (!processo_.waitForStarted(10000))
        throw std::runtime_error("orvik-devserver não iniciou");
    // The server prints "porta=N" and "controle=N" once both are listening.
    const QDeadlineTimer prazo(30000);
    QByteArray saida;
    // The two lines may come in either order and among others, which are ignored. A port that is
    // not a number turns into 0 and counts as not yet given.
    while ((porta_ == 0 || portaControle_ == 0) && !prazo.hasExpired()) {
        // Buffered lines are checked first, because waitForReadyRead reports only new data and
        // would block on lines that have already arrived.
        if (!processo_.canReadLine() && !processo_.waitForReadyRead(static_cast<int>(prazo.remainingTime())))
            break;
        while (processo_.canReadLine()) {
            const QByteArray linha = processo_.readLine().trimmed();
            if (linha.startsWith("porta="))
                porta_ = linha.mid(6).toInt();
            else if (linha.startsWith("controle="))
                portaControle_ = linha.mid(9).toInt();
        }
    }
    // Throwing here skips this class's destructor, but the QProcess member is still destroyed and
    // kills the child.
    if (porta_ == 0 || portaControle_ == 0)
        throw std::runtime_error("orvik-devserver não informou as portas: " +
                                 processo_.readAllStandardError().toStdString());
#endif
}

ServidorTeste::~ServidorTeste() {
    if (processo_.state() == QProcess::NotRunning)
        return;
    // The server gets 10 seconds to end by itself before it is killed.
    processo_.terminate();
    if (!processo_.waitForFinished(10000)) {
        processo_.kill();
        processo_.waitForFinished(5000);
    }
}

QString ServidorTeste::Base() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(porta_);
}

QString ServidorTeste::Metodo(const QString& nome) const {
    return Base() + QStringLiteral("/datasnap/rest/TSMExemplo/") + nome;
}

QJsonObject ServidorTeste::Controle(const QByteArray& verbo, const QString& caminho,
                                    const QJsonObject& corpo) const {
    // An empty object sends no body at all, not "{}".
    const RespostaHttp resposta =
        Requisita(verbo, QStringLiteral("http://127.0.0.1:%1%2").arg(portaControle_).arg(caminho),
                  corpo.isEmpty() ? QByteArray() : QJsonDocument(corpo).toJson(QJsonDocument::Compact));
    return resposta.Objeto();
}

} // namespace orvik::testes
