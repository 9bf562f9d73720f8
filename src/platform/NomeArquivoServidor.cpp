#include "platform/NomeArquivoServidor.h"

#include "platform/PastaPrograma.h"

#include <QDir>
#include <QStringList>

namespace orvik {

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
    if (!caminho.startsWith(raiz + QLatin1Char('/')))
        return std::nullopt;
    return caminho;
}

} // namespace orvik
