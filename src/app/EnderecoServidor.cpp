/*
 * Converts a dotted numeric host and a port to one Base64 text and back, using a numeric key that
 * travels inside the text. The fields are 2 * key + 1, the number of dots, a third whole number,
 * each dot's position times the key, "#", the host digits minus the key squared, and the port
 * times the key. With key 7, host text 12.34 and port 80 become "15|1|217|21,#1185|560|". The
 * decoder must read the fields in exactly this order, and both directions answer bad input with an
 * empty string.
 */
#include "app/EnderecoServidor.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace orvik {

namespace {

// Reads the fields of the decoded text from the front, as the publishing side wrote them.
class Leitor {
public:
    explicit Leitor(QString texto) : resto_(std::move(texto)) {}

    // Takes the text before the separator and removes both from the rest. When the separator is
    // missing nothing is consumed.
    std::optional<QString> Campo(QChar fim) {
        const qsizetype posicao = resto_.indexOf(fim);
        if (posicao < 0)
            return std::nullopt;
        QString campo = resto_.left(posicao);
        resto_.remove(0, posicao + 1);
        return campo;
    }
    std::optional<qint64> Inteiro(QChar fim) {
        const auto campo = Campo(fim);
        bool ok = false;
        const qint64 valor = campo ? campo->trimmed().toLongLong(&ok) : 0;
        return ok ? std::optional<qint64>(valor) : std::nullopt;
    }
    std::optional<double> Numero(QChar fim) {
        const auto campo = Campo(fim);
        bool ok = false;
        const double valor = campo ? campo->trimmed().toDouble(&ok) : 0;
        return ok && std::isfinite(valor) ? std::optional<double>(valor) : std::nullopt;
    }
    bool DescartaCaractere() {
        if (resto_.isEmpty())
            return false;
        resto_.remove(0, 1);
        return true;
    }

private:
    QString resto_;
};

constexpr int MaximoPosicoes = 8;
// The largest key whose square is still a whole double, so the host comes back digit for digit.
constexpr qint64 MaiorChave = 94906265;
// Host digits a double holds exactly, and that the decoder accepts.
constexpr int MaximoDigitosHost = 15;

// Base64 whose last group is one character long carries no byte of its own: a damaged text.
bool GrupoFinalIncompleto(const QByteArray& base64) {
    qsizetype caracteres = 0;
    for (const char c : base64)
        if (c != '=' && !QChar::isSpace(uchar(c)))
            ++caracteres;
    return caracteres % 4 == 1;
}

} // namespace

QString DecodificaEndereco(const QString& codificado) {
    const QByteArray base64 = codificado.trimmed().toLatin1();
    const auto decodificado = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado || base64.isEmpty() || GrupoFinalIncompleto(base64))
        return {};
    Leitor leitor(QString::fromLatin1(*decodificado));

    const auto campoChave = leitor.Inteiro(QLatin1Char('|'));
    const auto quantidade = leitor.Inteiro(QLatin1Char('|'));
    // The third field must be a whole number, but its value is not compared with anything.
    if (!campoChave || !quantidade || !leitor.Inteiro(QLatin1Char('|')) || *quantidade < 0)
        return {};
    // Whole division drops the added 1: 15 / 2 gives 7. A zero key would divide by zero below.
    const qint64 chave = *campoChave / 2;
    if (chave == 0 || chave > MaiorChave || chave < -MaiorChave)
        return {};

    QList<double> posicoes;
    // Every announced position is read, even past the eight kept, so that the reader stands at the
    // "#" afterwards. A count larger than the text holds ends at the first missing field.
    for (qint64 i = 0; i < *quantidade; ++i) {
        const auto codigo = leitor.Inteiro(QLatin1Char(','));
        if (!codigo)
            return {};
        const double posicao =
            std::round(static_cast<double>(*codigo) / static_cast<double>(chave) * 10000.0) / 10000.0;
        if (posicoes.size() < MaximoPosicoes)
            posicoes.append(posicao);
    }
    if (!leitor.DescartaCaractere())
        return {};

    const auto numeroHost = leitor.Numero(QLatin1Char('|'));
    const auto numeroPorta = leitor.Numero(QLatin1Char('|'));
    if (!numeroHost || !numeroPorta)
        return {};
    const double host = std::trunc(*numeroHost + static_cast<double>(chave) * static_cast<double>(chave));
    // Below this limit a double holds whole numbers exactly, so the cast keeps each digit.
    if (std::fabs(host) > 9e15)
        return {};
    QString texto = QString::number(static_cast<qint64>(host));

    // Positions count from 1 in the finished text, earlier dots included, so the dots must go in
    // from left to right: position 3 turns "1234" into "12.34".
    for (const double posicao : posicoes) {
        if (posicao == 0)
            continue; // a free place
        // A code that is no multiple of the key leaves a fraction, as 22 / 7 = 3.1429 does, and
        // the text is refused.
        if (posicao != std::trunc(posicao) || posicao < 0)
            return {};
        const auto p = static_cast<qsizetype>(posicao);
        texto = texto.left(p - 1) + QLatin1Char('.') + texto.mid(p - 1, 50);
    }
    return texto + QLatin1Char(':') + QString::number(*numeroPorta / static_cast<double>(chave), 'g', 15);
}

QString CodificaEndereco(const QString& host, int porta, int chave) {
    // The first digit may not be 0, since the host travels as a number and a leading zero would be
    // lost. Names with letters do not match either.
    static const QRegularExpression numeroPontuado(QStringLiteral("^[1-9][0-9]*(\\.[0-9]+)*$"));
    const QString digitosHost = QString(host).remove(QLatin1Char('.'));
    if (chave < 1 || chave > MaiorChave || porta < 1 || porta > 65535 ||
        !numeroPontuado.match(host).hasMatch() || host.count(QLatin1Char('.')) > MaximoPosicoes ||
        digitosHost.size() > MaximoDigitosHost)
        return {};
    QString codigos;
    for (qsizetype i = 0; i < host.size(); ++i)
        if (host.at(i) == QLatin1Char('.'))
            codigos += QString::number((i + 1) * chave) + QLatin1Char(',');
    // The 64-bit copy keeps the square and the port product from overflowing an int.
    const qint64 chave64 = chave;
    const qint64 digitos = digitosHost.toLongLong() - chave64 * chave64;
    const QString texto = QString::number(2 * chave64 + 1) + QLatin1Char('|') +
                          QString::number(host.count(QLatin1Char('.'))) + QLatin1Char('|') +
                          QString::number(chave64 * 31 % 997) + QLatin1Char('|') + codigos +
                          QLatin1Char('#') + QString::number(digitos) + QLatin1Char('|') +
                          QString::number(porta * chave64) + QLatin1Char('|');
    return QString::fromLatin1(texto.toLatin1().toBase64());
}

} // namespace orvik
