#include "sync/TextoCompactado.h"

#include "app/Falha.h"

#include <QByteArray>

#include <zlib.h>

#include <limits>

namespace orvik {

namespace {

// Well beyond any payload the server sends; stops a forged stream from asking for unbounded memory.
constexpr qsizetype LimiteDescompactado = qsizetype(1) << 31;

Falha FalhaTexto() {
    return Falha(QStringLiteral("Texto compactado inválido."));
}

} // namespace

QString CompactaTexto(const QString& texto) {
    const QByteArray bruto = texto.toUtf8();
    uLongf tamanho = compressBound(static_cast<uLong>(bruto.size()));
    QByteArray compactado(static_cast<qsizetype>(tamanho), Qt::Uninitialized);
    const int resultado = compress2(reinterpret_cast<Bytef*>(compactado.data()), &tamanho,
                                    reinterpret_cast<const Bytef*>(bruto.constData()),
                                    static_cast<uLong>(bruto.size()), Z_DEFAULT_COMPRESSION);
    if (resultado != Z_OK)
        throw Falha(QStringLiteral("Não foi possível compactar o texto."));
    compactado.truncate(static_cast<qsizetype>(tamanho));
    return QString::fromLatin1(compactado.toBase64());
}

QString DescompactaTexto(const QString& compactado) {
    const auto decodificado = QByteArray::fromBase64Encoding(compactado.trimmed().toLatin1(),
                                                             QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado || decodificado.decoded.isEmpty())
        throw FalhaTexto();
    const QByteArray& entrada = *decodificado;

    // The stream does not carry its unpacked size: start at a guess and grow until it fits.
    qsizetype capacidade = qMax<qsizetype>(1024, entrada.size() * 4);
    while (true) {
        QByteArray saida(capacidade, Qt::Uninitialized);
        uLongf tamanho = static_cast<uLongf>(capacidade);
        const int resultado = uncompress(reinterpret_cast<Bytef*>(saida.data()), &tamanho,
                                         reinterpret_cast<const Bytef*>(entrada.constData()),
                                         static_cast<uLong>(entrada.size()));
        if (resultado == Z_OK) {
            saida.truncate(static_cast<qsizetype>(tamanho));
            return QString::fromUtf8(saida);
        }
        if (resultado != Z_BUF_ERROR || capacidade >= LimiteDescompactado)
            throw FalhaTexto();
        // Z_BUF_ERROR is also what a truncated stream gives once the buffer is big enough to hold it all.
        if (tamanho < static_cast<uLongf>(capacidade))
            throw FalhaTexto();
        capacidade = qMin(LimiteDescompactado, capacidade * 4);
    }
}

} // namespace orvik
