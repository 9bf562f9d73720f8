/*
 * Holds the browser's decisions as free functions that work only on their arguments, so they keep
 * no state and can be called in any order. Where there is nothing to rewrite or to show, the
 * result is an empty value, not an error.
 */
#include "screens/ComportamentoNavegador.h"

#include <QRegularExpression>

namespace orvik {

QUrl EnderecoHomeReescrito(const QUrl& endereco, const QString& linkCatalogo) {
    if (endereco.host().compare(QLatin1String("home"), Qt::CaseInsensitive) != 0)
        return {};
    const QString link = linkCatalogo.trimmed();
    if (link.isEmpty())
        return {};
    // A catalogue address without a scheme names a host (and maybe a path) on the request's own scheme.
    QUrl catalogo(link.contains(QLatin1String("://")) ? link
                                                      : endereco.scheme() + QLatin1String("://") + link);
    if (!catalogo.isValid() || catalogo.host().isEmpty() ||
        catalogo.host().compare(QLatin1String("home"), Qt::CaseInsensitive) == 0)
        return {};
    QString caminho = catalogo.path(QUrl::FullyEncoded);
    // The request's path brings its own leading slash, so trailing ones are dropped: "/cat/" with
    // "/a.html" gives "/cat/a.html", not "/cat//a.html".
    while (caminho.endsWith(u'/'))
        caminho.chop(1);
    QUrl reescrito = catalogo;
    // Parts are copied in encoded form, so an escaped "%2F" in the request does not become a real
    // separator.
    reescrito.setPath(caminho + endereco.path(QUrl::FullyEncoded), QUrl::TolerantMode);
    if (reescrito.path().isEmpty())
        reescrito.setPath(QStringLiteral("/"));
    // The request's query replaces one in the catalogue address, even when the request has none.
    reescrito.setQuery(endereco.query(QUrl::FullyEncoded), QUrl::TolerantMode);
    reescrito.setFragment(endereco.fragment(QUrl::FullyEncoded), QUrl::TolerantMode);
    return reescrito;
}

QString NomeExibicaoCertificado(const NomesCertificado& nomes) {
    // A name of blanks only counts as missing, and the next one is tried.
    for (const QString* nome : {&nomes.NomeComum, &nomes.Organizacao, &nomes.UnidadeOrganizacional})
        if (!nome->trimmed().isEmpty())
            return nome->trimmed();
    return {};
}

QString DestinoSugeridoDownload(const QString& pastaPrograma, const QString& nomeSugerido) {
    // Both separators are cut whatever the platform, so "..\x\a.pdf" becomes "a.pdf". Trimming
    // comes after the cut, so that " .. " is caught by the next test; a rejected name leaves just
    // the folder.
    QString nome = nomeSugerido.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1).trimmed();
    if (nome == QLatin1String(".") || nome == QLatin1String("..") || nome.contains(QChar()))
        nome.clear();
    QString pasta = pastaPrograma;
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    return pasta + nome;
}

bool NavegadorProcessoUnico(const QStringList& argumentos, const QString& flagsNavegador) {
    const QString chave = QStringLiteral("--single-process");
    // Matches the whole word, so a longer flag that merely starts with this text does not count.
    return argumentos.contains(chave) ||
           flagsNavegador.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
               .contains(chave);
}

} // namespace orvik
