/*
 * Turns a packed Base64 payload into bytes and writes bytes to disk, reporting failures as Falha.
 */
#include "sync/CargaArquivo.h"

#include "app/Falha.h"
#include "sync/TextoCompactado.h"

#include <QFileInfo>
#include <QSaveFile>

namespace orvik {

QByteArray DecodificaCarga(const QString& carga) {
    auto bytes = QByteArray::fromBase64Encoding(DescompactaTexto(carga).toLatin1(),
                                                QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        throw Falha(QStringLiteral("Conteúdo de arquivo inválido"));
    return *bytes;
}

void GravaArquivo(const QString& caminho, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed or short
    // write leaves the old file intact.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() || !arquivo.commit())
        throw Falha(QStringLiteral("Não foi possível gravar o arquivo ") + QFileInfo(caminho).fileName());
}

} // namespace orvik
