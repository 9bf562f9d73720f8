/*
 * Builds the callbacks that the catalogue's browser runs on: address rewriting, the download
 * destination and the reaction to a certificate error. They run after this function has returned,
 * so they hold copies instead of references to its arguments.
 */
#include "screens/ui/ConfiguracaoCatalogo.h"

#include "platform/PastaPrograma.h"

#include <QFileDialog>
#include <QPointer>
#include <QWidget>

namespace orvik {

ConfiguracaoNavegador ConfiguracaoNavegadorCatalogo(QWidget* janela, const QString& linkCatalogo) {
    ConfiguracaoNavegador configuracao;
    configuracao.Redireciona = [linkCatalogo](const QUrl& endereco) {
        return EnderecoHomeReescrito(endereco, linkCatalogo);
    };
    // A QPointer turns null once the window is destroyed; the save dialog then opens without a
    // parent and the title is left alone.
    const QPointer<QWidget> dono(janela);
    configuracao.DestinoDownload = [dono](const QString& nomeSugerido) {
        // The toolkit's own caption ("Salvar como" in Portuguese).
        return QFileDialog::getSaveFileName(dono, QString(),
                                            DestinoSugeridoDownload(PastaPrograma::Raiz(), nomeSugerido));
    };
    configuracao.AoErroCertificado = [dono](const NomesCertificado& nomes) {
        if (dono)
            dono->setWindowTitle(NomeExibicaoCertificado(nomes));
    };
    return configuracao;
}

} // namespace orvik
