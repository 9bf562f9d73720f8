/*
 * Packs text as UTF-8, zlib and Base64, and unpacks it in the reverse order under a size bound.
 * Unpacking inflates into a buffer that doubles as it fills, and stops once the output passes the
 * bound, so memory use follows the real output and not a size the sender claims. Bad data and
 * excess size raise different exceptions, which lets a caller treat them differently.
 */
#include "sync/TextoCompactado.h"

#include "app/Falha.h"

#include <QByteArray>

#include <zlib.h>

#include <limits>

namespace orvik {

namespace {

Falha FalhaTexto() {
    return Falha(QStringLiteral("Texto compactado inválido."));
}

} // namespace

QString CompactaTexto(const QString& texto) {
    const QByteArray bruto = texto.toUtf8();
    // The bound is the worst case for this input, so the output always has room. `tamanho` goes in
    // as the capacity and comes back as the bytes written, hence the truncation below.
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

QByteArray DescompactaBytes(const QString& compactado, qsizetype limite) {
    const auto decodificado = QByteArray::fromBase64Encoding(compactado.trimmed().toLatin1(),
                                                             QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado || decodificado.decoded.isEmpty())
        throw FalhaTexto();
    const QByteArray& entrada = *decodificado;

    // One pass through the stream, which does not carry its unpacked size: the output grows as it fills.
    z_stream fluxo{};
    if (inflateInit(&fluxo) != Z_OK)
        throw FalhaTexto();
    fluxo.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entrada.constData()));
    fluxo.avail_in = static_cast<uInt>(entrada.size());
    // The first guess is four times the packed size, at least 1024 and at most one byte past the
    // bound: 100 packed bytes start with 1024, 1000 with 4000.
    QByteArray saida(qBound<qsizetype>(1, qMax<qsizetype>(1024, entrada.size() * 4), limite + 1),
                     Qt::Uninitialized);
    int resultado = Z_OK;
    while (resultado == Z_OK) {
        if (fluxo.total_out == static_cast<uLong>(saida.size())) {
            // One byte past the bound tells a stream that ends exactly there from one that goes on.
            if (saida.size() > limite) {
                inflateEnd(&fluxo);
                throw FalhaTamanhoDescompactado(QStringLiteral("o texto descompactado passa de %1 MB.")
                                                    .arg(double(limite) / (1 << 20), 0, 'f', 0));
            }
            // With a bound of 5000, a full buffer of 4000 grows to 5001 and not 8000.
            saida.resize(qMin(limite + 1, saida.size() * 2));
        }
        // Resizing may move the buffer, so the write position is worked out again from the total
        // on each turn.
        fluxo.next_out = reinterpret_cast<Bytef*>(saida.data()) + fluxo.total_out;
        fluxo.avail_out = static_cast<uInt>(qMin<qsizetype>(
            saida.size() - static_cast<qsizetype>(fluxo.total_out), std::numeric_limits<uInt>::max()));
        // A truncated stream ends the loop too: once inflate can make no progress it returns
        // Z_BUF_ERROR.
        resultado = inflate(&fluxo, Z_NO_FLUSH);
    }
    const auto tamanho = static_cast<qsizetype>(fluxo.total_out);
    inflateEnd(&fluxo);
    // Anything but the stream's own end is a truncated, corrupt or oversized payload.
    if (resultado != Z_STREAM_END)
        throw FalhaTexto();
    // Catches a stream that ends on the extra byte itself, 5001 bytes for a bound of 5000, which
    // leaves the loop before the check inside it.
    if (tamanho > limite)
        throw FalhaTamanhoDescompactado(QStringLiteral("o texto descompactado passa de %1 MB.")
                                            .arg(double(limite) / (1 << 20), 0, 'f', 0));
    saida.truncate(tamanho);
    return saida;
}

QString DescompactaTexto(const QString& compactado) {
    return QString::fromUtf8(DescompactaBytes(compactado));
}

} // namespace orvik
