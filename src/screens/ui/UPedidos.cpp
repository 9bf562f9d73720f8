/*
 * Shows the orders as a tree in which each has a child row holding a panel of its lines, and
 * passes the user's actions on the focused order to acoes_. Reabre is the hub: it reads orders and
 * lines afresh, groups the lines in itens_ and refills the model, and Expandiu later builds a
 * panel from itens_ when its order is opened. Showing or activating the window and the change
 * signal of home_ all lead to Reabre. Pointers into the model must not be used across it.
 */
#include "screens/ui/UPedidos.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "app/ParametrosTrabalho.h"
#include "app/ui/CorTela.h"
#include "app/ui/ProtegeAcao.h"
#include "app/ui/UHome.h"
#include "db/TDM.h"
#include "platform/Relogio.h"
#include "screens/AcoesPedido.h"
#include "screens/ui/DelegadoCorSelecionada.h"
#include "screens/ui/ModeloPedidos.h"
#include "screens/ui/PainelItensPedido.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShowEvent>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

namespace orvik {

TFPedidos::TFPedidos(TFHome& home, QWidget* pai) : QWidget(pai), home_(home) {
    setObjectName(QStringLiteral("FPedidos"));
    setWindowTitle(QStringLiteral("Lista de Pedidos"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CorTela(Trabalho().COR_PADRAO));
    setPalette(paleta);
    // acoes_ gets two ways back into this window: one switches to the order form and closes the
    // list, the other reloads the list. Both need the widgets created below, so neither may be
    // called during construction.
    acoes_ = std::make_unique<AcoesPedido>(
        home_.DM().conexao(), home_.Prompter(), home_.Estado(), [this] { AbreFormulario(); },
        [this] { Reabre(); });

    titulo_ = new QLabel(QStringLiteral("Lista de Pedidos"), this);
    QFont fonte = titulo_->font();
    fonte.setBold(true);
    fonte.setPointSize(fonte.pointSize() + 4);
    titulo_->setFont(fonte);

    modelo_ = new ModeloPedidos(this);
    arvore_ = new QTreeView(this);
    arvore_->setModel(modelo_);
    arvore_->setItemDelegate(new DelegadoCorSelecionada(arvore_));
    arvore_->setSelectionBehavior(QAbstractItemView::SelectRows);
    arvore_->setSelectionMode(QAbstractItemView::SingleSelection);
    arvore_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows differ in height: the one holding a panel of lines is much taller than an order's own
    // row.
    arvore_->setUniformRowHeights(false);
    arvore_->setAlternatingRowColors(false);
    arvore_->setColumnHidden(ModeloPedidos::StatusId, true);
    arvore_->setContextMenuPolicy(Qt::CustomContextMenu);
    arvore_->installEventFilter(this);
    connect(arvore_, &QTreeView::expanded, this, Protegida(home_.Prompter(), this, &TFPedidos::Expandiu));

    menuPedido_ = new QMenu(this);
    acEditar_ = menuPedido_->addAction(QStringLiteral("Editar Pedido"));
    acExcluir_ = menuPedido_->addAction(QStringLiteral("Excluir Pedido"));
    acClonar_ = menuPedido_->addAction(QStringLiteral("Clonar Pedido"));
    acBuscarRetornos_ = menuPedido_->addAction(QStringLiteral("Buscar Retornos"));
    acRemover_ = menuPedido_->addAction(QStringLiteral("Remover pedido da lista"));
    // Each entry looks up the focused order when it is triggered, not when it is connected, so one
    // connection serves whatever row is current.
    const auto liga = [this](QAction* acao, void (TFPedidos::*metodo)(const PedidoLista&)) {
        connect(acao, &QAction::triggered, this, [this, metodo] { ExecutaNoFocado(metodo); });
    };
    liga(acEditar_, &TFPedidos::Editar);
    liga(acExcluir_, &TFPedidos::Excluir);
    liga(acClonar_, &TFPedidos::Clonar);
    liga(acBuscarRetornos_, &TFPedidos::BuscarRetornos);
    liga(acRemover_, &TFPedidos::Remover);
    connect(arvore_, &QWidget::customContextMenuRequested, this, [this](const QPoint& ponto) {
        const QModelIndex indice = arvore_->indexAt(ponto);
        // No menu opens over empty space or over a row of lines.
        if (!indice.isValid() || modelo_->EhItens(indice))
            return;
        // The clicked row is made current first, because both PreparaMenuPedido and the entries'
        // actions work from the current row.
        arvore_->setCurrentIndex(indice);
        PreparaMenuPedido();
        menuPedido_->popup(arvore_->viewport()->mapToGlobal(ponto));
    });

    // Coming back to the list always shows the current database.
    connect(home_.AreaFilhas(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* janela) {
        // The signal also comes with null when no subwindow is active, and for other windows. A
        // list not yet visible is skipped, as showEvent loads it.
        if (janela && janela == parentWidget() && isVisible())
            ProtegeAcao(home_.Prompter(), [this] { Reabre(); });
    });
    // The worker's refresh after uploads and returns; a failure there is not the user's business.
    connect(&home_, &TFHome::PedidosAlterados, this, [this] {
        try {
            Reabre();
        } catch (const Falha&) {
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo_);
    layout->addWidget(arvore_, 1);
    resize(1000, 600);
}

TFPedidos::~TFPedidos() = default;

void TFPedidos::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (!evento->spontaneous())
        ProtegeAcao(home_.Prompter(), [this] { Reabre(); });
}

void TFPedidos::Reabre() {
    // The focus is remembered by order number because the rows themselves are replaced; 0 stands
    // for no focused order. If that order is gone from the new list, no row is made current.
    const int focado = PedidoFocado() ? PedidoFocado()->PEDIDO_ID : 0;
    arvore_->collapseAll();
    // Both queries finish before itens_ or the model changes, so if one throws, the old rows stay,
    // only collapsed.
    std::vector<PedidoLista> pedidos = PedidosLista(home_.DM().conexao());
    std::map<int, std::vector<ItemPedidoLista>> itens;
    // Lines of orders 7, 7 and 9 become two entries under 7 and one under 9, in the order read. An
    // order without lines gets no key.
    for (ItemPedidoLista& item : ItensPedidosLista(home_.DM().conexao()))
        itens[item.PEDIDO_ID].push_back(std::move(item));
    itens_ = std::move(itens);
    modelo_->Carrega(std::move(pedidos));
    for (int linha = 0; linha < modelo_->rowCount(); ++linha) {
        const QModelIndex indice = modelo_->index(linha, 0);
        // Spans the child row across all columns, so the panel later set on its first column has
        // the tree's full width. New rows lose the setting, so it is repeated at each load.
        arvore_->setFirstColumnSpanned(0, indice, true);
        if (modelo_->PedidoDe(indice)->PEDIDO_ID == focado)
            arvore_->setCurrentIndex(indice);
    }
    for (int coluna = 0; coluna < ModeloPedidos::Colunas; ++coluna)
        arvore_->resizeColumnToContents(coluna);
}

void TFPedidos::Expandiu(const QModelIndex& indice) {
    const PedidoLista* pedido = modelo_->PedidoDe(indice);
    if (!pedido || modelo_->EhItens(indice))
        return;
    arvore_->setCurrentIndex(indice);
    const QModelIndex linhaItens = modelo_->index(0, 0, indice);
    auto* painel = qobject_cast<PainelItensPedido*>(arvore_->indexWidget(linhaItens));
    // The panel is made at the first expansion after a load and reused when the order is collapsed
    // and opened again.
    if (!painel) {
        // An order missing from itens_ gets an empty panel; find is used so that the lookup adds
        // no key.
        const auto itens = itens_.find(pedido->PEDIDO_ID);
        painel =
            new PainelItensPedido(itens == itens_.end() ? std::vector<ItemPedidoLista>{} : itens->second);
        painel->setProperty("pedido", pedido->PEDIDO_ID);
        painel->Grade()->installEventFilter(this);
        // The panel is the connection's context, so the handler goes away with it.
        connect(painel->Grade(), &QWidget::customContextMenuRequested, painel,
                [this, painel](const QPoint& ponto) {
                    QMenu menu;
                    QAction* barra = menu.addAction(QStringLiteral("Copiar Código de Barras"));
                    menu.addAction(QStringLiteral("Copiar Código Produto"));
                    QAction* escolhida = menu.exec(painel->Grade()->viewport()->mapToGlobal(ponto));
                    // exec gives null when the menu is dismissed. Otherwise the choice is one of
                    // two, so comparing with barra is enough to tell barcode from product code.
                    if (escolhida)
                        ProtegeAcao(home_.Prompter(), [&] { CopiaDoItem(painel, escolhida == barra); });
                });
        // The tree takes ownership of the panel and deletes it when its row goes.
        arvore_->setIndexWidget(linhaItens, painel);
    }
    painel->AjustaColunas();
}

// Also gives nullptr for an order in the list that was not expanded since the last load, as its
// panel does not exist yet.
PainelItensPedido* TFPedidos::Itens(int pedidoId) const {
    for (int linha = 0; linha < modelo_->rowCount(); ++linha) {
        const QModelIndex indice = modelo_->index(linha, 0);
        if (modelo_->PedidoDe(indice)->PEDIDO_ID == pedidoId)
            return qobject_cast<PainelItensPedido*>(arvore_->indexWidget(modelo_->index(0, 0, indice)));
    }
    return nullptr;
}

const PedidoLista* TFPedidos::PedidoFocado() const {
    const QModelIndex atual = arvore_->currentIndex();
    // A focused row of lines counts as no order, so Delete does nothing there.
    return modelo_->EhItens(atual) ? nullptr : modelo_->PedidoDe(atual);
}

void TFPedidos::PreparaMenuPedido() {
    const PedidoLista* pedido = PedidoFocado();
    // What is offered depends on the order's status, its date and today's date, without the time.
    // With no focused order a default AcoesVisiveis is used.
    const AcoesVisiveis acoes =
        pedido ? AcoesPorStatus(pedido->STATUS_ID, pedido->DATA_PEDIDO, Relogio::Atual().Agora().date())
               : AcoesVisiveis{};
    acEditar_->setVisible(acoes.editar);
    acExcluir_->setVisible(acoes.excluir);
    acClonar_->setVisible(acoes.clonar);
    acBuscarRetornos_->setVisible(acoes.buscarRetornos);
    acRemover_->setVisible(acoes.remover);
}

void TFPedidos::CopiaDoItem(PainelItensPedido* painel, bool codigoBarra) {
    const ItemPedidoLista* item = painel ? painel->ItemAtual() : nullptr;
    const QString valor = item ? (codigoBarra ? item->CODIGO_BARRA : item->PRODUTO_ID) : QString();
    // A missing panel, no current line and a line whose requested code is empty all end in the
    // same message, and the clipboard keeps its content.
    if (valor.isEmpty()) {
        home_.Prompter().ExibirMensagem(QStringLiteral("Nenhum produto foi selecionado!"),
                                        TipoMensagem::Informacao, Botao::Ok, Botao::Ok);
        return;
    }
    QGuiApplication::clipboard()->setText(valor);
}

bool TFPedidos::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == arvore_ && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        ExecutaNoFocado(&TFPedidos::Excluir);
        // Consumed even when no order is focused, so the tree never sees Delete.
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// The action works on a copy: reopening the list replaces the row it came from.
void TFPedidos::ExecutaNoFocado(void (TFPedidos::*acao)(const PedidoLista&)) {
    const PedidoLista* focado = PedidoFocado();
    if (!focado)
        return;
    const PedidoLista pedido = *focado;
    ProtegeAcao(home_.Prompter(), [&] { (this->*acao)(pedido); });
}

void TFPedidos::Editar(const PedidoLista& pedido) {
    acoes_->Editar(pedido);
}

void TFPedidos::Clonar(const PedidoLista& pedido) {
    acoes_->Clonar(pedido);
}

void TFPedidos::Excluir(const PedidoLista& pedido) {
    acoes_->Excluir(pedido.PEDIDO_ID);
}

void TFPedidos::Remover(const PedidoLista& pedido) {
    acoes_->Remover(pedido.PEDIDO_ID);
}

// The order is ignored: the parameter only makes the method fit ExecutaNoFocado, which still
// requires a focused order before it runs.
void TFPedidos::BuscarRetornos(const PedidoLista&) {
    acoes_->BuscarRetornos();
}

// The order form is closed when open, "Novo Pedido" opens it afresh, and the list closes.
void TFPedidos::AbreFormulario() {
    if (QWidget* formulario = home_.Tela(QStringLiteral("EmissaoPedido"))) {
        // Inside the MDI area the form's parent is its frame; closing only the form would leave
        // that frame behind.
        QWidget* janela = formulario->parentWidget() ? formulario->parentWidget() : formulario;
        janela->close();
        // Deleted at once, since a deletion left to the event loop would keep the old form alive
        // while NovoPedido runs.
        delete janela;
    }
    home_.NovoPedido();
    QWidget* janela = parentWidget() ? parentWidget() : this;
    // Closing comes last, and a delete-on-close widget is deleted later from the event loop, so
    // acoes_ is still alive when this callback returns to it.
    janela->close();
}

} // namespace orvik
