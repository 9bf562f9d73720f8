#include "screens/ui/webengine/NavegadorWebEngine.h"

#include "screens/ui/webengine/ServidorEsquemaLocal.h"

#include <QApplication>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <cmath>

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
        // Catalogue.
        foco_ = QObject::connect(qApp, &QApplication::focusChanged, vista_, [this](QWidget*, QWidget* agora) {
            if (agora && AoGanharFoco && (agora == vista_ || vista_->isAncestorOf(agora)))
                AoGanharFoco();
        });
    }
    ~NavegadorWebEngine() override { QObject::disconnect(foco_); }

    QWidget* Widget() const override { return vista_; }
    void Navega(const QUrl& endereco) override {
        if (vista_)
            vista_->load(endereco);
    }
    QUrl Endereco() const override { return vista_ ? vista_->url() : QUrl(); }

    // Catalogue.
    void PedeFonteHtml(std::function<void(const QString& fonte)> resposta) override {
        if (vista_)
            vista_->page()->toHtml(std::move(resposta));
    }
    double NivelZoom() const override {
        return vista_ ? std::log(vista_->zoomFactor()) / std::log(kPassoZoom) : 0;
    }
    void DefineNivelZoom(double nivel) override {
        if (vista_)
            vista_->setZoomFactor(std::clamp(std::pow(kPassoZoom, nivel), 0.25, 5.0));
    }

private:
    static constexpr double kPassoZoom = 1.2;
    QPointer<QWebEngineView> vista_;
    QMetaObject::Connection foco_;
};

} // namespace

std::unique_ptr<NavegadorProduto> CriaNavegadorWebEngine(QWidget* pai,
                                                         const ConfiguracaoNavegador& configuracao) {
    return std::make_unique<NavegadorWebEngine>(pai, configuracao);
}

} // namespace orvik
