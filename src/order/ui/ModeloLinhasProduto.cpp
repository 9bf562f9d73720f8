/*
 * Shows shared, constant product rows in a table whose columns come from the grid's configuration.
 * A cell finds its field through the column's entry, and the free functions below turn that field
 * into text, an alignment or a sort key. Sorting moves only the row pointers, and Define applies
 * the last sort again to a new list. Typed quantities leave by a signal without touching the rows;
 * an accepted one comes back as a whole new row through AtualizaLinha.
 */
#include "order/ui/ModeloLinhasProduto.h"

#include "order/ui/AparenciaGrade.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <variant>

namespace orvik {

namespace {

using C = CampoProduto;

// The number a numeric field holds; nothing for text fields.
std::optional<double> Numero(const LinhaProduto& l, CampoProduto campo) {
    // An unset quantity gives nothing too, just as a text field does, so callers that must tell
    // the two apart test for QUANTIDADE themselves. The icon column answers with the stock figure,
    // which makes it sortable.
    switch (campo) {
    case C::PRAZO_VIEW:
        return l.PRAZO_VIEW;
    case C::PMC:
        return l.PMC;
    case C::PRECO:
        return l.PRECO;
    case C::DESCONTO:
        return l.DESCONTO;
    case C::VALOR_ST:
        return l.VALOR_ST;
    case C::TOTAL_ST:
        return l.TOTAL_ST;
    case C::PRECO_LIQUIDO:
        return l.PRECO_LIQUIDO;
    case C::TOTAL_LIQUIDO:
        return l.TOTAL_LIQUIDO;
    case C::TOTAL_LIQ_ESTOQUE:
        return l.TOTAL_LIQ_ESTOQUE;
    case C::DESCONTO_FIN:
        return l.DESCONTO_FIN;
    case C::DESCONTO_ADICIONAL_TOTAL:
        return l.DESCONTO_ADICIONAL_TOTAL;
    case C::CALCULO_PRAZO:
        return l.CALCULO_PRAZO;
    case C::ICONE_ESTOQUE:
        return l.ESTOQ.value_or(0);
    case C::QUANTIDADE:
        return l.QUANTIDADE ? std::optional<double>(*l.QUANTIDADE) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// Numeric fields end in the default and give an empty text, which is what an unset quantity shows.
QString Texto(const LinhaProduto& l, CampoProduto campo) {
    switch (campo) {
    case C::TRIBUTACAO:
        return l.TRIBUTACAO;
    case C::CODIGO_BARRA:
        return l.CODIGO_BARRA;
    case C::NOME_PRODUTO:
        return l.NOME_PRODUTO;
    case C::NOME_FABRICANTE:
        return l.NOME_FABRICANTE;
    case C::ESTOQUE:
        return l.ESTOQUE;
    case C::EMBALAGEM_PADRAO:
        return l.EMBALAGEM_PADRAO;
    case C::PRODUTO_ID:
        return l.PRODUTO_ID;
    case C::TABELA_PROMOCIONAL_ID_COMBO:
        return l.TABELA_PROMOCIONAL_ID_COMBO;
    case C::COMBO:
        return l.COMBO ? QStringLiteral("S") : QStringLiteral("N");
    case C::PROMOCAO:
        return l.PROMOCAO ? QStringLiteral("S") : QStringLiteral("N");
    case C::DATA_HORA_ALTERACAO:
        return l.DATA_HORA_ALTERACAO.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    default:
        return {};
    }
}

QString FormataNumero(CampoProduto campo, double numero) {
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    switch (campo) {
    case C::QUANTIDADE:
        // The cast drops decimals and the result has no grouping: 1200 gives "1200", where a price
        // of 1200.5 gives "1.200,50".
        return QString::number(qint64(numero));
    case C::PRAZO_VIEW:
        return QString::number(numero, 'f', 0);
    default:
        return brasil.toString(numero, 'f', 2);
    }
}

QString Formatado(const LinhaProduto& l, CampoProduto campo) {
    // This test comes first because the icon column does have a number, which would otherwise be
    // written beside the icon.
    if (campo == C::ICONE_ESTOQUE)
        return {};
    // The condition asks whether there is a number, not whether it differs from zero, so a price
    // of 0 shows as "0,00".
    if (const auto numero = Numero(l, campo))
        return FormataNumero(campo, *numero);
    return Texto(l, campo);
}

// The largest magnitude shows the most digits; a minus sign anywhere may stand in front of it.
QString NumeroMaisLargo(const LinhasProduto& linhas, CampoProduto campo) {
    // With -1500 and 20 in the column, the magnitude is 1500 and the flag is set, giving
    // "-1.500,00". Without rows the result is the text of zero.
    double maior = 0;
    bool negativo = false;
    for (const auto& linha : linhas)
        if (const auto numero = Numero(*linha, campo)) {
            maior = std::max(maior, std::abs(*numero));
            negativo = negativo || *numero < 0;
        }
    const QString texto = FormataNumero(campo, maior);
    return negativo ? QLatin1Char('-') + texto : texto;
}

// The value a column sorts by: numbers as numbers, the change time as time, the rest as text.
std::variant<double, QDateTime, QString> ChaveOrdem(const LinhaProduto& l, CampoProduto campo) {
    // As text, "02/01/2025" would come before "31/12/2024"; the time itself sorts in the right
    // order.
    if (campo == C::DATA_HORA_ALTERACAO)
        return l.DATA_HORA_ALTERACAO;
    // An unset quantity counts as 0 here. Left to the lines below it would become a text key, and
    // a variant puts all its numbers before its texts whatever their content.
    if (campo == C::QUANTIDADE)
        return static_cast<double>(l.QUANTIDADE.value_or(0));
    if (const auto numero = Numero(l, campo))
        return *numero;
    return Texto(l, campo);
}

} // namespace

ModeloLinhasProduto::ModeloLinhasProduto(ConfiguracaoGrade configuracao, QObject* pai)
    : QAbstractTableModel(pai), configuracao_(std::move(configuracao)) {}

ModeloLinhasProduto::~ModeloLinhasProduto() = default;

// The sort runs inside the reset, so views never see the new rows unsorted. Persistent indexes
// need no mapping here, as a reset invalidates them.
void ModeloLinhasProduto::Define(LinhasProduto linhas) {
    beginResetModel();
    linhas_ = std::move(linhas);
    if (colunaOrdem_ >= 0)
        Reordena(Permutacao());
    endResetModel();
}

// The pointer does not keep the row alive: Define or AtualizaLinha may release it, so it should
// not be held across them.
const LinhaProduto* ModeloLinhasProduto::Linha(int linha) const {
    if (linha < 0 || linha >= static_cast<int>(linhas_.size()))
        return nullptr;
    return linhas_[static_cast<std::size_t>(linha)].get();
}

// Searches from the top, so the first of two equal ids wins. The answer holds only until the rows
// are sorted or replaced.
int ModeloLinhasProduto::LinhaDoProduto(const QString& produtoId) const {
    for (std::size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i]->PRODUTO_ID == produtoId)
            return static_cast<int>(i);
    return -1;
}

// The row is replaced rather than written to because other lists may share it. It keeps its
// position even when its new value would sort elsewhere; the next sort or Define moves it.
void ModeloLinhasProduto::AtualizaLinha(int linha, LinhaProduto valores) {
    if (linha < 0 || linha >= rowCount())
        return;
    linhas_[static_cast<std::size_t>(linha)] = std::make_shared<const LinhaProduto>(std::move(valores));
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

// Unset values add 0. CamposRodape may not grow past the six places of the result, since its
// positions are used as subscripts.
std::array<double, 6> ModeloLinhasProduto::Somas() const {
    std::array<double, 6> somas{};
    for (const auto& linha : linhas_)
        for (std::size_t i = 0; i < CamposRodape.size(); ++i)
            somas[i] += Numero(*linha, CamposRodape[i]).value_or(0);
    return somas;
}

QString ModeloLinhasProduto::TextoMaisLargo(int coluna) const {
    if (coluna < 0 || coluna >= columnCount())
        return {};
    const CampoProduto campo = configuracao_.colunas[std::size_t(coluna)].campo;
    if (campo == C::ICONE_ESTOQUE)
        return {};
    // An empty sample row tells whether the field is numeric without needing a real one.
    // QUANTIDADE is named separately because it is optional and may give no number there.
    if (campo == C::QUANTIDADE || Numero(LinhaProduto(), campo))
        return NumeroMaisLargo(linhas_, campo);
    QString maisLargo;
    for (const auto& linha : linhas_) {
        QString texto = Texto(*linha, campo);
        // Length is counted in characters, so no font is needed here, and a tie keeps the earlier
        // text.
        if (texto.size() > maisLargo.size())
            maisLargo = std::move(texto);
    }
    return maisLargo;
}

int ModeloLinhasProduto::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int ModeloLinhasProduto::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(configuracao_.colunas.size());
}

QVariant ModeloLinhasProduto::data(const QModelIndex& indice, int papel) const {
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LinhaProduto& linha = *linhas_[static_cast<std::size_t>(indice.row())];
    const CampoProduto campo = configuracao_.colunas[static_cast<std::size_t>(indice.column())].campo;
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The editor opens with the same text the cell shows.
        return Formatado(linha, campo);
    case Qt::ForegroundRole:
        return CorTextoGrade(linha, configuracao_.pedido);
    case Qt::DecorationRole:
        return campo == C::ICONE_ESTOQUE ? QVariant(IconeEstoqueGrade(linha)) : QVariant();
    case Qt::ToolTipRole:
        return campo == C::ICONE_ESTOQUE ? QVariant(NomeIconeEstoqueGrade(linha)) : QVariant();
    case Qt::TextAlignmentRole:
        if (campo == C::ICONE_ESTOQUE || campo == C::TRIBUTACAO)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        // Testing the field as well as the number keeps cells with an unset quantity aligned right
        // like the others in their column.
        if (Numero(linha, campo) || campo == C::QUANTIDADE)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    default:
        return {};
    }
}

QVariant ModeloLinhasProduto::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= columnCount())
        return {};
    const ColunaProduto& coluna = configuracao_.colunas[static_cast<std::size_t>(secao)];
    if (papel == Qt::DisplayRole)
        return coluna.titulo;
    // A column without a hint falls through to the empty result, so no tooltip appears.
    if (papel == Qt::ToolTipRole && !coluna.dica.isEmpty())
        return coluna.dica;
    // Captions start at the left edge: the padded ones keep their first letters when the column is narrow.
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags ModeloLinhasProduto::flags(const QModelIndex& indice) const {
    Qt::ItemFlags resultado = QAbstractTableModel::flags(indice);
    // The validity test must stay first, as the two subscripts after it rely on it. setData asks
    // this method too, so the rule for combo rows lives only here.
    if (indice.isValid() &&
        configuracao_.colunas[static_cast<std::size_t>(indice.column())].campo == C::QUANTIDADE &&
        linhas_[static_cast<std::size_t>(indice.row())]->TABELA_PROMOCIONAL_ID_COMBO.isEmpty())
        resultado |= Qt::ItemIsEditable;
    return resultado;
}

// False is returned even after the signal, because the model itself has not changed. Whoever
// handles the signal decides on the raw text, which is not parsed here.
bool ModeloLinhasProduto::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    if (papel != Qt::EditRole || !(flags(indice) & Qt::ItemIsEditable))
        return false;
    emit QuantidadeDigitada(indice.row(), valor.toString());
    return false;
}

void ModeloLinhasProduto::sort(int coluna, Qt::SortOrder ordem) {
    // Header views use -1 for "no sort column"; such a request leaves the current order alone.
    if (coluna < 0 || coluna >= columnCount())
        return;
    // Both are stored before Permutacao is called because it reads them, and Define needs them
    // later.
    colunaOrdem_ = coluna;
    ordem_ = ordem;
    // Views must hear of the change before the rows move, so that they can save their positions as
    // persistent indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<int> permutacao = Permutacao();
    // Permutacao maps new rows to old ones, but persistent indexes need the reverse. For keys 30,
    // 10, 20 ascending it gives 1, 2, 0, and the inverse is 2, 0, 1: the old row 0 ends up in row
    // 2.
    std::vector<int> novaPosicao(permutacao.size());
    for (std::size_t i = 0; i < permutacao.size(); ++i)
        novaPosicao[static_cast<std::size_t>(permutacao[i])] = static_cast<int>(i);
    Reordena(permutacao);
    // Moving these makes the selection and the current cell follow their product instead of
    // staying at a row number.
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList depois;
    for (const QModelIndex& indice : antes)
        depois << index(novaPosicao[static_cast<std::size_t>(indice.row())], indice.column());
    changePersistentIndexList(antes, depois);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The old row of each new position, in the sort asked for; equal keys keep their order. Each row's key is
// taken once, and a list already in order (the search lists come sorted by name) is left as it is.
std::vector<int> ModeloLinhasProduto::Permutacao() const {
    const CampoProduto campo = configuracao_.colunas[static_cast<std::size_t>(colunaOrdem_)].campo;
    std::vector<std::variant<double, QDateTime, QString>> chaves;
    chaves.reserve(linhas_.size());
    for (const auto& linha : linhas_)
        chaves.push_back(ChaveOrdem(*linha, campo));
    // Descending order swaps the operands instead of negating the result. A negated test would be
    // true for equal keys, which breaks what the sort requires of a comparison and loses their
    // order.
    const auto antes = [&](const auto& a, const auto& b) {
        return ordem_ == Qt::AscendingOrder ? a < b : b < a;
    };
    std::vector<int> permutacao(linhas_.size());
    std::iota(permutacao.begin(), permutacao.end(), 0);
    if (std::is_sorted(chaves.begin(), chaves.end(), antes))
        return permutacao;
    // Row numbers are sorted while the keys stay put, so a number still finds its key throughout.
    std::stable_sort(permutacao.begin(), permutacao.end(), [&](int a, int b) {
        return antes(chaves[static_cast<std::size_t>(a)], chaves[static_cast<std::size_t>(b)]);
    });
    return permutacao;
}

// Pointers are moved out of the old list, so the permutation must name each old row exactly once:
// a repeated one would yield a null row.
void ModeloLinhasProduto::Reordena(const std::vector<int>& permutacao) {
    LinhasProduto ordenadas;
    ordenadas.reserve(linhas_.size());
    for (const int antiga : permutacao)
        ordenadas.push_back(std::move(linhas_[static_cast<std::size_t>(antiga)]));
    linhas_ = std::move(ordenadas);
}

} // namespace orvik
