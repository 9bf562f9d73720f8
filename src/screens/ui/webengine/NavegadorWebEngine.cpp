#include "screens/ui/webengine/NavegadorWebEngine.h"

#include "screens/ui/webengine/ServidorEsquemaLocal.h"

#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace orvik {

namespace {

class NavegadorWebEngine final : public NavegadorProduto {
public:
    NavegadorWebEngine(QWidget* pai, const ConfiguracaoNavegador& configuracao)
        : vista_(new QWebEngineView(pai)) {
        auto* perfil = new QWebEngineProfile(vista_); // off the record
        QObject::connect(perfil, &QWebEngineProfile::downloadRequested, perfil,
                         [](QWebEngineDownloadRequest* download) { download->cancel(); });
        if (configuracao.ServeLocal)
            perfil->installUrlSchemeHandler(QByteArrayLiteral("local"),
                                            new ServidorEsquemaLocal(configuracao.ServeLocal, perfil));
        auto* pagina = new QWebEnginePage(perfil, vista_);
        // The page must go before its profile: the profile becomes the page's child.
        perfil->setParent(pagina);
        vista_->setPage(pagina);
    }

    QWidget* Widget() const override { return vista_; }
    void Navega(const QUrl& endereco) override {
        if (vista_)
            vista_->load(endereco);
    }
    QUrl Endereco() const override { return vista_ ? vista_->url() : QUrl(); }

private:
    QPointer<QWebEngineView> vista_;
};

} // namespace

std::unique_ptr<NavegadorProduto> CriaNavegadorWebEngine(QWidget* pai,
                                                         const ConfiguracaoNavegador& configuracao) {
    return std::make_unique<NavegadorWebEngine>(pai, configuracao);
}

} // namespace orvik
