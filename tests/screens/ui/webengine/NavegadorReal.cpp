/*
 * Serves fixed HTTP answers from a thread of its own and drives a browser view from the test's
 * thread. Local addresses come back through a callback that records each one and answers from the
 * temporary folder, so a test can compare what the page saw with what was asked for. Loading waits
 * on a signal; scripts and conditions are polled while Qt events are handled, because the engine
 * delivers its results asynchronously.
 */
#include "screens/ui/webengine/NavegadorReal.h"

#include "screens/RespostaLocal.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWidget>

#include <httplib.h>

namespace orvik::testes {

ServidorLoopback::ServidorLoopback(std::map<std::string, Resposta> respostas)
    : servidor_(std::make_unique<httplib::Server>()) {
    // Answers before any routing of the library, so the map alone decides: a path absent from it
    // gets 404 and no body.
    servidor_->set_pre_routing_handler([this, respostas = std::move(respostas)](
                                           const httplib::Request& pedido, httplib::Response& resposta) {
        {
            // Requests run on the server's threads while the test may be reading the list; the map
            // needs no lock, as nothing changes it.
            const std::lock_guard trava(trava_);
            if (pedido.has_header("Authorization"))
                autorizacoes_ << QString::fromStdString(pedido.get_header_value("Authorization"));
        }
        const auto achada = respostas.find(pedido.path);
        if (achada == respostas.end()) {
            resposta.status = 404;
            return httplib::Server::HandlerResponse::Handled;
        }
        resposta.status = achada->second.Status;
        for (const auto& [nome, valor] : achada->second.Cabecalhos)
            resposta.set_header(nome, valor);
        resposta.set_content(achada->second.Corpo.toStdString(), achada->second.Tipo.toStdString());
        return httplib::Server::HandlerResponse::Handled;
    });
    porta_ = servidor_->bind_to_any_port("127.0.0.1");
    linha_ = std::thread([this] { servidor_->listen_after_bind(); });
    // Without this wait a short-lived object could call stop() before the server runs, and join()
    // might then never return.
    while (!servidor_->is_running())
        std::this_thread::yield();
}

ServidorLoopback::~ServidorLoopback() {
    servidor_->stop();
    linha_.join();
}

QString ServidorLoopback::Base() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(porta_);
}

QStringList ServidorLoopback::Autorizacoes() const {
    const std::lock_guard trava(trava_);
    return autorizacoes_;
}

NavegadorReal::NavegadorReal(ConfiguracaoNavegador configuracao) : janela_(std::make_unique<QWidget>()) {
    // Replaces any ServeLocal the caller gave. It keeps a pointer to this object, which therefore
    // must not be copied or moved.
    configuracao.ServeLocal = [this](const QString& endereco) {
        pedidos_ << endereco;
        OpcoesEsquemaLocal opcoes;
        opcoes.RaizUnidadeC = pasta_.path();
        opcoes.TipoRegistrado = TipoRegistradoSistema;
        return RespondeEnderecoLocal(endereco, opcoes);
    };
    navegador_ = CriaNavegadorProduto(janela_.get(), std::move(configuracao));
    auto* layout = new QVBoxLayout(janela_.get());
    layout->addWidget(navegador_->Widget());
    janela_->resize(640, 480);
    janela_->show();
}

NavegadorReal::~NavegadorReal() {
    // The browser goes before the window holding its widget. The folder and the list used by its
    // callback are declared earlier, so they outlive both.
    navegador_.reset();
    janela_.reset();
}

void NavegadorReal::EscreveLocal(const QString& nome, const QByteArray& conteudo) const {
    QFile arquivo(pasta_.filePath(nome));
    if (arquivo.open(QIODevice::WriteOnly))
        arquivo.write(conteudo);
}

QWebEngineView& NavegadorReal::Vista() const {
    return *qobject_cast<QWebEngineView*>(navegador_->Widget());
}

bool NavegadorReal::Carrega(const QUrl& endereco) {
    QSignalSpy fim(&Vista(), &QWebEngineView::loadFinished);
    navegador_->Navega(endereco);
    // A failed load also emits the signal, with false as its argument, so both the arrival and the
    // value count.
    return fim.wait(30000) && fim.constLast().value(0).toBool();
}

QVariant NavegadorReal::Js(const QString& script) {
    QVariant valor;
    bool pronto = false;
    Vista().page()->runJavaScript(script, [&](const QVariant& resultado) {
        valor = resultado;
        pronto = true;
    });
    // The flag, not the value, marks the end: a script giving undefined also leaves an invalid
    // QVariant.
    Espera([&] { return pronto; });
    return valor;
}

bool NavegadorReal::EsperaJs(const QString& condicao) {
    // Each poll runs the script anew, so it should change nothing in the page.
    return Espera([&] { return Js(condicao).toBool(); });
}

bool NavegadorReal::Espera(const std::function<bool()>& condicao, int ms) {
    const QDeadlineTimer prazo(ms);
    // Tested before the deadline, so even with ms at 0 the condition gets one try.
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        // Handles events while it waits; a plain sleep would hold back the very callbacks being
        // awaited.
        QTest::qWait(20);
    }
    return true;
}

} // namespace orvik::testes
