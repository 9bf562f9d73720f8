#pragma once

#include "screens/ui/ModuloNavegador.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

class QWebEngineView;
namespace httplib {
class Server;
}

namespace orvik::testes {

// A tiny HTTP server on a loopback port chosen by the system, serving fixed answers by path.
class ServidorLoopback final {
public:
    struct Resposta {
        QByteArray Tipo = QByteArrayLiteral("text/html");
        QByteArray Corpo;
        int Status = 200;
        std::vector<std::pair<std::string, std::string>> Cabecalhos;
    };
    static Resposta Html(const QByteArray& corpo) {
        Resposta resposta;
        resposta.Corpo = corpo;
        return resposta;
    }
    explicit ServidorLoopback(std::map<std::string, Resposta> respostas);
    ~ServidorLoopback();
    Q_DISABLE_COPY_MOVE(ServidorLoopback)

    QString Base() const; // "http://127.0.0.1:porta"
    // The "Authorization" headers it received, in order.
    QStringList Autorizacoes() const;

private:
    std::unique_ptr<httplib::Server> servidor_;
    std::thread linha_;
    int porta_ = 0;
    mutable std::mutex trava_;
    QStringList autorizacoes_;
};

// A real browser of the loaded module, shown off screen, whose drive "c" of the "local" scheme is a
// temporary folder; it records every address the scheme was asked for.
class NavegadorReal final {
public:
    explicit NavegadorReal(ConfiguracaoNavegador configuracao = {});
    ~NavegadorReal();
    Q_DISABLE_COPY_MOVE(NavegadorReal)

    QString PastaLocal() const { return pasta_.path(); }
    void EscreveLocal(const QString& nome, const QByteArray& conteudo) const;
    void Navega(const QUrl& endereco) { navegador_->Navega(endereco); }
    // Loads and waits for the load to end; false when it failed or did not end in time.
    bool Carrega(const QUrl& endereco);
    // Runs a script in the page and waits for its value.
    QVariant Js(const QString& script);
    // Waits until the script gives a true value; false when it did not in time.
    bool EsperaJs(const QString& condicao);
    bool Espera(const std::function<bool()>& condicao, int ms = 15000);
    QStringList PedidosLocais() const { return pedidos_; }

    QWidget& Janela() { return *janela_; }
    QWebEngineView& Vista() const;
    NavegadorProduto& Navegador() const { return *navegador_; }

private:
    QTemporaryDir pasta_;
    QStringList pedidos_;
    std::unique_ptr<QWidget> janela_;
    std::unique_ptr<NavegadorProduto> navegador_;
};

} // namespace orvik::testes
