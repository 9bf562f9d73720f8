#include "platform/NomeArquivoServidor.h"

#include "platform/PastaPrograma.h"

#include <QDir>
#include <QFileInfo>

namespace orvik {

namespace {

bool Dentro(const QString& caminho, const QString& raiz) {
    return caminho == raiz || caminho.startsWith(raiz + QLatin1Char('/'));
}

// A link placed in the folder beforehand (by another local user, or left by an old installation) must not
// carry a write or a delete out of it: the deepest existing part, resolved, decides. A dangling link
// cannot be resolved and is refused.
bool SemLigacaoParaFora(const QString& caminho, const QString& raiz) {
    const QString raizReal = QFileInfo(raiz).canonicalFilePath();
    if (raizReal.isEmpty())
        return false;
    for (QString atual = caminho; atual != raiz; atual = QFileInfo(atual).path()) {
        const QFileInfo info(atual);
        if (info.exists() || info.isSymLink()) {
            const QString real = info.canonicalFilePath();
            return !real.isEmpty() && Dentro(real, raizReal);
        }
    }
    return true;
}

} // namespace

std::optional<QString> CaminhoArquivoServidor(const QString& nome) {
    QString relativo = nome;
    relativo.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relativo.trimmed().isEmpty() || relativo.startsWith(QLatin1Char('/')) ||
        relativo.contains(QLatin1Char(':')) || relativo.contains(QChar(0)) ||
        relativo.endsWith(QLatin1Char('/')))
        return std::nullopt;
    const QStringList partes = relativo.split(QLatin1Char('/'));
    if (partes.contains(QStringLiteral("..")) || partes.contains(QString()))
        return std::nullopt;
    const QString raiz = QDir::cleanPath(PastaPrograma::Raiz());
    const QString caminho = QDir::cleanPath(PastaPrograma::Caminho(nome));
    if (caminho == raiz || !Dentro(caminho, raiz) || !SemLigacaoParaFora(caminho, raiz))
        return std::nullopt;
    return caminho;
}

std::optional<QString> CaminhoArquivoPedido(const QString& nome, const QStringList& pedidos) {
    if (!pedidos.contains(nome))
        return std::nullopt;
    return CaminhoArquivoServidor(nome);
}

} // namespace orvik
