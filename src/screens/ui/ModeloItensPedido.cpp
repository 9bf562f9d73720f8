/*
 * Serves the lines of an order as a flat, read-only table. Carrega replaces the whole list, and
 * data picks the raw field of a column once, in the `valor` lambda, then returns it as it is for
 * PapelValor or formatted for display. The three Formata...Lista functions share one formatter and
 * can be used outside the model too.
 */
#include "screens/ui/ModeloItensPedido.h"

#include <QColor>
#include <QLocale>

namespace orvik {

namespace {

QString Formata(const QVariant& valor, int casas, const QString& sufixo = {}) {
    // A null stays blank, so it can be told from a real zero, which shows as "0,00" in a money
    // column.
    if (!valor.isValid() || valor.isNull())
        return {};
    // Brazilian separators: 1234.5 with two decimals gives "1.234,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor.toDouble(), 'f', casas) + sufixo;
}

} // namespace

QString FormataDinheiroLista(const QVariant& valor) {
    return Formata(valor, 2);
}

QString FormataQuantidadeLista(const QVariant& valor) {
    return Formata(valor, 0);
}

QString FormataPercentualLista(const QVariant& valor) {
    // The value is already a percentage and is not multiplied: 12.5 gives "12,50%".
    return Formata(valor, 2, QStringLiteral("%"));
}

void ModeloItensPedido::Carrega(std::vector<ItemPedidoLista> itens) {
    // The list is swapped between the two reset calls, so views drop their old indexes and read
    // all rows again. The lines keep the order in which they are given.
    beginResetModel();
    itens_ = std::move(itens);
    endResetModel();
}

int ModeloItensPedido::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(itens_.size());
}

int ModeloItensPedido::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : Colunas;
}

QVariant ModeloItensPedido::data(const QModelIndex& indice, int papel) const {
    // Item does not check its row, so an invalid, foreign or out-of-range index must be turned
    // away here.
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid))
        return {};
    const ItemPedidoLista& item = Item(indice.row());
    // Called only by the roles that need a value, so colour and alignment requests do not build
    // one.
    const auto valor = [&]() -> QVariant {
        switch (indice.column()) {
        case CodigoBarra:
            return item.CODIGO_BARRA;
        case NomeProduto:
            return item.NOME_PRODUTO;
        case Fabricante:
            return item.NOME_FABRICANTE;
        case Quantidade:
            return item.QUANTIDADE;
        case QuantidadeRetorno:
            return item.QUANTIDADE_RETORNO;
        case PrecoBase:
            return item.PRECO_VENDA;
        case Desconto:
            return item.DESCONTO;
        case DescontoRetorno:
            return item.DESCONTO_RETORNO;
        case PrecoLiquido:
            return item.PRECO_LIQUIDO;
        case PrecoLiquidoRetorno:
            return item.PRECO_LIQUIDO_RETORNO;
        case ValorSt:
            return item.VALOR_ST;
        case TotalSt:
            return item.TOTAL_ST;
        case TotalLiquido:
            return item.TOTAL_LIQUIDO;
        case TotalLiquidoRetorno:
            return item.TOTAL_LIQUIDO_RETORNO;
        case PedidoId:
            return item.PEDIDO_ID;
        case Bloqueado:
            return item.BLOQUEADO;
        case ProdutoId:
            return item.PRODUTO_ID;
        default:
            return {};
        }
    };
    switch (papel) {
    case PapelValor:
        return valor();
    case Qt::DisplayRole:
        switch (indice.column()) {
        case Quantidade:
        case QuantidadeRetorno:
            return FormataQuantidadeLista(valor());
        case Desconto:
        case DescontoRetorno:
            return FormataPercentualLista(valor());
        case PrecoBase:
        case PrecoLiquido:
        case PrecoLiquidoRetorno:
        case ValorSt:
        case TotalSt:
        case TotalLiquido:
        case TotalLiquidoRetorno:
            return FormataDinheiroLista(valor());
        default:
            return valor().toString();
        }
    case Qt::BackgroundRole:
        // Only the returned quantity can be coloured, from its comparison with the ordered one;
        // when CorQuantidadeRetorno yields no colour, the cell keeps the view's background.
        if (indice.column() == QuantidadeRetorno)
            if (const auto cor = CorQuantidadeRetorno(item.QUANTIDADE_RETORNO, item.QUANTIDADE))
                return QColor::fromRgb(*cor);
        return {};
    case Qt::TextAlignmentRole:
        // Relies on the order of the enum: the numeric columns must stay together between these
        // two, or they lose their right alignment.
        return indice.column() >= Quantidade && indice.column() <= TotalLiquidoRetorno
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    default:
        return {};
    }
}

QVariant ModeloItensPedido::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= Colunas)
        return {};
    // Indexed by Coluna, so a column that is added or moved needs the same change here. A title
    // missing at the end would compile and leave a null pointer.
    static const char* const Titulos[Colunas] = {
        "Código Barra", "Nome Produto",      "Fabricante", "Qtde.",       "Qtde. Ret.", "$ Base",
        "% Desc.",      "% Desc. Ret.",      "$ Liq.",     "$ Liq. Ret.", "$ ST.",      "$ Total ST",
        "$ Total Liq.", "$ Total Liq. Ret.", "PEDIDO_ID",  "BLOQUEADO",   "PRODUTO_ID"};
    return QString::fromUtf8(Titulos[secao]);
}

} // namespace orvik
