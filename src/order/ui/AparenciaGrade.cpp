/*
 * Turns the decisions made for a product row into the QColor, QIcon and caption that the grids
 * draw. The text colours depend on which grid asks, while the stock icon and its name both start
 * from the same SituacaoDoEstoque result and so agree for a given row.
 */
#include "order/ui/AparenciaGrade.h"

#include "order/AparenciaLinha.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace orvik {

namespace {

GradeProdutos Grade(bool gradePedido) {
    return gradePedido ? GradeProdutos::Pedido : GradeProdutos::Pesquisa;
}

QIcon Circulo(const QColor& cor) {
    QPixmap imagem(14, 14);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(cor.darker(140));
    pintor.setBrush(cor);
    // From 1.5 the 11-pixel circle ends at 12.5, which keeps its antialiased outline inside the
    // 14-pixel image.
    pintor.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    return QIcon(imagem);
}

} // namespace

QColor CorTextoGrade(const LinhaProduto& linha, bool gradePedido) {
    return QColor::fromRgb(CorTextoLinha(linha, Grade(gradePedido)));
}

QColor CorTextoNomeFocadoGrade(const LinhaProduto& linha, bool gradePedido) {
    return QColor::fromRgb(CorTextoNomeFocado(linha, Grade(gradePedido)));
}

QColor CorFundoNomeFocadoGrade() {
    return QColor::fromRgb(CorFundoNomeFocado);
}

QIcon IconeEstoqueGrade(const LinhaProduto& linha) {
    // Drawn on the first call and then shared by the rows. The index is the enum's numeric value,
    // so red, amber and green must stay in the order of SituacaoEstoque.
    static const std::array<QIcon, 3> icones = {Circulo(QColor(214, 48, 49)), Circulo(QColor(240, 173, 40)),
                                                Circulo(QColor(39, 174, 96))};
    return icones[static_cast<std::size_t>(SituacaoDoEstoque(linha.ESTOQ))];
}

QString NomeIconeEstoqueGrade(const LinhaProduto& linha) {
    switch (SituacaoDoEstoque(linha.ESTOQ)) {
    case SituacaoEstoque::SemEstoque:
        return QStringLiteral("Sem Estoque");
    case SituacaoEstoque::EstoqueBaixo:
        return QStringLiteral("Estoque Baixo");
    case SituacaoEstoque::ComEstoque:
        break;
    }
    return QStringLiteral("Com Estoque");
}

} // namespace orvik
