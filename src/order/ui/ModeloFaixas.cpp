/*
 * Serves a product's promotional ranges as a read-only table of four fixed columns and tints the
 * rows that the typed quantity points to. Define replaces the list and forgets the position, so
 * Posiciona has to follow it to bring a highlight back. No painted row is stored: Posiciona keeps
 * a row number and the typed text, tells the views that backgrounds changed, and data works the
 * tint out from those two when a view asks.
 */
#include "order/ui/ModeloFaixas.h"

#include "order/FaixasPedido.h"

#include <QColor>
#include <QLocale>

namespace orvik {

namespace {

const std::pair<const char*, const char*> kColunas[] = {{"Min", "Quantidade mínima"},
                                                        {"Max", "Quantidade máxima"},
                                                        {"%Desc", "Desconto"},
                                                        {"Preço", "Preço liquido com desconto"}};

} // namespace

ModeloFaixas::ModeloFaixas(QObject* pai, Destaque destaque) : QAbstractTableModel(pai), destaque_(destaque) {}

ModeloFaixas::~ModeloFaixas() = default;

// The old position belongs to the old list, so it goes back to -1, which equals no row. The typed
// text stays until the next Posiciona.
void ModeloFaixas::Define(std::vector<FaixaPromocional> faixas) {
    beginResetModel();
    faixas_ = std::move(faixas);
    posicionada_ = -1;
    endResetModel();
}

// The row is stored unchecked: it is only compared with real rows or handed on with the list,
// never used here as a subscript.
void ModeloFaixas::Posiciona(int linha, const QString& textoDigitado) {
    posicionada_ = linha;
    texto_ = textoDigitado;
    // An empty list has no last row, and dataChanged needs valid corners. Naming the background
    // role alone spares the views from refetching texts.
    if (!faixas_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

int ModeloFaixas::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(faixas_.size());
}

int ModeloFaixas::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : 4;
}

QVariant ModeloFaixas::data(const QModelIndex& indice, int papel) const {
    // Stale or foreign indexes end here, which keeps the unchecked subscript below within the
    // list.
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FaixaPromocional& faixa = faixas_[static_cast<std::size_t>(indice.row())];
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    switch (papel) {
    case Qt::DisplayRole:
        switch (indice.column()) {
        case 0:
            // Quantities get no decimals and no grouping, so 1200 shows as "1200", while the
            // Brazilian locale below turns 1200.5 into "1.200,50".
            return QString::number(faixa.QUANTIDADE, 'f', 0);
        case 1:
            return QString::number(faixa.QUANTIDADE_MAXIMA, 'f', 0);
        case 2:
            return brasil.toString(faixa.DESCONTO_REAL, 'f', 2);
        default:
            return brasil.toString(faixa.PRECO_LIQUIDO, 'f', 2);
        }
    case Qt::BackgroundRole:
        // In the order form only the placed row can light up, and only once the typed text reaches
        // it. The catalogue mode judges the row against the whole list, so several rows may light
        // up together.
        if (destaque_ == Destaque::MesmoProgressivo
                ? FaixaDestacadaNoProgressivo(faixas_, indice.row(), posicionada_, texto_)
                : indice.row() == posicionada_ && FaixaAlcancada(faixa, texto_))
            return QColor(252, 220, 130);
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant ModeloFaixas::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    // The bound comes from columnCount, so its 4 and the entries of kColunas must change together.
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= columnCount())
        return {};
    if (papel == Qt::DisplayRole)
        return QString::fromUtf8(kColunas[secao].first);
    if (papel == Qt::ToolTipRole)
        return QString::fromUtf8(kColunas[secao].second);
    return {};
}

} // namespace orvik
