/*
 * Serves a ready-made tree of text rows to a Qt view. The caller grows the tree with Filho and
 * hands it to Define, which links each node to its parent and row number; index, parent and data
 * then rely on those links. An index carries the parent node in its internal pointer, not its own
 * node, so No needs the row number as well. Nodes added after Define have no links and the view is
 * not told of them.
 */
#include "rules/ui/ModeloArvore.h"

#include <QFont>

namespace orvik {

// The new node belongs to this one. The returned pointer stays valid while filhos grows, because
// the vector moves the unique_ptr and not the node.
NoArvore* NoArvore::Filho(QStringList textosFilho) {
    auto filho = std::make_unique<NoArvore>();
    filho->textos = std::move(textosFilho);
    filhos.push_back(std::move(filho));
    return filhos.back().get();
}

ModeloArvore::ModeloArvore(QStringList cabecalhos, QObject* pai)
    : QAbstractItemModel(pai), cabecalhos_(std::move(cabecalhos)), raiz_(std::make_unique<NoArvore>()) {}

// raiz must not be null, as the walk dereferences it. The old tree is destroyed here, so node
// pointers and indexes obtained earlier are dead; the reset tells the views.
void ModeloArvore::Define(std::unique_ptr<NoArvore> raiz, QList<int> colunasDireita) {
    beginResetModel();
    raiz_ = std::move(raiz);
    colunasDireita_ = std::move(colunasDireita);
    // An explicit stack reaches every depth; the root itself keeps a null pai_.
    std::vector<NoArvore*> pendentes{raiz_.get()};
    while (!pendentes.empty()) {
        NoArvore* no = pendentes.back();
        pendentes.pop_back();
        for (size_t i = 0; i < no->filhos.size(); ++i) {
            no->filhos[i]->pai_ = no;
            no->filhos[i]->linha_ = int(i);
            pendentes.push_back(no->filhos[i].get());
        }
    }
    endResetModel();
}

// An invalid index stands for the root, as Qt asks for the top rows that way.
const NoArvore* ModeloArvore::NoPai(const QModelIndex& pai) const {
    return pai.isValid() ? No(pai) : raiz_.get();
}

const NoArvore* ModeloArvore::No(const QModelIndex& indice) const {
    // An index of another model carries a foreign pointer that must not be cast to a node.
    if (!indice.isValid() || indice.model() != this)
        return nullptr;
    const auto* pai = static_cast<const NoArvore*>(indice.internalPointer());
    return pai->filhos[size_t(indice.row())].get();
}

// hasIndex checks the range through rowCount and columnCount, so No can later use the row without
// checking it.
QModelIndex ModeloArvore::index(int linha, int coluna, const QModelIndex& pai) const {
    if (!hasIndex(linha, coluna, pai))
        return {};
    return createIndex(linha, coluna, const_cast<NoArvore*>(NoPai(pai)));
}

QModelIndex ModeloArvore::parent(const QModelIndex& indice) const {
    if (!indice.isValid())
        return {};
    auto* pai = static_cast<NoArvore*>(indice.internalPointer());
    if (pai == raiz_.get())
        return {};
    // For a child of the second top row, the pointer is that row's node: the result is row 1,
    // column 0, carrying the root. A top row carries the root itself and so has no parent.
    return createIndex(pai->linha_, 0, pai->pai_);
}

int ModeloArvore::rowCount(const QModelIndex& pai) const {
    // Only column 0 has children, the usual Qt convention for trees.
    if (pai.column() > 0)
        return 0;
    return int(NoPai(pai)->filhos.size());
}

int ModeloArvore::columnCount(const QModelIndex&) const {
    return int(cabecalhos_.size());
}

QVariant ModeloArvore::data(const QModelIndex& indice, int papel) const {
    const NoArvore* no = No(indice);
    if (!no)
        return {};
    const int coluna = indice.column();
    switch (papel) {
    case Qt::DisplayRole:
        // A row may have fewer texts than there are columns; the rest stay blank.
        return coluna < no->textos.size() ? no->textos.at(coluna) : QString();
    case Qt::CheckStateRole:
        // colunaMarca is -1 by default and then matches no column. flags does not offer user
        // checking, so the box only displays marcado.
        if (coluna == no->colunaMarca)
            return no->marcado ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::FontRole:
        if (no->titulo) {
            QFont negrito;
            negrito.setBold(true);
            return negrito;
        }
        return {};
    case Qt::TextAlignmentRole:
        // Applies to top rows alone; captions and nested rows keep the default alignment.
        if (!no->titulo && no->pai_ == raiz_.get() && colunasDireita_.contains(coluna))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant ModeloArvore::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < cabecalhos_.size())
        return cabecalhos_.at(secao);
    return {};
}

Qt::ItemFlags ModeloArvore::flags(const QModelIndex& indice) const {
    if (!indice.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace orvik
