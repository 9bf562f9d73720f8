/*
 * Turns a text file of unknown encoding into order entries, line by line. LeTextoPedido looks at
 * the first block for a byte order mark and picks LeUtf16 or LeBytes; both cut the input at line
 * feeds and pass the lines to one Linhas object. That object numbers and splits them, calls the
 * receiver and keeps the reason when reading must stop. Entries already handed over are not taken
 * back by a later error.
 */
#include "order/LeitorTextoPedido.h"

#include <QIODevice>
#include <QStringDecoder>

#include <optional>

namespace orvik {

namespace {

constexpr qint64 TamanhoBloco = 64 * 1024;

QString LinhaLonga(qint64 numero) {
    return QStringLiteral("A linha %1 do arquivo é longa demais (mais de %2 caracteres).")
        .arg(numero)
        .arg(MaximoTamanhoLinha);
}

// Splits what was read into lines and hands them on; knows nothing of encodings beyond where a line ends.
class Linhas final {
public:
    explicit Linhas(const std::function<void(const EntradaArquivo&)>& entrada) : entrada_(entrada) {}

    // False when the reading must stop; then Erro() says why.
    bool Linha(QString texto) {
        // Counted before the test for empty lines, so blank lines use up the limit too and the
        // numbers in messages match the file.
        if (++numero_ > MaximoLinhasArquivo)
            return Para(
                QStringLiteral("O arquivo tem mais de %1 linhas.")
                    .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(MaximoLinhasArquivo)));
        // The readers cut at the line feed only, so a CRLF file leaves the carriage return here.
        if (texto.endsWith(QLatin1Char('\r')))
            texto.chop(1);
        if (texto.isEmpty())
            return true;
        for (const QChar separador : {QLatin1Char('='), QLatin1Char(':'), QLatin1Char('\t')})
            texto.replace(separador, QLatin1Char(';'));
        // A single separator at the very end makes no second field.
        QString campos = texto;
        // "789=" becomes "789" and is refused for lack of a second field, while "789==" becomes
        // "789;" and gives an empty quantity.
        if (campos.endsWith(QLatin1Char(';')))
            campos.chop(1);
        const QStringList partes = campos.split(QLatin1Char(';'));
        if (partes.size() < 2)
            return Para(QStringLiteral("A linha %1 do arquivo não separa o código de barras da quantidade "
                                       "por \";\", \"=\" ou \":\": \"%2\".")
                            .arg(numero_)
                            .arg(texto.left(40)));
        // Fields after the second are ignored.
        entrada_({partes[0], partes[1]});
        return true;
    }
    // Returns false so that a caller can record the reason and stop in one statement.
    bool Para(QString erro) {
        erro_ = std::move(erro);
        return false;
    }
    qint64 Numero() const { return numero_; }
    const QString& Erro() const { return erro_; }

private:
    // A reference: the receiver must outlive this object.
    const std::function<void(const EntradaArquivo&)>& entrada_;
    qint64 numero_ = 0;
    QString erro_;
};

// A line without BOM is UTF-8 when it is valid UTF-8, Windows-1252 otherwise.
QString DecodificaLinha(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end of the line count as an error instead of
    // waiting for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(bytes);
    if (!utf8.hasError())
        return texto;
    QStringDecoder windows1252("windows-1252");
    if (windows1252.isValid())
        return windows1252(bytes);
    // Latin-1 gives every byte a character, so this last resort cannot fail.
    return QString::fromLatin1(bytes);
}

std::optional<QStringDecoder::Encoding> Utf16PeloBom(const QByteArray& inicio) {
    if (inicio.startsWith("\xFF\xFE"))
        return QStringDecoder::Utf16LE;
    if (inicio.startsWith("\xFE\xFF"))
        return QStringDecoder::Utf16BE;
    return std::nullopt;
}

// Decodes only whole lines, so a character split between two blocks is joined again first.
// Searching the raw bytes works because no multi-byte UTF-8 character contains the line feed byte.
bool LeBytes(QIODevice& arquivo, QByteArray pendente, Linhas& linhas) {
    while (true) {
        qsizetype fim;
        while ((fim = pendente.indexOf('\n')) >= 0) {
            if (fim > MaximoTamanhoLinha)
                return linhas.Para(LinhaLonga(linhas.Numero() + 1));
            if (!linhas.Linha(DecodificaLinha(pendente.left(fim))))
                return false;
            pendente.remove(0, fim + 1);
        }
        // Also checked for a line still without its end; otherwise a file with no line feeds would
        // be gathered whole in memory.
        if (pendente.size() > MaximoTamanhoLinha)
            return linhas.Para(LinhaLonga(linhas.Numero() + 1));
        const QByteArray bloco = arquivo.read(TamanhoBloco);
        // The last line may lack a line feed.
        if (bloco.isEmpty())
            return pendente.isEmpty() || linhas.Linha(DecodificaLinha(pendente));
        pendente.append(bloco);
    }
}

bool LeUtf16(QIODevice& arquivo, QStringDecoder::Encoding codificacao, const QByteArray& inicio,
             Linhas& linhas) {
    // One decoder serves the whole file: it remembers half a character at the end of a block and
    // completes it with the next.
    QStringDecoder decodificador(codificacao);
    QString pendente = decodificador(inicio.mid(2));
    while (true) {
        qsizetype fim;
        while ((fim = pendente.indexOf(QLatin1Char('\n'))) >= 0) {
            if (fim > MaximoTamanhoLinha)
                return linhas.Para(LinhaLonga(linhas.Numero() + 1));
            if (!linhas.Linha(pendente.left(fim)))
                return false;
            pendente.remove(0, fim + 1);
        }
        if (pendente.size() > MaximoTamanhoLinha)
            return linhas.Para(LinhaLonga(linhas.Numero() + 1));
        const QByteArray bloco = arquivo.read(TamanhoBloco);
        if (bloco.isEmpty())
            return pendente.isEmpty() || linhas.Linha(pendente);
        pendente.append(decodificador(bloco));
    }
}

} // namespace

QString LeTextoPedido(QIODevice& arquivo, const std::function<void(const EntradaArquivo&)>& entrada) {
    Linhas linhas(entrada);
    QByteArray inicio = arquivo.read(TamanhoBloco);
    if (const auto utf16 = Utf16PeloBom(inicio)) {
        // The returned flag is not needed, since Erro() is empty exactly when nothing stopped the
        // reading.
        LeUtf16(arquivo, *utf16, inicio, linhas);
        return linhas.Erro();
    }
    // Left in place, the mark would become part of the first barcode.
    if (inicio.startsWith("\xEF\xBB\xBF"))
        inicio.remove(0, 3);
    LeBytes(arquivo, std::move(inicio), linhas);
    return linhas.Erro();
}

} // namespace orvik
