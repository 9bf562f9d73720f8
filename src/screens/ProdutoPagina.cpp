/*
 * Cuts the code of the selected product out of the page source by plain text search, without
 * parsing the HTML.
 */
#include "screens/ProdutoPagina.h"

#include "app/Falha.h"

#include <QStringList>

namespace orvik {

std::optional<QString> ProdutoSelecionadoPagina(const QString& fonte) {
    static const QString marca = QStringLiteral("id=\"formProdutoSelecionado\">");
    static const QString valor = QStringLiteral("value=\"");
    const QStringList linhas = fonte.split(QLatin1Char('\n'));
    QString trecho;
    for (qsizetype i = 0; i < linhas.size() && trecho.isEmpty(); ++i) {
        const qsizetype inicio = linhas[i].indexOf(marca);
        if (inicio < 0)
            continue;
        // Starts at the mark itself, so a value attribute earlier on the same line is not picked
        // up. The following line is joined because the hidden element may stand there.
        trecho = linhas[i].mid(inicio, 300);
        if (i + 1 < linhas.size())
            trecho += QLatin1Char('\n') + linhas[i + 1].left(80);
    }
    if (trecho.isEmpty() || trecho.contains(QStringLiteral("value=\"\"")))
        return std::nullopt;
    const qsizetype abre = trecho.indexOf(valor);
    if (abre < 0)
        return std::nullopt;
    // Twelve characters leave room for a code of up to eleven and its closing quote; without that
    // quote the code is refused below.
    const QString depois = trecho.mid(abre + valor.size(), 12);
    const qsizetype fecha = depois.indexOf(QLatin1Char('"'));
    const QString codigo = fecha < 0 ? depois : depois.left(fecha);
    bool numero = false;
    const qlonglong lido = codigo.trimmed().toLongLong(&numero);
    if (fecha < 0 || !numero || lido < 0)
        throw Falha(QStringLiteral("O código do produto na página não é um número: ") + codigo);
    // Seven is a minimum width: 12345678 is written in full.
    return QStringLiteral("%1").arg(lido, 7, 10, QLatin1Char('0'));
}

} // namespace orvik
