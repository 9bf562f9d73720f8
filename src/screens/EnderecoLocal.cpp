/*
 * Resolves "local" addresses in two stages: CaminhoEnderecoLocal turns the address into a drive
 * path by text work alone, and ArquivoCaminhoLocal maps that path to an existing entry under a
 * root folder. The first stage checks neither existence nor "..", so its result should go through
 * the second before a file is opened. Failure is an empty string in the first and no value in the
 * second.
 */
#include "screens/EnderecoLocal.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace orvik {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; its five unused bytes keep their own code point.
QChar CaractereWindows1252(unsigned char byte) {
    static const char16_t faixa80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                         0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Byte 0x80 takes entry 0, the euro sign U+20AC; 0xE7 lies outside the table and stays U+00E7.
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(faixa80[byte - 0x80]);
    return QChar(byte);
}

// Returns -1 for a character that is not a hex digit, which the decoder uses to reject the
// sequence.
int ValorHexa(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

std::optional<QString> DecodificaPercentual(const QString& texto) {
    QString resultado;
    resultado.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u'+') {
            resultado += u' ';
        } else if (c != u'%') {
            // The doubled sign is tested before the hex digits, so "%%41" gives the text "%41" and
            // not "%A".
            resultado += c;
        } else if (i + 1 < texto.size() && texto.at(i + 1) == u'%') {
            resultado += u'%';
            ++i;
        } else {
            // Two more characters must follow: "%4" at the end of the text fails the whole
            // decoding.
            if (i + 2 >= texto.size())
                return std::nullopt;
            const int alto = ValorHexa(texto.at(i + 1));
            const int baixo = ValorHexa(texto.at(i + 2));
            if (alto < 0 || baixo < 0)
                return std::nullopt;
            resultado += CaractereWindows1252(static_cast<unsigned char>(alto * 16 + baixo));
            i += 2;
        }
    }
    return resultado;
}

bool DentroDe(const QString& caminho, const QString& raiz) {
    if (caminho == raiz)
        return true;
    // The slash is part of the comparison so that "/dados2" does not count as inside "/dados". A
    // root of "/" already ends in one.
    return caminho.startsWith(raiz.endsWith(u'/') ? raiz : raiz + u'/');
}

} // namespace

QString CaminhoEnderecoLocal(const QString& endereco) {
    static const QString prefixo = QStringLiteral("local://");
    if (!endereco.startsWith(prefixo, Qt::CaseInsensitive))
        return {};
    const QString resto = endereco.mid(prefixo.size());
    const qsizetype barra = resto.indexOf(u'/');
    const QString unidade = barra < 0 ? resto : resto.left(barra);
    QString caminho = barra < 0 ? QString() : resto.mid(barra);
    // Done before decoding, so only literal slashes are turned; a "%2F" remains "/" in the result,
    // and ArquivoCaminhoLocal splits on both.
    caminho.replace(u'/', u'\\');
    std::optional<QString> decodificado = DecodificaPercentual(caminho);
    if (!decodificado)
        return {};
    // Searched after decoding, so an encoded "%3F" cuts the path as well. The remainder
    // "c/a%20b.pdf?x=1" ends as "c:\a b.pdf".
    const qsizetype interrogacao = decodificado->indexOf(u'?');
    if (interrogacao >= 0)
        decodificado->truncate(interrogacao);
    return unidade + u':' + *decodificado;
}

std::optional<QString> ArquivoCaminhoLocal(const QString& caminho, const QString& raizUnidadeC) {
    const qsizetype doisPontos = caminho.indexOf(u':');
    if (doisPontos < 0 || caminho.left(doisPontos).compare(QLatin1String("c"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // The canonical root has its symbolic links resolved, which makes it comparable with the
    // canonical result below; it is empty when the folder does not exist.
    const QString raiz = QFileInfo(raizUnidadeC).canonicalFilePath();
    if (raiz.isEmpty() || caminho.contains(QChar(0)))
        return std::nullopt;
    // Both separators of the original platform; a decoded "%2F" or "%5C" is a separator there too.
    QStringList partes;
    for (const QString& parte :
         caminho.mid(doisPontos + 1).split(QRegularExpression(QStringLiteral("[\\\\/]")))) {
        // Doubled separators and "." add nothing, so "c:a" and "c:\a" name the same entry.
        if (parte.isEmpty() || parte == u'.')
            continue;
        // Each ".." removes the part before it: "\a\..\b" leaves "b", while "\.." has nothing to
        // remove and fails.
        if (parte == QLatin1String("..")) {
            if (partes.isEmpty())
                return std::nullopt;
            partes.removeLast();
            continue;
        }
        partes.append(parte);
    }
    const QString montado =
        partes.isEmpty() ? raiz : (raiz.endsWith(u'/') ? raiz : raiz + u'/') + partes.join(u'/');
    // The text check above cannot see symbolic links, so the path is resolved on disk and compared
    // with the root again. An entry that does not exist gives an empty path and fails here too.
    const QString real = QFileInfo(montado).canonicalFilePath();
    if (real.isEmpty() || !DentroDe(real, raiz))
        return std::nullopt;
    return real;
}

} // namespace orvik
