/*
 * Lists the promotions open to the chosen customer and price table, and takes quantities typed on
 * their items. Inicio reads the choices and fills the model, both on show and when the MDI window
 * is activated again. A typed quantity passes through the key filter, the cell editor and the
 * model's signal, then reaches AceitaQuantidade through the event queue, which stores it and reads
 * the items again. Since a reading can replace the model's rows, methods carry ids across it and
 * look the indexes up afterwards. Several flags stop a step from starting again while it is still
 * running.
 */
#include "rules/ui/UPromocoes.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "app/ParametrosTrabalho.h"
#include "app/ui/CorTela.h"
#include "app/ui/JanelaMaximizada.h"
#include "app/ui/UHome.h"
#include "db/TDM.h"
#include "order/ConfigPadrao.h"
#include "order/FontesPreco.h"
#include "order/PesquisaProdutos.h"
#include "order/ui/UEmissaoPedido.h"
#include "platform/Relogio.h"
#include "rules/EntradaQuantidadePromocao.h"
#include "rules/ui/DelegadoPromocoes.h"
#include "rules/ui/ModeloPromocoes.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QTreeView>
#include <QVBoxLayout>

namespace orvik {

TFPromocoes::TFPromocoes(TFHome& home, QWidget* pai) : QWidget(pai), home_(home) {
    setObjectName(QStringLiteral("FPromocoes"));
    setWindowTitle(QStringLiteral("Promoções"));
    // Closing destroys the widget, so pointers to it must not be kept past the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CorTela(Trabalho().COR_PADRAO));
    setPalette(paleta);
    ajuste_ = new JanelaMaximizada(this);

    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Promoções"), this);
    QFont fonte = titulo->font();
    fonte.setPointSize(16);
    fonte.setBold(true);
    titulo->setFont(fonte);
    layout->addWidget(titulo);

    modelo_ = new ModeloPromocoes(this);
    cxGrid1_ = new QTreeView(this);
    cxGrid1_->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1_->setModel(modelo_);
    delegado_ = new DelegadoPromocoes(*modelo_, cxGrid1_);
    cxGrid1_->setItemDelegate(delegado_);
    cxGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    cxGrid1_->setContextMenuPolicy(Qt::CustomContextMenu);
    cxGrid1_->setAlternatingRowColors(false);
    cxGrid1_->header()->setStretchLastSection(false);
    // The grid is filtered for keys pressed while no editor is open; an open editor gets the same
    // filter when it is created.
    cxGrid1_->installEventFilter(this);
    layout->addWidget(cxGrid1_);
    menuItens_ = new QMenu(this);

    connect(cxGrid1_, &QTreeView::expanded, this, &TFPromocoes::Expandido);
    // The combo window expects ids that are each followed by a comma, so promotion 15 is passed as
    // "15,".
    connect(delegado_, &DelegadoPromocoes::BotaoCombo, this, [this](const QModelIndex& indice) {
        if (const PromocaoCliente* promocao = modelo_->Promocao(indice))
            extensoes_.AbrirCombo(promocao->TABELA_ID + QLatin1Char(','));
    });
    // Clears the Enter mark left by an earlier cell; otherwise leaving this editor with the mouse
    // could still move the focus to the next row.
    connect(delegado_, &DelegadoPromocoes::EditorCriado, this, [this](QWidget* editor) {
        enterNoEditor_ = false;
        editor->installEventFilter(this);
    });
    // Handled once the editor has closed: the items are read again then.
    connect(modelo_, &ModeloPromocoes::QuantidadeDigitada, this,
            [this](const QModelIndex& indice, const QString& texto) {
                const ItemPromocao* item = modelo_->Item(indice);
                if (!item)
                    return;
                // The lambda copies the ids, the minimum and the text instead of keeping item,
                // which points into model data that may be replaced before the queued call runs.
                // The Enter mark is captured now too, since the next editor resets it.
                QMetaObject::invokeMethod(
                    this,
                    [this, tabela = item->TABELA_ID, produto = item->PRODUTO_ID, minimo = item->QUANTIDADE,
                     texto,
                     proxima = enterNoEditor_] { AceitaQuantidade(tabela, produto, minimo, texto, proxima); },
                    Qt::QueuedConnection);
            });
    // The menu opens only over an item row; promotions and gifts have none.
    connect(cxGrid1_, &QWidget::customContextMenuRequested, this, [this](const QPoint& ponto) {
        if (modelo_->NivelDe(cxGrid1_->indexAt(ponto)) == ModeloPromocoes::NivelItem)
            MenuItens()->popup(cxGrid1_->viewport()->mapToGlobal(ponto));
    });
    // Rereads when the MDI window that holds this widget becomes active. The test on escolhas_
    // skips activations that come before the first start-up has found a customer and a table.
    connect(home_.AreaFilhas(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* janela) {
        if (janela && janela == parentWidget() && escolhas_)
            Inicio();
    });
}

TFPromocoes::~TFPromocoes() = default;

void TFPromocoes::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    ajuste_->Ajusta();
    if (!evento->spontaneous())
        Inicio();
}

void TFPromocoes::closeEvent(QCloseEvent* evento) {
    // Quantities typed here show in the order form.
    if (auto* pedido = qobject_cast<TFEmissaoPedido*>(home_.Tela(QStringLiteral("EmissaoPedido"))))
        pedido->AtualizarPedidos();
    evento->accept();
}

// The close is queued so that the show or activation event now running can finish before the
// widget is destroyed. fechando_ blocks another start-up in the meantime.
void TFPromocoes::Fecha() {
    fechando_ = true;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// ---- start-up ----------------------------------------------------------------------------------------

void TFPromocoes::Inicio() {
    // The question and error dialogs below let events run, and closing them can activate this
    // window again; without this test the start-up would nest.
    if (iniciando_ || fechando_)
        return;
    iniciando_ = true;
    const auto fim = qScopeGuard([this] { iniciando_ = false; });
    const QSqlDatabase banco = home_.DM().conexao();
    try {
        // An empty result means that no customer and table were chosen. The user is offered a new
        // order, and this window closes whatever the answer.
        escolhas_ = LeEscolhasPromocoes(banco, ConfigPadrao::DoPrograma());
        if (!escolhas_) {
            if (PerguntaEscolhasPromocoes(home_.Prompter()))
                home_.NovoPedido();
            Fecha();
            return;
        }
        // Must be set before the promotions are read, because it is passed to that reading. It is
        // kept as a member so that ReleItens can use the same set.
        combosIndisponiveis_ = IdsCitados(home_.CombosDesc(escolhas_->cliente.CLIENTE_ID));
        const ContextoPesquisa contexto = ContextoPesquisa::DoTrabalho(escolhas_->cliente, escolhas_->tabela,
                                                                       Relogio::Atual().Agora().date());
        // Both readings are arguments, so they finish before Define is entered. If one throws, the
        // model keeps its previous content.
        modelo_->Define(
            LePromocoesCliente(banco, contexto, combosIndisponiveis_, Trabalho().RESPEITA_PRECO_MIN_PRODUTO),
            LeBrindesPromocoes(banco, contexto), Trabalho().RESPEITA_PRECO_MIN_PRODUTO);
    } catch (const Falha& falha) {
        home_.Prompter().ExibirErro(falha.Mensagem());
        return;
    }
    cxGrid1_->setFocus();
    for (int coluna = 0; coluna < ModeloPromocoes::NumeroColunas; ++coluna)
        cxGrid1_->resizeColumnToContents(coluna);
}

// ---- levels ------------------------------------------------------------------------------------------

void TFPromocoes::Expandido(const QModelIndex& indice) {
    if (expandindo_)
        return;
    expandindo_ = true;
    const auto fim = qScopeGuard([this] { expandindo_ = false; });
    const QModelIndex pai = indice.parent();
    // Closes only the rows under the same parent, so opening an item does not close the promotion
    // that contains it.
    for (int linha = 0; linha < modelo_->rowCount(pai); ++linha)
        if (linha != indice.row())
            cxGrid1_->collapse(modelo_->index(linha, 0, pai));
    if (modelo_->NivelDe(indice) == ModeloPromocoes::NivelPromocao) {
        // The id is copied before the reread, since indice may no longer point to this promotion
        // afterwards.
        const QString tabela = modelo_->Promocao(indice)->TABELA_ID;
        ReleItens();
        const QModelIndex aberta = modelo_->IndicePromocao(tabela);
        // The new items may have closed the branch, so it is opened again. The flag is still set,
        // so the signal from this call does nothing.
        cxGrid1_->expand(aberta);
        const PromocaoCliente* promocao = modelo_->Promocao(aberta);
        // Combos are ordered in whole packages in their own window, so the quantity column is
        // hidden for them, and also when the promotion is no longer found.
        cxGrid1_->setColumnHidden(ModeloPromocoes::Qtde, !promocao || promocao->Combo());
    }
    for (int coluna = 0; coluna < ModeloPromocoes::NumeroColunas; ++coluna)
        cxGrid1_->resizeColumnToContents(coluna);
}

// The quantities change in the order form too: the items are read again before they are shown.
void TFPromocoes::ReleItens() {
    if (!escolhas_)
        return;
    try {
        const ContextoPesquisa contexto = ContextoPesquisa::DoTrabalho(escolhas_->cliente, escolhas_->tabela,
                                                                       Relogio::Atual().Agora().date());
        // Only the items of the reading are used; the list of promotions stays as the last
        // start-up left it.
        modelo_->AtualizaItens(LePromocoesCliente(home_.DM().conexao(), contexto, combosIndisponiveis_,
                                                  Trabalho().RESPEITA_PRECO_MIN_PRODUTO)
                                   .itens);
    } catch (const Falha& falha) {
        home_.Prompter().ExibirErro(falha.Mensagem());
    }
}

// ---- typing ------------------------------------------------------------------------------------------

bool TFPromocoes::eventFilter(QObject* objeto, QEvent* evento) {
    // Cell editors are children of the grid's viewport, which is how a key typed in one is told
    // from keys of other objects.
    if (evento->type() == QEvent::KeyPress &&
        (objeto == cxGrid1_ || objeto->parent() == cxGrid1_->viewport()))
        return TeclaNaQuantidade(static_cast<QKeyEvent*>(evento), objeto != cxGrid1_);
    return QWidget::eventFilter(objeto, evento);
}

// True when the key is kept from the cell.
bool TFPromocoes::TeclaNaQuantidade(QKeyEvent* evento, bool noEditor) {
    const QModelIndex atual = cxGrid1_->currentIndex();
    const ItemPromocao* item = modelo_->Item(atual);
    // Keys without text, such as the arrows, pass untouched, as do keys outside the quantity cell
    // of an item.
    if (modelo_->NivelDe(atual) != ModeloPromocoes::NivelItem || atual.column() != ModeloPromocoes::Qtde ||
        !item || evento->text().isEmpty())
        return false;
    // The refusal is checked at the first key, so the user hears the reason before typing a whole
    // number that would not be accepted.
    const QString recusa = RecusaDigitacaoPromocao(*modelo_->Promocao(atual), *item);
    if (!recusa.isEmpty()) {
        home_.Prompter().ExibirMensagem(recusa, TipoMensagem::Aviso, Botao::Fechar, Botao::Fechar);
        return true;
    }
    // A character that is not allowed is swallowed silently and never reaches the cell.
    if (!TeclaQuantidadePromocao(evento->text().at(0)))
        return true;
    // In an editor, Enter is only noted and passed on, so that the editor can commit; the move to
    // the next row comes later, in AceitaQuantidade. With no editor open there is nothing to
    // commit, so the focus moves at once and the key is kept.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        enterNoEditor_ = true;
        if (!noEditor) {
            const QModelIndex proxima = cxGrid1_->indexBelow(atual);
            if (proxima.isValid())
                cxGrid1_->setCurrentIndex(proxima.siblingAtColumn(ModeloPromocoes::Qtde));
            return true;
        }
    }
    return false;
}

void TFPromocoes::AceitaQuantidade(const QString& tabelaId, const QString& produtoId, double minimo,
                                   const QString& texto, bool proximaLinha) {
    // The item is looked up afresh, as the call was queued and the rows may have changed since. A
    // row that has gone gives a null item and the quantity is dropped.
    const QModelIndex indice = modelo_->IndiceItem(modelo_->IndicePromocao(tabelaId), produtoId, minimo);
    const ItemPromocao* lido = modelo_->Item(indice);
    if (aceitando_ || !lido || !QuantidadePromocaoAlterada(*lido, texto))
        return;
    // The dialogs raised below can let another queued quantity in; it is turned away while this
    // one is being handled.
    aceitando_ = true;
    const auto fim = qScopeGuard([this] { aceitando_ = false; });
    // A full copy is needed because lido points into the model, whose items may be replaced while
    // a dialog is open.
    const ItemPromocao item = *lido;
    RegrasEntrada regras;
    regras.qtd_estoque_popup = Trabalho().qtd_estoque_popup.ParaDouble();
    regras.perc_emb_padrao = Trabalho().perc_emb_padrao;
    const std::optional<qint64> quantidade = AceitaQuantidadePromocao(home_.Prompter(), item, texto, regras);
    const QString erro = GravaQuantidadePromocao(home_.DM().conexao(), item.PRODUTO_ID, quantidade);
    if (!erro.isEmpty())
        home_.Prompter().ExibirErro(QStringLiteral("Não foi possível gravar a quantidade do produto.\r") +
                                    erro);
    // The items are read again even after a failed write, so the cell returns to the stored
    // quantity instead of showing the typed one.
    ReleItens();
    const QModelIndex promocao = modelo_->IndicePromocao(tabelaId);
    cxGrid1_->expand(promocao);
    QModelIndex mesma =
        modelo_->IndiceItem(promocao, produtoId, minimo).siblingAtColumn(ModeloPromocoes::Qtde);
    // After Enter the focus goes one visible row down: from the second item to the third, for
    // example. On the last visible row it stays where it is.
    if (proximaLinha && cxGrid1_->indexBelow(mesma).isValid())
        mesma = cxGrid1_->indexBelow(mesma).siblingAtColumn(ModeloPromocoes::Qtde);
    cxGrid1_->setCurrentIndex(mesma);
}

// ---- pop-up menu -------------------------------------------------------------------------------------

QMenu* TFPromocoes::MenuItens() {
    // Clearing removes the actions of the previous call together with their connections, so one
    // click does not copy twice.
    menuItens_->clear();
    connect(menuItens_->addAction(QStringLiteral("Copiar Código de Barras")), &QAction::triggered, this,
            [this] { CopiaCampo(true); });
    connect(menuItens_->addAction(QStringLiteral("Copiar Código Produto")), &QAction::triggered, this,
            [this] { CopiaCampo(false); });
    return menuItens_;
}

void TFPromocoes::CopiaCampo(bool codigoBarra) {
    const QModelIndex atual = cxGrid1_->currentIndex();
    // Promotion and gift rows count as no selection here, even if the model can give an item for
    // them.
    const ItemPromocao* item =
        modelo_->NivelDe(atual) == ModeloPromocoes::NivelItem ? modelo_->Item(atual) : nullptr;
    if (!item) {
        home_.Prompter().ExibirMensagem(QStringLiteral("Nenhum produto foi selecionado!"),
                                        TipoMensagem::Informacao, Botao::Fechar, Botao::Fechar);
        return;
    }
    QApplication::clipboard()->setText(codigoBarra ? item->CODIGO_BARRA : item->PRODUTO_ID);
}

} // namespace orvik
