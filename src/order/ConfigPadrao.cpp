#include "order/ConfigPadrao.h"

#include "app/Falha.h"
#include "platform/PastaPrograma.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace orvik {

namespace {

const QString Secao = QStringLiteral("Padrao");

// Bytes are read and written as Latin-1: other sections survive byte for byte, and the original program
// reads the file in the Windows code page, which agrees with Latin-1 on everything these keys hold.
QStringList LeLinhas(const QString& arquivo) {
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly))
        return {};
    QStringList linhas = QString::fromLatin1(entrada.readAll()).split(QLatin1Char('\n'));
    for (QString& linha : linhas)
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
    if (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();
    return linhas;
}

bool EhCabecalho(const QString& linha) {
    return linha.trimmed().startsWith(QLatin1Char('['));
}

QString NomeSecao(const QString& linha) {
    const QString texto = linha.trimmed();
    const qsizetype fim = texto.indexOf(QLatin1Char(']'));
    return (fim < 0 ? texto.mid(1) : texto.mid(1, fim - 1)).trimmed();
}

// Where a key stands in the section Padrao, as the Windows profile functions look it up: the first
// section of that name, the first line of that key, names compared without regard to case.
struct Posicao {
    qsizetype secao = -1;
    qsizetype chave = -1;
    qsizetype ultimaDaSecao = -1; // last non-blank line of the section, where a new key goes
};

Posicao Localiza(const QStringList& linhas, const QString& chave) {
    Posicao posicao;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas.at(i);
        if (EhCabecalho(linha)) {
            if (posicao.secao >= 0)
                break;
            if (NomeSecao(linha).compare(Secao, Qt::CaseInsensitive) == 0)
                posicao.secao = posicao.ultimaDaSecao = i;
            continue;
        }
        if (posicao.secao < 0 || linha.trimmed().isEmpty())
            continue;
        posicao.ultimaDaSecao = i;
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && !linha.trimmed().startsWith(QLatin1Char(';')) &&
            linha.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0) {
            posicao.chave = i;
            break;
        }
    }
    return posicao;
}

} // namespace

ConfigPadrao::ConfigPadrao(QString arquivo) : arquivo_(std::move(arquivo)) {}

ConfigPadrao ConfigPadrao::DoPrograma() {
    return ConfigPadrao(PastaPrograma::Caminho(QStringLiteral("Config.ini")));
}

bool ConfigPadrao::Existe(const QString& chave) const {
    return Localiza(LeLinhas(arquivo_), chave).chave >= 0;
}

QString ConfigPadrao::Le(const QString& chave, const QString& padrao) const {
    const QStringList linhas = LeLinhas(arquivo_);
    const Posicao posicao = Localiza(linhas, chave);
    if (posicao.chave < 0)
        return padrao;
    const QString& linha = linhas.at(posicao.chave);
    return linha.mid(linha.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void ConfigPadrao::Grava(const QString& chave, const QString& valor) {
    QStringList linhas = LeLinhas(arquivo_);
    const Posicao posicao = Localiza(linhas, chave);
    // A line break cannot be kept in a value: it would end the line and start another key.
    QString texto = valor;
    texto.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString linha = chave + QLatin1Char('=') + texto;
    if (posicao.chave >= 0) {
        linhas[posicao.chave] = linha;
    } else if (posicao.secao >= 0) {
        linhas.insert(posicao.ultimaDaSecao + 1, linha);
    } else {
        if (!linhas.isEmpty() && !linhas.constLast().trimmed().isEmpty())
            linhas.append(QString());
        linhas.append(QLatin1Char('[') + Secao + QLatin1Char(']'));
        linhas.append(linha);
    }
    QSaveFile saida(arquivo_);
    const QByteArray bytes = (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    if (!saida.open(QIODevice::WriteOnly) || saida.write(bytes) != bytes.size() || !saida.commit())
        throw Falha(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                        .arg(QFileInfo(arquivo_).fileName(), saida.errorString()));
}

} // namespace orvik
