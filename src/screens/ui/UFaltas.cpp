/*
 * Shows the products returned by ProdutosFalta in a read-only grid and offers two ways on: copying
 * a code of the current row, or starting a new order. The list is read again whenever the program
 * shows the window, and Carrega can also be called from outside. The order screen is reached only
 * through the home window and a flag in the shared EntregaPedido() values.
 */
#include "screens/ui/UFaltas.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "app/ParametrosTrabalho.h"
#include "app/ValoresEntregaPedido.h"
#include "app/ui/CorTela.h"
#include "app/ui/UHome.h"
#include "db/TDM.h"
#include "platform/Relogio.h"
#include "screens/ProdutosFalta.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace orvik {

TFFaltas::TFFaltas(TFHome& home, QWidget* pai) : QWidget(pai), home_(home) {
    setObjectName(QStringLiteral("FFaltas"));
    setWindowTitle(QStringLiteral("Produtos que estavam em falta"));
    // Closing also destroys the window, so a pointer to it must not be kept after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CorTela(Trabalho().COR_PADRAO));
    setPalette(paleta);

    modelo_ = new QStandardItemModel(0, 4, this);
    modelo_->setHorizontalHeaderLabels({QStringLiteral("Código Barra"), QStringLiteral("Nome Produto"),
                                        QStringLiteral("Fabricante"), QStringLiteral("PRODUTO_ID")});
    grade_ = new QTableView(this);
    grade_->setModel(modelo_);
    // Hidden but still filled, because "Copiar Codigo Produto" reads the id from this column.
    grade_->setColumnHidden(ProdutoId, true);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grade_, &QWidget::customContextMenuRequested, this, [this](const QPoint& ponto) {
        QMenu menu(this);
        connect(menu.addAction(QStringLiteral("Copiar Codigo de Barras")), &QAction::triggered, this,
                &TFFaltas::CopiaCodigoBarras);
        connect(menu.addAction(QStringLiteral("Copiar Codigo Produto")), &QAction::triggered, this,
                &TFFaltas::CopiaCodigoProduto);
        // exec() waits for the choice, so the menu can live on the stack. The point comes in
        // viewport coordinates, not in those of the grid with its header.
        menu.exec(grade_->viewport()->mapToGlobal(ponto));
    });

    btCarregar_ = new QPushButton(QStringLiteral("Carregar itens"), this);
    connect(btCarregar_, &QPushButton::clicked, this, &TFFaltas::CarregarItens);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grade_, 1);
    layout->addWidget(btCarregar_, 0, Qt::AlignRight);
    resize(700, 450);
}

TFFaltas::~TFFaltas() = default;

void TFFaltas::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; they don't run the query again.
    if (!evento->spontaneous())
        Carrega();
}

void TFFaltas::Carrega() {
    // Removing the rows keeps the header labels, which clear() would drop. It happens before the
    // query, so a failure leaves no old rows on display.
    modelo_->removeRows(0, modelo_->rowCount());
    try {
        // The order of the items must match the Coluna enum, which the copy commands use as column
        // numbers. The model takes ownership of the items.
        for (const ProdutoFalta& produto : ProdutosFalta(home_.DM().conexao(), Relogio::Atual().Agora()))
            modelo_->appendRow(
                {new QStandardItem(produto.codigoBarra), new QStandardItem(produto.nomeProduto),
                 new QStandardItem(produto.nomeFabricante), new QStandardItem(produto.produtoId)});
    } catch (const Falha& falha) {
        home_.Prompter().ExibirErro(falha.Mensagem());
    }
    grade_->resizeColumnsToContents();
}

void TFFaltas::CarregarItens() {
    // Set before NovoPedido(), so the flag is already there while the order is being opened.
    EntregaPedido().AbrirFaltas = true;
    home_.NovoPedido();
    close();
}

void TFFaltas::CopiaCodigoBarras() {
    CopiaColuna(CodigoBarra);
}

void TFFaltas::CopiaCodigoProduto() {
    CopiaColuna(ProdutoId);
}

// Uses the row of the current cell, whichever column it is in: with the cursor on row 2, ProdutoId
// reads row 2, column 3.
void TFFaltas::CopiaColuna(Coluna coluna) {
    const QModelIndex atual = grade_->currentIndex();
    if (!atual.isValid()) {
        home_.Prompter().ExibirMensagem(QStringLiteral("Nenhum produto foi selecionado!"),
                                        TipoMensagem::Informacao, Botao::Fechar, Botao::Fechar);
        return;
    }
    QApplication::clipboard()->setText(modelo_->index(atual.row(), coluna).data().toString());
}

} // namespace orvik
