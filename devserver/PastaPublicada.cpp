/*
 * Gives access to the files of one folder by relative name. Arquivo turns a name into an absolute
 * path or refuses it, and the other methods that take a name go through it before touching the
 * disk. Refused names and unreadable files both come out as empty results, and an empty folder
 * path publishes nothing.
 */
#include "PastaPublicada.h"

#include "sync/TextoCompactado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvik::devserver {

std::optional<QString> PastaPublicada::Arquivo(const QString& nome) const {
    if (caminho_.isEmpty() || nome.isEmpty())
        return std::nullopt;
    QString relativo = nome;
    // Must come before the checks: "logo\..\x" shows its ".." part only once split at forward
    // slashes.
    relativo.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(relativo) || relativo.contains(QLatin1Char(':')) ||
        relativo.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return std::nullopt;
    const QString raiz = QDir::cleanPath(QFileInfo(caminho_).absoluteFilePath());
    const QString caminho = QDir::cleanPath(raiz + QLatin1Char('/') + relativo);
    // The slash after raiz matters: with root /srv/arq, a bare prefix test would also accept
    // /srv/arq2/x.
    if (!caminho.startsWith(raiz + QLatin1Char('/')))
        return std::nullopt;
    return caminho;
}

bool PastaPublicada::Existe(const QString& nome) const {
    const auto caminho = Arquivo(nome);
    return caminho && QFileInfo(*caminho).isFile();
}

QString PastaPublicada::Conteudo(const QString& nome) const {
    const auto caminho = Arquivo(nome);
    if (!caminho)
        return {};
    QFile arquivo(*caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return CompactaTexto(QString::fromLatin1(arquivo.readAll().toBase64()));
}

QStringList PastaPublicada::Nomes() const {
    if (caminho_.isEmpty())
        return {};
    return QDir(caminho_).entryList(QDir::Files, QDir::Name);
}

QStringList PastaPublicada::Linhas(const QString& nome) const {
    const auto caminho = Arquivo(nome);
    // The QFile is built before caminho is tested, hence the fallback; the test below stops before
    // open when there is no path.
    QFile arquivo(caminho.value_or(QString()));
    if (!caminho || !arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList linhas;
    for (const QString& linha : QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n')))
        if (!linha.trimmed().isEmpty())
            linhas.append(linha.trimmed());
    return linhas;
}

} // namespace orvik::devserver
