/*
 * Lists the lines of one order in a grid with a find box above it. The lines are moved into a
 * source model, and a proxy between it and the grid hides the rows that don't match the typed
 * text. Rows of the grid are therefore proxy rows and must be mapped back before the source model
 * is asked for an item.
 */
#include "screens/ui/PainelItensPedido.h"

#include "screens/ui/ModeloItensPedido.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace orvik {

PainelItensPedido::PainelItensPedido(std::vector<ItemPedidoLista> itens, QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("Itens"));
    modelo_ = new ModeloItensPedido(this);
    modelo_->Carrega(std::move(itens));
    filtro_ = new QSortFilterProxyModel(this);
    filtro_->setSourceModel(modelo_);
    // Column -1 makes the proxy search every column of the source model, including those the grid
    // hides below.
    filtro_->setFilterKeyColumn(-1);
    filtro_->setFilterCaseSensitivity(Qt::CaseInsensitive);

    edBusca_ = new QLineEdit(this);
    edBusca_->setPlaceholderText(QStringLiteral("Digite o texto a procurar..."));
    edBusca_->setClearButtonEnabled(true);
    connect(edBusca_, &QLineEdit::textChanged, filtro_, &QSortFilterProxyModel::setFilterFixedString);

    grade_ = new QTableView(this);
    grade_->setModel(filtro_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setContextMenuPolicy(Qt::CustomContextMenu);
    grade_->verticalHeader()->hide();
    for (int coluna = ModeloItensPedido::PedidoId; coluna < ModeloItensPedido::Colunas; ++coluna)
        grade_->setColumnHidden(coluna, true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(edBusca_);
    layout->addWidget(grade_, 1);
    // Room for the lines up to 300 pixels; a longer order scrolls inside.
    const int linhas = grade_->verticalHeader()->defaultSectionSize() * modelo_->rowCount();
    // With a box of 24, a header of 24 and 5 lines of 30, the height is 24 + 24 + 150 + 12 = 210;
    // 20 lines would give 660 and are cut to 300. It is set once from the unfiltered model, so
    // searching does not resize the panel.
    const int altura =
        edBusca_->sizeHint().height() + grade_->horizontalHeader()->sizeHint().height() + linhas + 12;
    setFixedHeight(std::min(altura, 300));
}

const ItemPedidoLista* PainelItensPedido::ItemAtual() const {
    // Without a current cell the index is invalid, and it stays invalid through the mapping.
    const QModelIndex atual = filtro_->mapToSource(grade_->currentIndex());
    return atual.isValid() ? &modelo_->Item(atual.row()) : nullptr;
}

void PainelItensPedido::AjustaColunas() {
    grade_->resizeColumnsToContents();
}

} // namespace orvik
