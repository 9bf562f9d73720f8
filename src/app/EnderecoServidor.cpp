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

} // namespace

QString DecodificaEndereco(const QString& codificado) {
    const auto decodificado =
        QByteArray::fromBase64Encoding(codificado.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado || codificado.trimmed().isEmpty())
        return {};
    Leitor leitor(QString::fromLatin1(*decodificado));

    const auto campoChave = leitor.Inteiro(QLatin1Char('|'));
    const auto quantidade = leitor.Inteiro(QLatin1Char('|'));
    if (!campoChave || !quantidade || !leitor.Inteiro(QLatin1Char('|')) || *quantidade < 0)
        return {};
    const qint64 chave = *campoChave / 2;
    if (chave == 0)
        return {};

    QList<double> posicoes;
    for (qint64 i = 0; i < *quantidade; ++i) {
        const auto codigo = leitor.Inteiro(QLatin1Char(','));
        if (!codigo)
            return {};
        const double posicao = std::round(static_cast<double>(*codigo) / static_cast<double>(chave) * 10000.0) / 10000.0;
        if (posicoes.size() < MaximoPosicoes)
            posicoes.append(posicao);
    }
    if (!leitor.DescartaCaractere())
        return {};

    const auto numeroHost = leitor.Numero(QLatin1Char('|'));
    const auto numeroPorta = leitor.Numero(QLatin1Char('|'));
    if (!numeroHost || !numeroPorta)
        return {};
    const double host = std::trunc(*numeroHost + static_cast<double>(chave * chave));
    if (std::fabs(host) > 9e15)
        return {};
    QString texto = QString::number(static_cast<qint64>(host));

    for (const double posicao : posicoes) {
        if (posicao == 0)
            continue; // a free place
        if (posicao != std::trunc(posicao) || posicao < 0)
            return {};
        const auto p = static_cast<qsizetype>(posicao);
        texto = texto.left(p - 1) + QLatin1Char('.') + texto.mid(p - 1, 50);
    }
    return texto + QLatin1Char(':') + QString::number(*numeroPorta / static_cast<double>(chave), 'g', 15);
}

QString CodificaEndereco(const QString& host, int porta, int chave) {
    static const QRegularExpression numeroPontuado(QStringLiteral("^[1-9][0-9]*(\\.[0-9]+)*$"));
    if (chave < 1 || !numeroPontuado.match(host).hasMatch() || host.count(QLatin1Char('.')) > MaximoPosicoes)
        return {};
    QString codigos;
    for (qsizetype i = 0; i < host.size(); ++i)
        if (host.at(i) == QLatin1Char('.'))
            codigos += QString::number((i + 1) * chave) + QLatin1Char(',');
    const qint64 digitos = QString(host).remove(QLatin1Char('.')).toLongLong() - static_cast<qint64>(chave) * chave;
    const QString texto = QString::number(2 * chave + 1) + QLatin1Char('|') + QString::number(host.count(QLatin1Char('.'))) +
                          QLatin1Char('|') + QString::number(chave * 31 % 997) + QLatin1Char('|') + codigos +
                          QLatin1Char('#') + QString::number(digitos) + QLatin1Char('|') +
                          QString::number(static_cast<qint64>(porta) * chave) + QLatin1Char('|');
    return QString::fromLatin1(texto.toLatin1().toBase64());
}

} // namespace orvik
