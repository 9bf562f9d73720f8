/*
 * Checks how a web engine view behaves under the program's rules: rewritten addresses, pop-ups,
 * downloads, logins, focus, closing and refused certificates. A test starts a local server where
 * it needs one, fills ConfiguracaoNavegador where it needs callbacks, builds NavegadorReal and
 * then loads a page. The browser answers later and through the event loop, so such results are
 * awaited with Espera or EsperaJs.
 */
#include "screens/ComportamentoNavegador.h"
#include "screens/ui/webengine/NavegadorReal.h"

#include <QApplication>
#include <QAuthenticator>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <httplib.h>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

std::string Texto(const QUrl& endereco) {
    return endereco.toString().toStdString();
}

std::string Corpo(NavegadorReal& navegador) {
    return navegador.Js(QStringLiteral("document.body.innerText")).toString().toStdString();
}

TEST(ComportamentoNavegadorReal, HostHomeVaiParaOEnderecoDoCatalogo) {
    const ServidorLoopback servidor({{"/catalogo/produtos.html", ServidorLoopback::Html("catalogo")}});
    ConfiguracaoNavegador configuracao;
    const QString link = servidor.Base() + QStringLiteral("/catalogo/");
    // link is copied into the callback. The host home with path /produtos.html becomes the
    // server's base plus /catalogo/produtos.html, the one page it serves.
    configuracao.Redireciona = [link](const QUrl& endereco) { return EnderecoHomeReescrito(endereco, link); };
    NavegadorReal navegador(configuracao);
    ASSERT_TRUE(navegador.Carrega(QUrl(QStringLiteral("http://home/produtos.html"))));
    EXPECT_EQ(Texto(navegador.Vista().url()), Texto(QUrl(link + QStringLiteral("produtos.html"))));
    EXPECT_EQ(Corpo(navegador), "catalogo");
}

TEST(ComportamentoNavegadorReal, PopUpAbreNaMesmaVista) {
    const ServidorLoopback servidor(
        {{"/inicio.html", ServidorLoopback::Html("<a id='a' href='/popup.html' target='_blank'>x</a>")},
         {"/popup.html", ServidorLoopback::Html("popup")}});
    NavegadorReal navegador;
    ASSERT_TRUE(navegador.Carrega(QUrl(servidor.Base() + QStringLiteral("/inicio.html"))));
    // Kept to show that the pop-up was loaded into this page and not into a new one.
    QWebEnginePage* pagina = navegador.Vista().page();
    navegador.Js(QStringLiteral("window.open('/popup.html', 'janela', 'width=200,height=200')"));
    ASSERT_TRUE(
        navegador.Espera([&] { return navegador.Vista().url().path() == QLatin1String("/popup.html"); }));
    EXPECT_EQ(navegador.Vista().page(), pagina);
    EXPECT_TRUE(navegador.EsperaJs(QStringLiteral("document.body.innerText == 'popup'")));
    // allWidgets also holds widgets that are not shown, so a second view opened in the background
    // would raise the count.
    const QWidgetList widgets = QApplication::allWidgets();
    EXPECT_EQ(std::count_if(widgets.begin(), widgets.end(),
                            [](QWidget* w) { return qobject_cast<QWebEngineView*>(w) != nullptr; }),
              1);

    // A link to a new window does the same.
    ASSERT_TRUE(navegador.Carrega(QUrl(servidor.Base() + QStringLiteral("/inicio.html"))));
    navegador.Js(QStringLiteral("document.getElementById('a').click()"));
    ASSERT_TRUE(
        navegador.Espera([&] { return navegador.Vista().url().path() == QLatin1String("/popup.html"); }));
}

TEST(ComportamentoNavegadorReal, DownloadVaiParaOArquivoEscolhido) {
    ServidorLoopback::Resposta arquivo;
    arquivo.Tipo = "text/csv";
    arquivo.Corpo = "codigo;quantidade\n7891;2\n";
    // attachment makes the browser save the answer instead of showing it, and the file name in it
    // is what DestinoDownload receives.
    arquivo.Cabecalhos = {{"Content-Disposition", "attachment; filename=\"tabela.csv\""}};
    const ServidorLoopback servidor({{"/tabela.csv", arquivo}});
    const QTemporaryDir destino;
    QString sugerido;
    ConfiguracaoNavegador configuracao;
    configuracao.DestinoDownload = [&](const QString& nome) {
        sugerido = nome;
        return destino.filePath(QStringLiteral("salvo.csv"));
    };
    NavegadorReal navegador(configuracao);
    // Navega, not Carrega: the address ends in a download, so there is no finished page to expect.
    navegador.Navega(QUrl(servidor.Base() + QStringLiteral("/tabela.csv")));
    ASSERT_TRUE(navegador.Espera([&] {
        // Opened anew at each look; a file half written differs from the body, so the wait ends
        // when it is complete.
        QFile salvo(destino.filePath(QStringLiteral("salvo.csv")));
        return salvo.open(QIODevice::ReadOnly) && salvo.readAll() == arquivo.Corpo;
    }));
    EXPECT_EQ(sugerido.toStdString(), "tabela.csv");
}

TEST(ComportamentoNavegadorReal, AutenticacaoNaoERespondida) {
    ServidorLoopback::Resposta protegido = ServidorLoopback::Html("negado");
    protegido.Status = 401;
    protegido.Cabecalhos = {{"WWW-Authenticate", "Basic realm=\"catalogo\""}};
    const ServidorLoopback servidor({{"/protegido.html", protegido}});
    NavegadorReal navegador;
    int pedidos = 0;
    QObject::connect(navegador.Vista().page(), &QWebEnginePage::authenticationRequired,
                     navegador.Vista().page(), [&pedidos](const QUrl&, QAuthenticator*) { ++pedidos; });
    // The result is not looked at: what matters is that a login is asked for once and that none is
    // sent.
    navegador.Carrega(QUrl(servidor.Base() + QStringLiteral("/protegido.html")));
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(servidor.Autorizacoes().join(u' ').toStdString(), "");
}

TEST(ComportamentoNavegadorReal, FocoNaVistaAvisa) {
    int avisos = 0;
    NavegadorReal navegador;
    navegador.Navegador().AoGanharFoco = [&avisos] { ++avisos; };
    auto* campo = new QLineEdit(&navegador.Janela());
    navegador.Janela().layout()->addWidget(campo);
    navegador.Janela().activateWindow();
    ASSERT_TRUE(navegador.Carrega(QUrl(QStringLiteral("data:text/html,<input id=c>"))));
    // The view must be without focus first, or giving it focus would be no change to report.
    campo->setFocus();
    ASSERT_TRUE(navegador.Espera([&] { return campo->hasFocus(); }));
    // Drops notices that came while the page was loading.
    avisos = 0;
    navegador.Vista().setFocus();
    ASSERT_TRUE(navegador.Espera([&] { return avisos > 0; }));
    // Moving inside the view is not entering it again.
    navegador.Js(QStringLiteral("document.getElementById('c').focus()"));
    // Leaving and coming back is a second entry: 1 from before plus 1, while the move to the input
    // adds nothing.
    campo->setFocus();
    navegador.Vista().setFocus();
    EXPECT_TRUE(navegador.Espera([&] { return avisos == 2; }));
}

TEST(ComportamentoNavegadorReal, FechamentoEmProcessoUnicoCarregaPaginaEmBranco) {
    const ServidorLoopback servidor({{"/pagina.html", ServidorLoopback::Html("pagina")}});
    const QUrl pagina(servidor.Base() + QStringLiteral("/pagina.html"));
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    {
        NavegadorReal navegador;
        ASSERT_TRUE(navegador.Carrega(pagina));
        // Without single-process the page has to stay; 300 ms gives an unwanted navigation time to
        // show.
        navegador.Navegador().PreparaFechamento();
        QTest::qWait(300);
        EXPECT_EQ(Texto(navegador.Vista().url()), Texto(pagina));
    }
    // Only the program's reading of the kit's mode changes; the kit itself started long ago.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --single-process");
    NavegadorReal navegador;
    // Put back as soon as the view is built. The mode therefore has to be read during
    // construction, and PreparaFechamento below works from what was read then.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    ASSERT_TRUE(navegador.Carrega(pagina));
    navegador.Navegador().PreparaFechamento();
    EXPECT_TRUE(
        navegador.Espera([&] { return navegador.Vista().url() == QUrl(QStringLiteral("about:blank")); }));
}

// A server whose certificate names itself and nobody vouches for.
class ServidorCertificadoProprio {
public:
    // Creates a key and a certificate with openssl, then serves them on a free port. If openssl
    // fails it returns with servidor_ empty, and Pronto() tells the test.
    ServidorCertificadoProprio() {
        const QString certificado = pasta_.filePath(QStringLiteral("c.pem"));
        const QString chave = pasta_.filePath(QStringLiteral("k.pem"));
        // -x509 signs the certificate with its own key, and -nodes leaves that key without a
        // passphrase, so the server can load it unattended.
        if (QProcess::execute(QStringLiteral("openssl"),
                              {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                               QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                               QStringLiteral("2"), QStringLiteral("-subj"),
                               QStringLiteral("/CN=catalogo.brenal.teste/O=Brenal Distribuidora"),
                               QStringLiteral("-keyout"), chave, QStringLiteral("-out"), certificado}) != 0)
            return;
        servidor_ = std::make_unique<httplib::SSLServer>(certificado.toLocal8Bit().constData(),
                                                         chave.toLocal8Bit().constData());
        // Reached after the TLS handshake, so atendidos_ stays 0 when the client turns the
        // certificate down.
        servidor_->Get("/", [this](const httplib::Request&, httplib::Response& resposta) {
            ++atendidos_;
            resposta.set_content("protegido", "text/plain");
        });
        // Binding comes before the thread starts: porta_ is then already set for Endereco() and is
        // not written while both threads run.
        porta_ = servidor_->bind_to_any_port("127.0.0.1");
        linha_ = std::thread([this] { servidor_->listen_after_bind(); });
        // After this loop a client can connect, and stop() finds a server that is listening.
        while (!servidor_->is_running())
            std::this_thread::yield();
    }
    // stop() makes listen_after_bind return, and then join() can end; a thread still joinable when
    // destroyed would terminate the program.
    ~ServidorCertificadoProprio() {
        if (servidor_) {
            servidor_->stop();
            linha_.join();
        }
    }
    // The handler and the thread hold this, so the object must stay where it is.
    Q_DISABLE_COPY_MOVE(ServidorCertificadoProprio)
    bool Pronto() const { return servidor_ && porta_ > 0; }
    QUrl Endereco() const { return QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(porta_)); }
    int Atendidos() const { return atendidos_; }

private:
    QTemporaryDir pasta_;
    std::unique_ptr<httplib::SSLServer> servidor_;
    std::thread linha_;
    int porta_ = 0;
    // Raised on the server's threads and read by the test, hence atomic.
    std::atomic<int> atendidos_ = 0;
};

TEST(ComportamentoNavegadorReal, CertificadoRecusadoNomeiaAJanelaENaoSegue) {
    const ServidorCertificadoProprio servidor;
    ASSERT_TRUE(servidor.Pronto());
    QStringList nomes;
    ConfiguracaoNavegador configuracao;
    configuracao.AoErroCertificado = [&nomes](const NomesCertificado& certificado) {
        nomes << certificado.NomeComum << certificado.Organizacao;
    };
    NavegadorReal navegador(configuracao);
    EXPECT_FALSE(navegador.Carrega(servidor.Endereco()));
    EXPECT_EQ(nomes.join(u'|').toStdString(), "catalogo.brenal.teste|Brenal Distribuidora");
    EXPECT_EQ(servidor.Atendidos(), 0);
}

} // namespace
} // namespace orvik::testes
