#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace orvik::testes {

// A running orvik-devserver on loopback ports chosen by the system, stopped in the destructor. The default
// data set is small so that each test starts quickly; returns move only on command.
class ServidorTeste final {
public:
    explicit ServidorTeste(const QStringList& argumentos = {});
    ~ServidorTeste();
    Q_DISABLE_COPY_MOVE(ServidorTeste)

    int Porta() const { return porta_; }
    int PortaControle() const { return portaControle_; }
    QString Base() const;                      // "http://127.0.0.1:porta"
    QString Metodo(const QString& nome) const; // an order-server method's full address
    // A request to the control endpoint ("/controle/..."); the answer's JSON object.
    QJsonObject Controle(const QByteArray& verbo, const QString& caminho,
                         const QJsonObject& corpo = {}) const;

    static QStringList ArgumentosPadrao();

private:
    QProcess processo_;
    int porta_ = 0;
    int portaControle_ = 0;
};

} // namespace orvik::testes
