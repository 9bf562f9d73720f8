/*
 * Presents the orders as a tree two levels deep: an order row at the top and a single "Itens" row
 * below it. The internalId made in index tells the two kinds apart and leads a child back to its
 * order, so parent, PedidoDe and data need no node objects. Carrega sorts the orders once, and
 * from then on a top-level row number is a position in pedidos_. Money columns use the same
 * formatter as the grid of order lines.
 */
#include "screens/ui/ModeloPedidos.h"

#include "screens/ui/ModeloItensPedido.h"

#include <QColor>
#include <QLocale>

namespace orvik {

// internalId 0 is an order row; n > 0 the "Itens" row under order row n - 1.

void ModeloPedidos::Carrega(std::vector<PedidoLista> pedidos) {
    // Both the replacement and the sort happen inside the reset, because the ids in existing
    // indexes encode row positions that they change.
    beginResetModel();
    pedidos_ = std::move(pedidos);
    // The grid sorts on the order number, highest first.
    std::stable_sort(pedidos_.begin(), pedidos_.end(),
                     [](const PedidoLista& a, const PedidoLista& b) { return a.PEDIDO_ID > b.PEDIDO_ID; });
    endResetModel();
}

const PedidoLista* ModeloPedidos::PedidoDe(const QModelIndex& indice) const {
    if (!indice.isValid())
        return nullptr;
    // An "Itens" index with internalId 3 belongs to order 2, whatever its own row, which is 0.
    const size_t linha = EhItens(indice) ? indice.internalId() - 1 : static_cast<size_t>(indice.row());
    return linha < pedidos_.size() ? &pedidos_[linha] : nullptr;
}

QModelIndex ModeloPedidos::index(int linha, int coluna, const QModelIndex& pai) const {
    // hasIndex asks rowCount and columnCount, so a child of an "Itens" row is refused and `pai`
    // below is an order row.
    if (!hasIndex(linha, coluna, pai))
        return {};
    // The one added keeps the child of order row 0 apart from the order rows, whose id is 0; the
    // child of row 2 gets 3.
    return pai.isValid() ? createIndex(linha, coluna, static_cast<quintptr>(pai.row()) + 1)
                         : createIndex(linha, coluna, quintptr(0));
}

QModelIndex ModeloPedidos::parent(const QModelIndex& filho) const {
    if (!EhItens(filho))
        return {};
    // The inverse of index: id 3 gives row 2. The parent is in column 0, the only column for which
    // rowCount reports a child.
    return createIndex(static_cast<int>(filho.internalId() - 1), 0, quintptr(0));
}

int ModeloPedidos::rowCount(const QModelIndex& pai) const {
    if (!pai.isValid())
        return static_cast<int>(pedidos_.size());
    // An "Itens" row is a leaf, which ends the tree at the second level.
    return !EhItens(pai) && pai.column() == 0 ? 1 : 0;
}

int ModeloPedidos::columnCount(const QModelIndex&) const {
    return Colunas;
}

QVariant ModeloPedidos::data(const QModelIndex& indice, int papel) const {
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid))
        return {};
    // Must come before pedidos_ is read: the row of an "Itens" index is 0 under whichever order it
    // stands, so it would pick the first order.
    if (EhItens(indice))
        return papel == Qt::DisplayRole && indice.column() == 0 ? QVariant(QStringLiteral("Itens"))
                                                                : QVariant();
    const PedidoLista& pedido = pedidos_[static_cast<size_t>(indice.row())];
    switch (papel) {
    case Qt::DisplayRole:
        switch (indice.column()) {
        case Pedido:
            return QString::number(pedido.PEDIDO_ID);
        case DataPedido:
            return QLocale(QLocale::Portuguese, QLocale::Brazil)
                .toString(pedido.DATA_PEDIDO, QStringLiteral("dd/MM/yyyy"));
        case RazaoSocial:
            return pedido.RAZAO_SOCIAL;
        case CondicaoComercial:
            return pedido.TABELA;
        case DataHoraCriacao:
            return pedido.DATA_HORA_ALTERACAO;
        case TotalSt:
            return FormataDinheiroLista(pedido.TOTAL_ST);
        case TotalLiquido:
            return FormataDinheiroLista(pedido.TOTAL_LIQUIDO);
        case TotalLiquidoRetorno:
            return FormataDinheiroLista(pedido.TOTAL_LIQUIDO_RETORNO);
        case Situacao:
            return pedido.STATUS;
        case Parcelas:
            return pedido.PARCELAMENTO;
        case ObsDistribuidora:
            return pedido.OBS;
        case ObsCliente:
            return pedido.OBS_CLIENTE;
        case PedidoDistribuidora:
            return pedido.PEDIDO_DISTRIBUIDORA;
        case StatusId:
            return pedido.STATUS_ID;
        default:
            return {};
        }
    case Qt::BackgroundRole:
        // An empty status is passed as a null value, and the cell is coloured only if
        // CorStatusPedido returns a colour.
        if (indice.column() == Situacao)
            if (const auto cor =
                    CorStatusPedido(pedido.STATUS.isEmpty() ? QVariant() : QVariant(pedido.STATUS)))
                return QColor::fromRgb(*cor);
        return {};
    case Qt::TextAlignmentRole:
        // A range over the enum, so the three totals must stay next to each other.
        return indice.column() >= TotalSt && indice.column() <= TotalLiquidoRetorno
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    default:
        return {};
    }
}

QVariant ModeloPedidos::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= Colunas)
        return {};
    // In the order of Coluna; a column moved there must be moved here too.
    static const char* const Titulos[Colunas] = {
        "Pedido",        "Dta. Pedido",  "Razão Social",    "Condição Comercial", "Dta. Hora Criação",
        "Total ST.",     "Total Liq.",   "Total liq. Ret.", "Situação",           "Parcelas em Dias",
        "Obs. Distrib.", "Obs. Cliente", "Ped. Distr.",     "STATUS_ID"};
    return QString::fromUtf8(Titulos[secao]);
}

Qt::ItemFlags ModeloPedidos::flags(const QModelIndex& indice) const {
    if (!indice.isValid())
        return Qt::NoItemFlags;
    // The "Itens" row stays enabled but cannot be selected, so a selection made through the view
    // holds order rows only.
    return EhItens(indice) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace orvik
