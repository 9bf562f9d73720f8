/*
 * Reads the company name from the first line of a small text file whose encoding is not declared.
 * LeNomeEmpresa reads the bytes, has them decoded and cuts at the first CR or LF; the decoder
 * tries strict UTF-8 and falls back to Windows-1252.
 */
#include "app/ConfiguracaoEmpresa.h"

#include "platform/PastaPrograma.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace orvik {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char16_t Cp1252Faixa80[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// The unsigned cast keeps bytes from 0x80 up from turning negative where char is signed. Byte 0x93
// takes entry 19, U+201C; 0xE1 is outside the table and stays U+00E1.
QString decodificaCp1252(const QByteArray& bytes) {
    QString texto;
    texto.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        texto.append(b >= 0x80 && b <= 0x9F ? QChar(Cp1252Faixa80[b - 0x80]) : QChar(b));
    }
    return texto;
}

} // namespace

QString DecodificaTextoConfiguracao(const QByteArray& bytes) {
    // Stateless makes a character cut off at the end count as an error. The decoding runs when its
    // result is stored in texto, so hasError() must be asked after that.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        return decodificaCp1252(bytes);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    return texto;
}

std::optional<QString> LeNomeEmpresa() {
    QFile arquivo(PastaPrograma::Caminho(QStringLiteral("db\\config.txt")));
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray conteudo = arquivo.read(64 * 1024); // a name, never more
    if (arquivo.error() != QFileDevice::NoError)
        return std::nullopt;
    const QString texto = DecodificaTextoConfiguracao(conteudo);
    const qsizetype fim = texto.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return fim < 0 ? texto : texto.left(fim);
}

} // namespace orvik
