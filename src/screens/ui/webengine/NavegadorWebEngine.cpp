/*
 * Puts a web view, its page and an in-memory profile behind the NavegadorProduto interface. The
 * constructor does nearly all the work: it turns the callbacks of the configuration into profile
 * and page handlers, so requests, downloads, pop-ups, logins and certificate errors are decided
 * there. The remaining methods mostly forward to the view. The view can be destroyed by its Qt
 * parent before this object, so they check it first and then do nothing or return a neutral value.
 */
#include "screens/ui/webengine/NavegadorWebEngine.h"

#include "screens/ui/webengine/ServidorEsquemaLocal.h"

#include <QApplication>
#include <QAuthenticator>
#include <QFileInfo>
#include <QPointer>
#include <QSslCertificate>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <algorithm>
#include <cmath>

namespace orvik {

namespace {

// Asks the callback about the requests of the profile it is installed on; an empty address in
// return means the request goes on unchanged.
class Redirecionador final : public QWebEngineUrlRequestInterceptor {
public:
    Redirecionador(std::function<QUrl(const QUrl&)> redireciona, QObject* pai)
        : QWebEngineUrlRequestInterceptor(pai), redireciona_(std::move(redireciona)) {}
    void interceptRequest(QWebEngineUrlRequestInfo& pedido) override {
        const QUrl destino = redireciona_(pedido.requestUrl());
        if (!destino.isEmpty())
            pedido.redirect(destino);
    }

private:
    std::function<QUrl(const QUrl&)> redireciona_;
};

// Settles a download by asking the callback for a full path. Without a callback, or when it
// returns an empty path, the download is cancelled.
void Baixa(QWebEngineDownloadRequest* download, const std::function<QString(const QString&)>& destino) {
    const QString arquivo = destino ? destino(download->suggestedFileName()) : QString();
    if (arquivo.isEmpty()) {
        download->cancel();
        return;
    }
    // The request takes folder and name separately, and both must be set before accept(), after
    // which they can no longer change. A path such as "/tmp/a/b.pdf" gives "/tmp/a" and "b.pdf".
    const QFileInfo info(arquivo);
    download->setDownloadDirectory(info.absolutePath());
    download->setDownloadFileName(info.fileName());
    download->accept();
}

// Takes the names from the first certificate of the chain, the server's own. value(0) yields a
// null certificate for an empty chain and an empty string for a missing field, so the result may
// hold empty names but the call does not fail.
NomesCertificado Nomes(const QWebEngineCertificateError& erro) {
    const QSslCertificate certificado = erro.certificateChain().value(0);
    const auto primeiro = [&](QSslCertificate::SubjectInfo campo) {
        return certificado.subjectInfo(campo).value(0);
    };
    return {primeiro(QSslCertificate::CommonName), primeiro(QSslCertificate::Organization),
            primeiro(QSslCertificate::OrganizationalUnitName)};
}

class NavegadorWebEngine final : public NavegadorProduto {
public:
    NavegadorWebEngine(QWidget* pai, const ConfiguracaoNavegador& configuracao)
        : vista_(new QWebEngineView(pai)), processoUnico_(configuracao.ProcessoUnico) {
        auto* perfil = new QWebEngineProfile(vista_); // off the record
        QObject::connect(perfil, &QWebEngineProfile::downloadRequested, perfil,
                         [destino = configuracao.DestinoDownload](QWebEngineDownloadRequest* download) {
                             Baixa(download, destino);
                         });
        // The scheme handler and the interceptor are children of the profile and live as long as
        // it does. A callback left empty in the configuration means that its handler is not
        // installed.
        if (configuracao.ServeLocal)
            perfil->installUrlSchemeHandler(QByteArrayLiteral("local"),
                                            new ServidorEsquemaLocal(configuracao.ServeLocal, perfil));
        if (configuracao.Redireciona)
            perfil->setUrlRequestInterceptor(new Redirecionador(configuracao.Redireciona, perfil));
        auto* pagina = new QWebEnginePage(perfil, vista_);
        // The page must go before its profile: the profile becomes the page's child.
        perfil->setParent(pagina);
        vista_->setPage(pagina);

        // A pop-up opens no window: its address loads here.
        QObject::connect(pagina, &QWebEnginePage::newWindowRequested, pagina,
                         [pagina](QWebEngineNewWindowRequest& pedido) {
                             // A request without a valid address is dropped and the current page
                             // stays.
                             if (pedido.requestedUrl().isValid())
                                 pagina->load(pedido.requestedUrl());
                         });
        // Authentication requests are not answered. The kit hands over an authenticator that already holds
        // the realm, and would answer with empty credentials (again and again): only a null one fails it.
        QObject::connect(pagina, &QWebEnginePage::authenticationRequired, pagina,
                         [](const QUrl&, QAuthenticator* autenticador) { *autenticador = QAuthenticator(); });
        QObject::connect(pagina, &QWebEnginePage::proxyAuthenticationRequired, pagina,
                         [](const QUrl&, QAuthenticator* autenticador, const QString&) {
                             *autenticador = QAuthenticator();
                         });
        QObject::connect(pagina, &QWebEnginePage::certificateError, pagina,
                         [aviso = configuracao.AoErroCertificado](const QWebEngineCertificateError& erro) {
                             // The signal hands over a const object, but copies share one state,
                             // so rejecting the copy rejects the error itself. This happens before
                             // the notice and whether or not there is one, so the load does not
                             // wait on what the callback does.
                             QWebEngineCertificateError recusado = erro;
                             recusado.rejectCertificate();
                             if (aviso)
                                 aviso(Nomes(erro));
                         });
        // The kit's focus goes to an inner widget of the view.
        foco_ = QObject::connect(qApp, &QApplication::focusChanged, vista_,
                                 [this](QWidget* antes, QWidget* agora) {
                                     // A null widget counts as outside. Focus is null while
                                     // another application is active, so coming back to the view
                                     // counts as gaining focus again.
                                     const auto dentro = [this](QWidget* w) {
                                         return w && (w == vista_ || vista_->isAncestorOf(w));
                                     };
                                     // Only a crossing from outside to inside is reported; a move
                                     // between two inner widgets of the view has both ends inside
                                     // and stays silent.
                                     if (AoGanharFoco && dentro(agora) && !dentro(antes))
                                         AoGanharFoco();
                                 });
    }
    // The connection is tied to the view, which can outlive this object, while its lambda uses
    // this object; without the disconnect a later focus change would reach a destroyed object.
    ~NavegadorWebEngine() override { QObject::disconnect(foco_); }

    QWidget* Widget() const override { return vista_; }
    void Navega(const QUrl& endereco) override {
        if (vista_)
            vista_->load(endereco);
    }
    QUrl Endereco() const override { return vista_ ? vista_->url() : QUrl(); }
    // Loads a blank page in place of the current one only when the configuration asked for
    // ProcessoUnico; otherwise it does nothing.
    void PreparaFechamento() override {
        if (vista_ && processoUnico_)
            vista_->load(QUrl(QStringLiteral("about:blank")));
    }

    // Catalogue.
    void PedeFonteHtml(std::function<void(const QString& fonte)> resposta) override {
        // The source arrives later through the callback, not before this method returns. If the
        // view is gone the callback is never called, so a caller must not block waiting for it.
        if (vista_)
            vista_->page()->toHtml(std::move(resposta));
    }
    // The level is the exponent of 1.2 that gives the view's zoom factor: factor 1 is level 0, and
    // factor 1.44 is level 2.
    double NivelZoom() const override {
        return vista_ ? std::log(vista_->zoomFactor()) / std::log(kPassoZoom) : 0;
    }
    // The inverse of NivelZoom, held to the factors the view accepts, 0.25 to 5. Level 9 would be
    // about 5.16, so it is set as 5 and reads back as about 8.83.
    void DefineNivelZoom(double nivel) override {
        if (vista_)
            vista_->setZoomFactor(std::clamp(std::pow(kPassoZoom, nivel), 0.25, 5.0));
    }

private:
    static constexpr double kPassoZoom = 1.2;
    // Turns null by itself when the view is destroyed, which is what the checks in the methods
    // rely on.
    QPointer<QWebEngineView> vista_;
    bool processoUnico_;
    QMetaObject::Connection foco_;
};

} // namespace

std::unique_ptr<NavegadorProduto> CriaNavegadorWebEngine(QWidget* pai,
                                                         const ConfiguracaoNavegador& configuracao) {
    return std::make_unique<NavegadorWebEngine>(pai, configuracao);
}

} // namespace orvik
