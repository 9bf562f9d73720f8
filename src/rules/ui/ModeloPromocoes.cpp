/*
 * Shows promotions, their items and the items' gifts as a three-level tree over flat vectors.
 * Agrupa lists the item positions of each promotion and the gift positions of each product, and
 * internalId encodes the ancestors of a row, so no node objects exist. Row 0 of a detail list is a
 * caption, which puts the data of row n at list position n - 1. Define loads everything and
 * AtualizaItens renews the items. A typed quantity is not stored: setData emits it, and the cell
 * changes once new items arrive.
 */
#include "rules/ui/ModeloPromocoes.h"

#include "rules/CalculoPromocao.h"
#include "rules/EntradaQuantidadePromocao.h"

#include <QColor>
#include <QFont>
#include <QLocale>

#include <array>

namespace orvik {

namespace {

// internalId: 0 for a promotion; promotion + 1 for its detail rows; and, for a gift list, the item's row
// + 1 in the upper half.
constexpr int kDeslocamento = 32;

// Indexed by column, so each label must keep the position its Texto method uses. The same column
// differs by level: index 5 is the promotion type here, the minimum quantity for items and the
// quantity for gifts. Positions left out are empty strings.
const std::array<QString, ModeloPromocoes::NumeroColunas> kColunasPromocao{
    QStringLiteral("Código"),     QStringLiteral(""),           QStringLiteral("Nome Promocão"),
    QStringLiteral("Tipo Pgto."), QStringLiteral("Vencimento"), QStringLiteral("Tipo Promoção")};
const std::array<QString, ModeloPromocoes::NumeroColunas> kColunasItem{
    QStringLiteral("Itens"),      QStringLiteral("Qtde."),      QStringLiteral("Cód. Barras"),
    QStringLiteral("Produto"),    QStringLiteral("Fabricante"), QStringLiteral("Qtd. Min."),
    QStringLiteral("Qtd. Max."),  QStringLiteral("Preço"),      QStringLiteral("% Desc."),
    QStringLiteral("Preço Liq."), QStringLiteral("Prazo"),      QStringLiteral("Estoque")};
const std::array<QString, ModeloPromocoes::NumeroColunas> kColunasBrinde{
    QStringLiteral("Brindes"), QStringLiteral(""),           QStringLiteral("Cód. Barras"),
    QStringLiteral("Produto"), QStringLiteral("Fabricante"), QStringLiteral("Qtde."),
    QStringLiteral("Preço"),   QStringLiteral("% Desc."),    QStringLiteral("Preço Liq."),
    QStringLiteral("Prazo")};

// Brazilian format whatever the machine's locale: 1234.5 becomes "1.234,50".
QString Dinheiro(double valor) {
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil.toString(valor, 'f', 2);
}
// Rounds for display: 2.6 is shown as "3".
QString Inteiro(double valor) {
    return QString::number(valor, 'f', 0);
}

// Padrao yields an invalid colour, which data turns into an empty variant so the view uses its own
// text colour.
QColor CorTexto(CorItem cor) {
    switch (cor) {
    case CorItem::SemEstoque:
        return QColor(254, 114, 114);
    case CorItem::ForaFaixa:
        return QColor(0, 0, 0);
    case CorItem::Brinde:
        return QColor(80, 82, 156);
    case CorItem::NoPedido:
        return QColor(0, 151, 0);
    case CorItem::Padrao:
        break;
    }
    return {};
}

} // namespace

ModeloPromocoes::ModeloPromocoes(QObject* pai) : QAbstractItemModel(pai) {}

// Agrupa runs inside the reset because its lists are positions in the vectors just replaced; a
// view must not see new rows with old positions.
void ModeloPromocoes::Define(PromocoesLidas lidas, std::vector<BrindePromocao> brindes,
                             QString RESPEITA_PRECO_MIN_PRODUTO) {
    beginResetModel();
    lidas_ = std::move(lidas);
    brindes_ = std::move(brindes);
    respeita_ = std::move(RESPEITA_PRECO_MIN_PRODUTO);
    Agrupa();
    endResetModel();
}

// Positions are pushed in reading order, so the order of the queries is the order on screen. An
// item whose table is not among the promotions is not shown. Should two promotions share an id,
// the later one receives the items.
void ModeloPromocoes::Agrupa() {
    QHash<QString, int> posicao;
    for (int i = 0; i < int(lidas_.promocoes.size()); ++i)
        posicao.insert(lidas_.promocoes[size_t(i)].TABELA_ID, i);
    itensDe_.assign(lidas_.promocoes.size(), {});
    for (int i = 0; i < int(lidas_.itens.size()); ++i) {
        const auto p = posicao.constFind(lidas_.itens[size_t(i)].TABELA_ID);
        if (p != posicao.cend())
            itensDe_[size_t(*p)].push_back(i);
    }
    // Gifts are grouped by the product that brings them, so a product listed in several promotions
    // shows the same gifts in each.
    brindesDe_.clear();
    for (int i = 0; i < int(brindes_.size()); ++i)
        brindesDe_[brindes_[size_t(i)].PRODUTO_REF_ID].push_back(i);
}

// When table, product and range minimum match row by row, only the values are replaced, and the
// view keeps its expanded rows and current cell. Any difference in number, order or identity goes
// through a full reset.
void ModeloPromocoes::AtualizaItens(std::vector<ItemPromocao> itens) {
    const bool mesmas = itens.size() == lidas_.itens.size() &&
                        std::equal(itens.begin(), itens.end(), lidas_.itens.begin(),
                                   [](const ItemPromocao& a, const ItemPromocao& b) {
                                       return a.TABELA_ID == b.TABELA_ID && a.PRODUTO_ID == b.PRODUTO_ID &&
                                              a.QUANTIDADE == b.QUANTIDADE;
                                   });
    if (!mesmas) {
        beginResetModel();
        lidas_.itens = std::move(itens);
        Agrupa();
        endResetModel();
        return;
    }
    // The lists built by Agrupa stay correct here, since each position still holds the same item.
    lidas_.itens = std::move(itens);
    for (int p = 0; p < int(lidas_.promocoes.size()); ++p) {
        const QModelIndex promocao = index(p, 0);
        const int linhas = rowCount(promocao);
        // Row 0 is the caption and does not change; a single row means there are no items to
        // announce.
        if (linhas > 1)
            emit dataChanged(index(1, 0, promocao), index(linhas - 1, NumeroColunas - 1, promocao));
    }
}

// Null means the product brings no gifts. The pointer refers into brindesDe_ and is good until the
// next Agrupa.
const std::vector<int>* ModeloPromocoes::BrindesDe(const ItemPromocao& item) const {
    const auto brindes = brindesDe_.constFind(item.PRODUTO_ID);
    return brindes == brindesDe_.cend() ? nullptr : &*brindes;
}

// The third promotion (row 2) gives its items id 3. The gifts under its item row 4 have 5 in the
// upper half and 3 in the lower, so a non-zero upper half marks a gift.
ModeloPromocoes::Nivel ModeloPromocoes::NivelDe(const QModelIndex& indice) const {
    if (!indice.isValid())
        return Nenhum;
    if (indice.internalId() == 0)
        return NivelPromocao;
    return indice.internalId() >> kDeslocamento ? NivelBrinde : NivelItem;
}

// The comparison relies on Nivel declaring the detail levels after NivelPromocao.
bool ModeloPromocoes::Legenda(const QModelIndex& indice) const {
    return NivelDe(indice) > NivelPromocao && indice.row() == 0;
}

// Answers at every level: a promotion by its own row, a detail row by the lower half of its id
// less 1.
const PromocaoCliente* ModeloPromocoes::Promocao(const QModelIndex& indice) const {
    if (!indice.isValid())
        return nullptr;
    const quintptr id = indice.internalId();
    const size_t p = id == 0 ? size_t(indice.row()) : size_t((id & 0xFFFFFFFFu) - 1);
    return p < lidas_.promocoes.size() ? &lidas_.promocoes[p] : nullptr;
}

// For a gift row this is the item above it. A caption gives null, because its row 0 falls below
// the first data row.
const ItemPromocao* ModeloPromocoes::Item(const QModelIndex& indice) const {
    const Nivel nivel = NivelDe(indice);
    if (nivel != NivelItem && nivel != NivelBrinde)
        return nullptr;
    const size_t p = size_t((indice.internalId() & 0xFFFFFFFFu) - 1);
    // An item row is its own line; a gift row finds the item's line in the upper half of the id,
    // less 1.
    const int linha = nivel == NivelItem ? indice.row() : int(indice.internalId() >> kDeslocamento) - 1;
    if (p >= itensDe_.size() || linha < 1 || linha > int(itensDe_[p].size()))
        return nullptr;
    return &lidas_.itens[size_t(itensDe_[p][size_t(linha - 1)])];
}

// Null for anything but a gift data row, the gift caption included.
const BrindePromocao* ModeloPromocoes::Brinde(const QModelIndex& indice) const {
    const ItemPromocao* item = NivelDe(indice) == NivelBrinde ? Item(indice) : nullptr;
    const std::vector<int>* brindes = item ? BrindesDe(*item) : nullptr;
    if (!brindes || indice.row() < 1 || indice.row() > int(brindes->size()))
        return nullptr;
    return &brindes_[size_t((*brindes)[size_t(indice.row() - 1)])];
}

QModelIndex ModeloPromocoes::IndicePromocao(const QString& tabelaId) const {
    for (int p = 0; p < int(lidas_.promocoes.size()); ++p)
        if (lidas_.promocoes[size_t(p)].TABELA_ID == tabelaId)
            return index(p, 0);
    return {};
}

// The range minimum is part of the search because one product may have several ranges in a
// promotion. It is compared exactly, so pass the value taken from the item, not a rounded one. An
// invalid promocao finds nothing.
QModelIndex ModeloPromocoes::IndiceItem(const QModelIndex& promocao, const QString& produtoId,
                                        double minimo) const {
    for (int linha = 1; linha < rowCount(promocao); ++linha) {
        const QModelIndex indice = index(linha, 0, promocao);
        const ItemPromocao* item = Item(indice);
        if (item && item->PRODUTO_ID == produtoId && item->QUANTIDADE == minimo)
            return indice;
    }
    return {};
}

// The parent's row is stored plus 1 so that 0 remains free to mean the top level. The shift needs
// a 64-bit quintptr.
QModelIndex ModeloPromocoes::index(int linha, int coluna, const QModelIndex& pai) const {
    if (!hasIndex(linha, coluna, pai))
        return {};
    switch (NivelDe(pai)) {
    case Nenhum:
        return createIndex(linha, coluna, quintptr(0));
    case NivelPromocao:
        return createIndex(linha, coluna, quintptr(pai.row() + 1));
    case NivelItem:
        return createIndex(linha, coluna, (quintptr(pai.row() + 1) << kDeslocamento) | pai.internalId());
    case NivelBrinde:
        break;
    }
    return {};
}

// Reverses the coding of index: item id 3 leads to promotion row 2, and a gift with 5 above and 3
// below leads to item row 4 with id 3.
QModelIndex ModeloPromocoes::parent(const QModelIndex& indice) const {
    switch (NivelDe(indice)) {
    case NivelItem:
        return createIndex(int(indice.internalId()) - 1, 0, quintptr(0));
    case NivelBrinde:
        return createIndex(int(indice.internalId() >> kDeslocamento) - 1, 0,
                           indice.internalId() & 0xFFFFFFFFu);
    case Nenhum:
    case NivelPromocao:
        break;
    }
    return {};
}

// The extra 1 is the caption. A promotion without items still has that row, while a product
// without gifts has none and cannot be expanded. Captions have no children, as Item gives null for
// them.
int ModeloPromocoes::rowCount(const QModelIndex& pai) const {
    if (pai.isValid() && pai.column() != 0)
        return 0;
    switch (NivelDe(pai)) {
    case Nenhum:
        return int(lidas_.promocoes.size());
    case NivelPromocao:
        return size_t(pai.row()) < itensDe_.size() ? 1 + int(itensDe_[size_t(pai.row())].size()) : 0;
    case NivelItem: {
        const ItemPromocao* item = Item(pai);
        const std::vector<int>* brindes = item ? BrindesDe(*item) : nullptr;
        return brindes ? 1 + int(brindes->size()) : 0;
    }
    case NivelBrinde:
        break;
    }
    return 0;
}

int ModeloPromocoes::columnCount(const QModelIndex&) const {
    return NumeroColunas;
}

QVariant ModeloPromocoes::TextoPromocao(const PromocaoCliente& promocao, int coluna) const {
    switch (coluna) {
    case Codigo:
        return promocao.TABELA_ID;
    case Coluna2:
        return promocao.NOME_TABELA;
    case Coluna3:
        return promocao.CONDICAO_PGTO;
    case Coluna4:
        return promocao.DATA_FINAL.toString(QStringLiteral("dd/MM/yyyy"));
    case Coluna5:
        return promocao.TIPO_DESCRICAO;
    default:
        return {};
    }
}

QVariant ModeloPromocoes::TextoItem(const ItemPromocao& item, int coluna) const {
    switch (coluna) {
    case Codigo:
        return item.PRODUTO_ID;
    case Qtde:
        // No quantity and zero both show a blank cell, so combos do not display a 0.
        return item.QUANTIDADE_PEDIR.value_or(0) > 0 ? QString::number(*item.QUANTIDADE_PEDIR) : QString();
    case Coluna2:
        return item.CODIGO_BARRA;
    case Coluna3:
        return item.NOME_PRODUTO;
    case Coluna4:
        return item.NOME_FABRICANTE;
    case Coluna5:
        return Inteiro(item.QUANTIDADE);
    case Coluna6:
        return Inteiro(item.QUANTIDADE_MAXIMA);
    case Coluna7:
        return Dinheiro(item.PRECO);
    case Coluna8:
        return Dinheiro(item.DESCONTO2);
    case Coluna9:
        return Dinheiro(item.PRECO_LIQUIDO);
    case Coluna10:
        return Inteiro(item.PRAZO);
    case Coluna11:
        return item.ESTOQUE;
    default:
        return {};
    }
}

QVariant ModeloPromocoes::TextoBrinde(const BrindePromocao& brinde, const ItemPromocao& item,
                                      int coluna) const {
    // The net price of a gift is worked out when a cell is drawn, from the working setting and the
    // setting of the item's promotional table; nothing is cached.
    const LiquidoPromocao liquido = CalculaBrindePromocao(brinde, respeita_, item.RESPEITA_PRECO_MIN_PRODUTO);
    switch (coluna) {
    case Codigo:
        return brinde.PRODUTO_ID;
    case Coluna2:
        return brinde.CODIGO_BARRA;
    case Coluna3:
        return brinde.NOME_PRODUTO;
    case Coluna4:
        return brinde.NOME_FABRICANTE;
    case Coluna5:
        return Inteiro(brinde.QUANTIDADE);
    case Coluna6:
        return Dinheiro(brinde.PRECO);
    case Coluna7:
        return Dinheiro(liquido.DESCONTO2);
    case Coluna8:
        return Dinheiro(liquido.PRECO_LIQUIDO);
    case Coluna9:
        return Inteiro(brinde.PRAZO);
    default:
        return {};
    }
}

// Captions are answered first, because Item gives null for them and the later branches would
// return nothing.
QVariant ModeloPromocoes::data(const QModelIndex& indice, int papel) const {
    // Refuses indexes of another model or out of range, which keeps the caption arrays from being
    // read past their end.
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid))
        return {};
    const Nivel nivel = NivelDe(indice);
    const int coluna = indice.column();
    if (Legenda(indice)) {
        const auto& legendas = nivel == NivelItem ? kColunasItem : kColunasBrinde;
        if (papel == Qt::DisplayRole)
            return legendas[size_t(coluna)];
        if (papel == Qt::BackgroundRole)
            return QColor(226, 230, 236);
        if (papel == Qt::FontRole) {
            QFont fonte;
            fonte.setBold(true);
            return fonte;
        }
        return {};
    }
    if (nivel == NivelPromocao) {
        const PromocaoCliente* promocao = Promocao(indice);
        if (!promocao)
            return {};
        if (papel == Qt::DisplayRole)
            return TextoPromocao(*promocao, coluna);
        if (papel == Qt::BackgroundRole && promocao->Combo())
            return QColor(166, 228, 223);
        if (papel == Qt::ToolTipRole && promocao->Combo() && coluna == Codigo)
            return QStringLiteral("Inserir no pedido");
        return {};
    }
    const ItemPromocao* item = Item(indice);
    if (!item)
        return {};
    if (nivel == NivelItem) {
        // EditRole returns the same text as the display, so the editor opens with the quantity
        // shown, or empty.
        if (papel == Qt::DisplayRole || papel == Qt::EditRole)
            return TextoItem(*item, coluna);
        if (papel == Qt::ForegroundRole) {
            // The text colour depends on the item and covers its whole row; the background below
            // marks the quantity column alone.
            const QColor cor = CorTexto(CorItemPromocao(*item));
            return cor.isValid() ? QVariant(cor) : QVariant();
        }
        if (papel == Qt::BackgroundRole && coluna == Qtde)
            return QColor(211, 255, 225);
        return {};
    }
    const BrindePromocao* brinde = Brinde(indice);
    if (brinde && papel == Qt::DisplayRole)
        return TextoBrinde(*brinde, *item, coluna);
    return {};
}

// The header names the promotion columns only; the detail levels carry their names in row 0.
QVariant ModeloPromocoes::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= NumeroColunas)
        return {};
    return kColunasPromocao[size_t(secao)];
}

// Captions are enabled but not selectable. A quantity cell is editable only while
// RecusaDigitacaoPromocao returns an empty text for the item and its promotion.
Qt::ItemFlags ModeloPromocoes::flags(const QModelIndex& indice) const {
    if (!indice.isValid())
        return Qt::NoItemFlags;
    if (Legenda(indice))
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (NivelDe(indice) == NivelItem && indice.column() == Qtde) {
        const ItemPromocao* item = Item(indice);
        const PromocaoCliente* promocao = Promocao(indice);
        if (item && promocao && RecusaDigitacaoPromocao(*promocao, *item).isEmpty())
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}

// flags is asked again, so a call from outside the view meets the same refusal. True means the
// text was passed on, not that the quantity was accepted. indice is not used after the signal,
// whose receiver may replace the rows.
bool ModeloPromocoes::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    if (papel != Qt::EditRole || !(flags(indice) & Qt::ItemIsEditable))
        return false;
    emit QuantidadeDigitada(indice, valor.toString());
    return true;
}

} // namespace orvik
