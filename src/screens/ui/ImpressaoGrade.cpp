/*
 * Draws a model as a table on a printer, page by page. Imprime first measures the fonts and fixes
 * the column edges and the band left for rows, then draws the page frame and walks down the rows
 * with `topo` as its cursor. Before a row or the sums line is drawn, novaLinha moves to a new page
 * if it would not fit.
 */
#include "screens/ui/ImpressaoGrade.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QPainter>
#include <QPrinter>

#include <numeric>

namespace orvik {

namespace {

QFont Fonte(const QString& familia, int pontos, bool negrito) {
    QFont fonte(familia, pontos);
    fonte.setBold(negrito);
    return fonte;
}

} // namespace

QString ImpressaoGrade::TextoRodapePagina() const {
    return QStringLiteral("Data e Hora Impressão: ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")) +
           QLatin1Char(' ') + agora.time().toString(QStringLiteral("hh:mm:ss"));
}

void ImpressaoGrade::Imprime(QPrinter& impressora) const {
    QPainter pintor;
    // The model is tested first, so without one the printer is never opened.
    if (!modelo || !pintor.begin(&impressora))
        return;
    const QRect pagina = pintor.viewport();
    const QFont fonteTitulo = Fonte(QStringLiteral("Tahoma"), 14, true);
    const QFont fonteRodape = Fonte(QStringLiteral("Tahoma"), 10, false);
    const QFont fonteGrade = Fonte(QStringLiteral("Tahoma"), 9, false);
    const int colunas = modelo->columnCount();

    // Column edges in page units, in proportion to the grid's widths.
    const int total = std::max(1, std::accumulate(larguras.begin(), larguras.end(), 0));
    // There is one edge more than columns: column c runs from bordas[c] to bordas[c + 1]. Widths
    // 100 and 300 on a page 800 wide starting at 0 give 0, 200, 800. A column without a width gets
    // no space, and `total` is at least 1 so that the division holds when there are no widths.
    QVector<int> bordas{pagina.left()};
    for (int c = 0; c < colunas; ++c)
        bordas << bordas.constLast() + pagina.width() * (c < larguras.size() ? larguras[c] : 0) / total;

    // fontMetrics follows the painter's current font, so each height is read right after its font
    // is set.
    pintor.setFont(fonteTitulo);
    const int alturaTitulo = pintor.fontMetrics().height() * 2;
    pintor.setFont(fonteRodape);
    const int alturaRodape = pintor.fontMetrics().height() * 2;
    pintor.setFont(fonteGrade);
    const int alturaLinha = pintor.fontMetrics().height() + pintor.fontMetrics().height() / 3;
    const int inicioLinhas = pagina.top() + alturaTitulo + alturaLinha;
    const int fimLinhas = pagina.bottom() - alturaRodape;

    // Leaves 4 units free on both sides: edges 200 and 500 give a rectangle that starts at 204 and
    // is 292 wide.
    const auto celula = [&](int coluna, int topo) {
        return QRect(bordas[coluna] + 4, topo, bordas[coluna + 1] - bordas[coluna] - 8, alturaLinha);
    };
    const auto molduraPagina = [&] {
        pintor.setFont(fonteTitulo);
        // On later pages the pen still has the colour of the last cell drawn.
        pintor.setPen(Qt::black);
        pintor.drawText(QRect(pagina.left(), pagina.top(), pagina.width(), alturaTitulo), Qt::AlignCenter,
                        titulo);
        pintor.setFont(fonteRodape);
        pintor.drawText(QRect(pagina.left(), fimLinhas, pagina.width(), alturaRodape),
                        Qt::AlignLeft | Qt::AlignVCenter, TextoRodapePagina());
        QFont cabecalho = fonteGrade;
        cabecalho.setBold(true);
        pintor.setFont(cabecalho);
        const int topo = pagina.top() + alturaTitulo;
        pintor.fillRect(QRect(pagina.left(), topo, pagina.width(), alturaLinha), QColor(0xE8, 0xE8, 0xE8));
        for (int c = 0; c < colunas; ++c)
            pintor.drawText(celula(c, topo), Qt::AlignLeft | Qt::AlignVCenter,
                            modelo->headerData(c, Qt::Horizontal).toString());
    };

    molduraPagina();
    int topo = inicioLinhas;
    const auto novaLinha = [&] {
        // With rows 20 high and fimLinhas at 700, a row at 680 still fits and one at 681 goes to a
        // new page.
        if (topo + alturaLinha > fimLinhas) {
            impressora.newPage();
            molduraPagina();
            topo = inicioLinhas;
        }
    };
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        novaLinha();
        for (int c = 0; c < colunas; ++c) {
            const QModelIndex indice = modelo->index(linha, c);
            const QVariant fonte = indice.data(Qt::FontRole);
            QFont daCelula = fonteGrade;
            // Only the bold flag is taken from the model's font; family and size stay fixed, as
            // the row height was measured with them.
            daCelula.setBold(fonte.isValid() && fonte.value<QFont>().bold());
            pintor.setFont(daCelula);
            const QVariant cor = indice.data(Qt::ForegroundRole);
            pintor.setPen(cor.isValid() ? cor.value<QColor>() : QColor(Qt::black));
            const QVariant alinhamento = indice.data(Qt::TextAlignmentRole);
            pintor.drawText(celula(c, topo),
                            alinhamento.isValid() ? alinhamento.toInt()
                                                  : int(Qt::AlignLeft | Qt::AlignVCenter),
                            indice.data().toString());
        }
        topo += alturaLinha;
    }
    if (!rodape.isEmpty()) {
        novaLinha();
        // Set after novaLinha, which may have drawn a page frame and left another font in the
        // painter.
        QFont negrito = fonteGrade;
        negrito.setBold(true);
        pintor.setFont(negrito);
        pintor.setPen(Qt::black);
        pintor.drawLine(pagina.left(), topo, pagina.right(), topo);
        for (int c = 0; c < colunas && c < rodape.size(); ++c)
            pintor.drawText(celula(c, topo), Qt::AlignRight | Qt::AlignVCenter, rodape[c]);
    }
    pintor.end();
}

} // namespace orvik
