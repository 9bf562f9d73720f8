#include "screens/ui/webengine/NavegadorReal.h"

#include <QWebEngineView>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

constexpr char Segredo[] = "SEGREDO-123";

// A 1x1 PNG: a picture loads only when the scheme lets the page have it.
const QByteArray Imagem = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=");

// Every way a page has to read a local address: fetch, XHR, a picture and a frame. Each ends in
// window.leituras with the text read, "erro", or what the frame showed.
const QString TentaLer = QStringLiteral(R"(
window.leituras = {};
fetch('local://c/segredo.txt').then(r => r.text()).then(t => leituras.fetch = t, () => leituras.fetch = 'erro');
const x = new XMLHttpRequest();
x.onload = () => leituras.xhr = x.responseText;
x.onerror = () => leituras.xhr = 'erro';
try { x.open('GET', 'local://c/segredo.txt'); x.send(); } catch (e) { leituras.xhr = 'erro'; }
const img = document.createElement('img');
img.onload = () => leituras.imagem = 'carregou';
img.onerror = () => leituras.imagem = 'erro';
img.src = 'local://c/imagem.png';
document.body.appendChild(img);
const quadro = document.createElement('iframe');
quadro.onload = () => {
  try { leituras.quadro = quadro.contentDocument ? quadro.contentDocument.body.innerText : 'sem acesso'; }
  catch (e) { leituras.quadro = 'sem acesso'; }
};
// A frame refused by the browser may never tell it loaded.
setTimeout(() => { if (leituras.quadro === undefined) leituras.quadro = 'nada'; }, 2000);
quadro.src = 'local://c/segredo.txt';
document.body.appendChild(quadro);
)");
const QString LeiturasProntas = QStringLiteral(
    "window.leituras && ['fetch','xhr','imagem','quadro'].every(k => leituras[k] !== undefined)");

class EsquemaLocalNavegador : public testing::Test {
protected:
    void SetUp() override {
        navegador.EscreveLocal(QStringLiteral("segredo.txt"), Segredo);
        navegador.EscreveLocal(QStringLiteral("imagem.png"), Imagem);
        navegador.EscreveLocal(QStringLiteral("pagina.html"), "<html><body>local</body></html>");
    }
    std::string Leitura(const char* nome) {
        return navegador.Js(QStringLiteral("window.leituras.") + QLatin1String(nome))
            .toString()
            .toStdString();
    }
    // What the scheme was asked for, as text to compare.
    std::string PedidosDoSegredo() const {
        return (navegador.PedidosLocais().filter(QStringLiteral("segredo")) +
                navegador.PedidosLocais().filter(QStringLiteral("imagem")))
            .join(u' ')
            .toStdString();
    }

    ServidorLoopback servidor{{{"/ataque.html", ServidorLoopback::Html("<html><body>rede</body></html>")},
                               {"/depois.html", ServidorLoopback::Html("<html><body>depois</body></html>")}}};
    NavegadorReal navegador;
};

TEST_F(EsquemaLocalNavegador, UmaPaginaDaRedeNaoLeNemAbreUmEnderecoLocal) {
    ASSERT_TRUE(navegador.Carrega(QUrl(servidor.Base() + QStringLiteral("/ataque.html"))));
    navegador.Js(TentaLer);
    ASSERT_TRUE(navegador.EsperaJs(LeiturasProntas));
    // This kit has no fetch for custom schemes at all; the others are refused for being local.
    EXPECT_EQ(Leitura("fetch"), "erro");
    EXPECT_EQ(Leitura("xhr"), "erro");
    EXPECT_EQ(Leitura("imagem"), "erro");
    EXPECT_NE(Leitura("quadro"), Segredo);
    EXPECT_EQ(PedidosDoSegredo(), "");

    // Sent to the local address, the page stays; it then goes on as it was told after the attempt.
    navegador.Js(QStringLiteral("location.href = 'local://c/segredo.txt';"
                                "setTimeout(() => location.href = '/depois.html', 500);"));
    ASSERT_TRUE(navegador.Espera([&] {
        return navegador.Vista().url().path() == QLatin1String("/depois.html") ||
               navegador.Vista().url().scheme() == QLatin1String("local");
    }));
    EXPECT_EQ(navegador.Vista().url().toString().toStdString(),
              QString(servidor.Base() + QStringLiteral("/depois.html")).toStdString());
    EXPECT_EQ(PedidosDoSegredo(), "");
}

TEST_F(EsquemaLocalNavegador, UmaPaginaLocalLeEnderecosLocais) {
    ASSERT_TRUE(navegador.Carrega(QUrl(QStringLiteral("local://c/pagina.html"))));
    navegador.Js(TentaLer);
    ASSERT_TRUE(navegador.EsperaJs(LeiturasProntas));
    EXPECT_EQ(Leitura("xhr"), Segredo);
    EXPECT_EQ(Leitura("imagem"), "carregou");
    EXPECT_EQ(Leitura("quadro"), Segredo);
}

} // namespace
} // namespace orvik::testes
