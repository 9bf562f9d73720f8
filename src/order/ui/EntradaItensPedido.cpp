/*
 * Connects quantity entry in the search and order grids with the promotional ranges panel, the
 * database and the refresh of the order. One grid is active at a time, and the panel follows its
 * current product and the text remembered for it. Typing only updates that text and the panel; a
 * value handed over by a cell goes through QuantidadeDigitada, which has it judged and passes an
 * accepted one to Grava. Grava stores it, recalculates the row and then refreshes the order, at
 * once or through a short timer. Work that moves the focus or starts a search is mostly deferred
 * to the event loop.
 */
#include "order/ui/EntradaItensPedido.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "app/ParametrosTrabalho.h"
#include "app/ui/UHome.h"
#include "db/TDM.h"
#include "order/CalculoPreco.h"
#include "order/CombosAbrir.h"
#include "order/EntradaQuantidade.h"
#include "order/EscolhasPedido.h"
#include "order/FontesPreco.h"
#include "order/GravacaoQuantidade.h"
#include "order/PesquisaProdutos.h"
#include "order/ui/ComboLookup.h"
#include "order/ui/DelegadoLinhaProduto.h"
#include "order/ui/EditorQuantidade.h"
#include "order/ui/GradeTextoVazio.h"
#include "order/ui/ModeloFaixas.h"
#include "order/ui/ModeloLinhasProduto.h"
#include "order/ui/PainelFaixas.h"
#include "order/ui/UEmissaoPedido.h"
#include "platform/Relogio.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace orvik {

namespace {

// Position of a grid's remembered text in textos_.
std::size_t Indice(GradeItens grade) {
    return grade == GradeItens::Pesquisa ? 0 : 1;
}

bool Dentro(const QWidget* widget, const QWidget* pai) {
    // isAncestorOf is false for the widget itself and for widgets in another window, so callers
    // compare the grid separately and a dialog opened over the form does not count as inside it.
    // Null on either side, as when the application loses the focus, gives false.
    return widget && pai && pai->isAncestorOf(widget);
}

} // namespace

EntradaItensPedido::EntradaItensPedido(TFEmissaoPedido& pedido, TFHome& home)
    : QObject(&pedido), pedido_(pedido), home_(home) {
    tempoTotais_ = new QTimer(this);
    // Each start begins the 30 ms again, so values accepted in quick succession lead to a single
    // refresh after the last one.
    tempoTotais_->setSingleShot(true);
    tempoTotais_->setInterval(30);
    connect(tempoTotais_, &QTimer::timeout, this, [this] { pedido_.Extensoes().AtualizarPedidos(); });

    ExtensoesPedido& extensoes = pedido_.Extensoes();
    extensoes.CarregaPromocoes = [this] { CarregaPromocoes(); };
    extensoes.PiscaPainelFaixas = [this] { pedido_.Faixas()->Pisca(); };
    extensoes.QuantidadeDigitada = [this](const LinhaProduto& linha, const QString& texto, bool gradePedido) {
        QuantidadeDigitada(linha, texto, gradePedido ? GradeItens::Pedido : GradeItens::Pesquisa);
    };

    for (GradeItens grade : {GradeItens::Pesquisa, GradeItens::Pedido}) {
        GradeTextoVazio* tabela = Grade(grade);
        // The cast and the connections below need both grids to have their delegate, model and
        // selection model already; one that is replaced later would not be connected.
        auto* delegado = static_cast<DelegadoLinhaProduto*>(tabela->itemDelegate());
        connect(delegado, &DelegadoLinhaProduto::EditorCriado, this,
                [this, grade](EditorQuantidade* editor, int linha) { EditorCriado(editor, grade, linha); });
        connect(tabela->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, grade] {
            // The other grid may change its current row too, for example when it is refilled,
            // without taking over the panel.
            if (ativa_ == grade)
                MostraFaixas();
        });
        connect(Modelo(grade), &QAbstractItemModel::modelReset, this, [this, grade] {
            // The remembered text belongs to rows that are gone after a new search.
            if (grade == GradeItens::Pesquisa)
                Esquece(); // a new search
            if (ativa_ == grade)
                MostraFaixas();
        });
    }
    // The reader's next scan goes to the search box.
    connect(static_cast<DelegadoLinhaProduto*>(Grade(GradeItens::Pesquisa)->itemDelegate()),
            &DelegadoLinhaProduto::EnterNaQuantidade, this, [this] {
                if (Leitor())
                    QTimer::singleShot(0, this, &EntradaItensPedido::FocaPesquisaLeitor);
            });
    connect(pedido_.Pesquisa(), &QLineEdit::textEdited, this, [this] { Troca(GradeItens::Pesquisa); });
    pedido_.Pesquisa()->installEventFilter(this);
    // The application-wide signal also covers the cell editors, which are created and destroyed
    // while the form is open.
    connect(qApp, &QApplication::focusChanged, this, &EntradaItensPedido::FocoMudou);
}

EntradaItensPedido::~EntradaItensPedido() = default;

bool EntradaItensPedido::eventFilter(QObject* objeto, QEvent* evento) {
    // A click in a search box that already has the focus causes no focus change, so it is caught
    // here. The event is passed on and still places the cursor.
    if (objeto == pedido_.Pesquisa() && evento->type() == QEvent::MouseButtonPress)
        Troca(GradeItens::Pesquisa);
    return QObject::eventFilter(objeto, evento);
}

GradeTextoVazio* EntradaItensPedido::Grade(GradeItens grade) const {
    return grade == GradeItens::Pesquisa ? pedido_.GradePesquisa() : pedido_.GradePedido();
}

ModeloLinhasProduto* EntradaItensPedido::Modelo(GradeItens grade) const {
    return grade == GradeItens::Pesquisa ? pedido_.ModeloPesquisa() : pedido_.ModeloPedido();
}

ContextoPesquisa EntradaItensPedido::Contexto() const {
    // Customer and price table are dereferenced unchecked, so callers must make sure that both are
    // chosen.
    return ContextoPesquisa::DoTrabalho(*pedido_.Cliente(), *pedido_.Tabela(),
                                        Relogio::Atual().Agora().date());
}

bool EntradaItensPedido::Leitor() const {
    return pedido_.LeitorCodigoBarras()->isChecked();
}

bool EntradaItensPedido::ExigeEscolhas() {
    // The focus goes to the lookup that still needs a choice, and false tells the caller to drop
    // the key or the click.
    switch (VerificaEscolhas(home_.Prompter(), pedido_.Cliente() != nullptr, pedido_.Tabela() != nullptr)) {
    case FaltaEscolha::Cliente:
        pedido_.LookupCliente()->setFocus();
        return false;
    case FaltaEscolha::Tabela:
        pedido_.LookupTabela()->setFocus();
        return false;
    case FaltaEscolha::Nenhuma:
        break;
    }
    return true;
}

// ---- ranges ------------------------------------------------------------------------------------------

void EntradaItensPedido::CarregaPromocoes() {
    // Emptied before the check, so that without a customer or a price table no ranges of an
    // earlier choice remain.
    faixas_.Limpa();
    if (pedido_.Cliente() && pedido_.Tabela()) {
        try {
            faixas_.CarregaPromocoes(home_.DM().conexao(), Contexto(), Trabalho().RESPEITA_PRECO_MIN_PRODUTO);
        } catch (const Falha& falha) {
            home_.Prompter().ExibirErro(falha.Mensagem());
        }
    }
    MostraFaixas();
}

void EntradaItensPedido::Troca(GradeItens grade) {
    ativa_ = grade;
    MostraFaixas();
}

// The panel shows the focused product of the grid it follows, placed on the range the remembered text
// reaches; beside the order grid it covers that grid only.
void EntradaItensPedido::MostraFaixas() {
    PainelFaixas* painel = pedido_.Faixas();
    GradeTextoVazio* tabela = Grade(ativa_);
    const LinhaProduto* linha = Modelo(ativa_)->Linha(tabela->currentIndex().row());
    // Hidden for a product that carries a combo's promotional table; shown when there is no
    // current product.
    painel->setVisible(!linha || linha->TABELA_PROMOCIONAL_ID_COMBO.isEmpty());
    // The height is measured from the panel's top to the order grid's top in the parent's
    // coordinates: a grid at y 300 and a panel at y 60 give 240. The search grid passes 0.
    painel->Cobre(ativa_ == GradeItens::Pesquisa || !painel->parentWidget()
                      ? 0
                      : tabela->mapTo(painel->parentWidget(), QPoint(0, 0)).y() - painel->y());
    // The conditional yields a temporary vector, and binding it to the reference keeps it alive to
    // the end of the method.
    const std::vector<FaixaPromocional>& faixas =
        linha ? faixas_.Faixas(ativa_, linha->PRODUTO_ID) : std::vector<FaixaPromocional>();
    ModeloFaixas* modelo = painel->Modelo();
    // The model is refilled only when the ranges differ, since this runs on each key. The sizes
    // are compared first because std::equal would otherwise read past the end of a shorter list.
    if (modelo->Faixas().size() != faixas.size() ||
        !std::equal(faixas.begin(), faixas.end(), modelo->Faixas().begin(), [](const auto& a, const auto& b) {
            return a.PROGRESSIVO_ID == b.PROGRESSIVO_ID && a.TABELA_ID == b.TABELA_ID;
        }))
        modelo->Define(faixas);
    const QString& texto = textos_[Indice(ativa_)];
    bool numero = false;
    const double quantidade = texto.toDouble(&numero);
    // The text counts only for the product it was typed for. With "12" typed on one product,
    // moving to another row gives -1 and no range is marked; an empty or unreadable text does the
    // same.
    const int faixa =
        linha && numero && linha->PRODUTO_ID == produtoId_ ? FaixaAplicavel(quantidade, faixas) : -1;
    modelo->Posiciona(faixa, texto);
    if (faixa >= 0)
        painel->Grade()->scrollTo(modelo->index(faixa, 0));
}

// ---- typing ------------------------------------------------------------------------------------------

void EntradaItensPedido::EditorCriado(EditorQuantidade* editor, GradeItens grade, int linha) {
    // Asked for each character, so typing without a customer or a price table moves the focus to
    // the missing lookup and leaves the cell unchanged.
    editor->podeDigitar = [this] { return ExigeEscolhas(); };
    connect(editor, &QLineEdit::textChanged, this,
            [this, grade](const QString& texto) { Digitando(grade, texto); });
    connect(editor, &EditorQuantidade::TeclaSolta, this, [this, grade] { Troca(grade); });
    // Runs before the key is applied, so the character is added to the adjusted text.
    connect(editor, &EditorQuantidade::TeclaPressionada, this, [this, editor, grade] {
        QString texto = editor->text();
        const QString antes = texto;
        AplicaQuantidadeImagem(texto);
        // Setting an equal text would still move the cursor to the end, so it is skipped.
        if (texto != antes)
            editor->setText(texto);
        if (grade == GradeItens::Pedido)
            pedido_.Extensoes().VerificaPrazo();
    });
    connect(editor, &EditorQuantidade::ParaPesquisa, this, [this](const QString& caractere) {
        QLineEdit* pesquisa = pedido_.Pesquisa();
        pesquisa->setFocus();
        // setText does not emit textEdited, so the switch to the search grid is made explicitly
        // below. The cursor goes to the end so that the next letters follow this one.
        pesquisa->setText(caractere.toUpper());
        pesquisa->setCursorPosition(pesquisa->text().size());
        Troca(GradeItens::Pesquisa);
    });
    if (const LinhaProduto* produto = Modelo(grade)->Linha(linha))
        produtoId_ = produto->PRODUTO_ID;
    // Until something is typed, the value already in the cell stands as the remembered text and
    // marks its range.
    textos_[Indice(grade)] = Modelo(grade)->data(Grade(grade)->currentIndex()).toString();
    Troca(grade);
}

void EntradaItensPedido::Digitando(GradeItens grade, const QString& texto) {
    textos_[Indice(grade)] = texto;
    // Text and product are stored together, because MostraFaixas uses the text only when the
    // product still matches.
    if (const LinhaProduto* linha = Modelo(grade)->Linha(Grade(grade)->currentIndex().row()))
        produtoId_ = linha->PRODUTO_ID;
    Troca(grade);
}

void EntradaItensPedido::Esquece() {
    textos_ = {};
    produtoId_.clear();
}

// ---- accepting a value -------------------------------------------------------------------------------

void EntradaItensPedido::QuantidadeDigitada(const LinhaProduto& digitada, const QString& texto,
                                            GradeItens grade) {
    // A dialog of this value takes the focus from the cell, which hands the value over again: once is enough.
    if (aceitando_ || !QuantidadeAlterada(digitada, texto) || !pedido_.Cliente() || !pedido_.Tabela())
        return;
    // Stays set while Aceita may show dialogs and Grava runs, and is cleared after the outcome has
    // been handled.
    aceitando_ = true;
    // A copy, because digitada may refer to a row of a model that is emptied or updated before
    // this method ends.
    const LinhaProduto linha = digitada;
    // A value typed in the order grid empties the search results.
    if (grade == GradeItens::Pedido)
        pedido_.ModeloPesquisa()->Define({});
    RegrasEntrada regras;
    regras.qtd_estoque_popup = Trabalho().qtd_estoque_popup.ParaDouble();
    regras.perc_emb_padrao = Trabalho().perc_emb_padrao;
    regras.leitorCodigoBarras = Leitor();
    EntradaQuantidade entrada(home_.Prompter(), grade, regras);
    const ResultadoEntrada resultado = entrada.Aceita(linha, texto, faixas_.Faixas(grade, linha.PRODUTO_ID));
    switch (resultado.desfecho) {
    case ResultadoEntrada::Desfecho::Parado:
        break;
    case ResultadoEntrada::Desfecho::CodigoBarras:
        // The code is captured by value because resultado is gone when the timer fires. By then
        // this method has returned and aceitando_ is false, so the search can accept a new value.
        QTimer::singleShot(0, this, [this, codigo = resultado.pesquisa] { PesquisaCodigo(codigo); });
        break;
    case ResultadoEntrada::Desfecho::Aceito:
        Grava(linha, grade, resultado);
        break;
    }
    aceitando_ = false;
}

void EntradaItensPedido::Grava(const LinhaProduto& linha, GradeItens grade,
                               const ResultadoEntrada& resultado) {
    ModeloLinhasProduto* modelo = Modelo(grade);
    const QSqlDatabase banco = home_.DM().conexao();
    LinhaProduto nova = linha;
    // An empty text means the quantity was stored; otherwise it holds the reason shown to the
    // user.
    const QString erro =
        GravaQuantidade(banco, linha.PRODUTO_ID, resultado.quantidade, Relogio::Atual().Agora());
    if (!erro.isEmpty()) {
        home_.Prompter().ExibirErro(QStringLiteral("Não foi possível gravar a quantidade do produto.\r") +
                                    erro);
        // The row shows what the open order holds.
        try {
            // After a failed write the quantity is read back, while the old prices stay. If the
            // reading fails as well, the row is left untouched.
            nova.QUANTIDADE = QuantidadeGravada(banco, linha.PRODUTO_ID);
        } catch (const Falha&) {
            return;
        }
    } else {
        // No quantity stays empty instead of becoming 0; a fraction is cut off by the conversion
        // to int.
        nova.QUANTIDADE =
            resultado.quantidade ? std::optional<int>(int(*resultado.quantidade)) : std::nullopt;
        nova.PRECO = resultado.preco;
        nova.PRECO_LIQUIDO = resultado.precoLiquido;
    }
    const double prazoMaximo = pedido_.Cliente()->PRAZO_MEDIO_MAXIMO;
    // The calculated fields depend on the quantity and prices set above, so this comes after both
    // branches.
    if (grade == GradeItens::Pesquisa)
        CalculaLinhaPesquisa(nova, prazoMaximo);
    else
        CalculaLinhaPedido(nova, prazoMaximo);
    // The row is looked up again by product, since its position may have changed while a dialog
    // was open. nova is moved away here and must not be read afterwards.
    modelo->AtualizaLinha(modelo->LinhaDoProduto(linha.PRODUTO_ID), std::move(nova));
    // After a failed write the row has been corrected, but the remembered text stays and the order
    // is not refreshed.
    if (!erro.isEmpty())
        return;
    Esquece();
    if (grade == GradeItens::Pesquisa) {
        // From the search grid the order is refreshed at once; from the order grid the refresh
        // waits for the timer, so it does not run while the cell is still handing over its value.
        pedido_.AtualizarPedidos();
    } else {
        if (Leitor())
            QTimer::singleShot(0, this, &EntradaItensPedido::FocaPesquisaLeitor);
        tempoTotais_->start();
    }
    MostraFaixas();
    // Must follow MostraFaixas, which finds no remembered text after Esquece and clears the mark;
    // this puts it on the range the accepted quantity reached.
    pedido_.Faixas()->Modelo()->Posiciona(resultado.faixa, QString());
}

// Searched as if typed into the search box and confirmed there.
void EntradaItensPedido::PesquisaCodigo(const QString& codigo) {
    QLineEdit* pesquisa = pedido_.Pesquisa();
    pesquisa->setText(codigo);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // sendEvent delivers the key before it returns and does not take ownership, so an event on the
    // stack is enough.
    QCoreApplication::sendEvent(pesquisa, &enter);
}

void EntradaItensPedido::FocaPesquisaLeitor() {
    // Emptied so that the next scan is not appended to the previous code.
    pedido_.Pesquisa()->clear();
    pedido_.Pesquisa()->setFocus();
}

// Leaving the order grid for another control of the form brings the order lines up to date; a dialog
// taking the focus is not leaving it.
void EntradaItensPedido::FocoMudou(QWidget* antes, QWidget* agora) {
    // Also stops when agora is null, because the focus then went to another application or to no
    // widget.
    if (!Dentro(agora, &pedido_))
        return;
    GradeTextoVazio* gradePedido = Grade(GradeItens::Pedido);
    // An open cell editor is a descendant of the grid, so going from the grid into its own editor
    // is not leaving it.
    const bool noPedido = agora == gradePedido || Dentro(agora, gradePedido);
    if (noPedido)
        Troca(GradeItens::Pedido);
    else if (agora == Grade(GradeItens::Pesquisa) || Dentro(agora, Grade(GradeItens::Pesquisa)))
        Troca(GradeItens::Pesquisa);
    if ((antes == gradePedido || Dentro(antes, gradePedido)) && !noPedido)
        QTimer::singleShot(0, &pedido_, &TFEmissaoPedido::AtualizarPedidos);
}

// ---- combos ------------------------------------------------------------------------------------------

void EntradaItensPedido::BotaoCombo(const LinhaProduto& linha) {
    // From here on the customer and the price table are known to be chosen, which Contexto and the
    // access to CLIENTE_ID need.
    if (!ExigeEscolhas())
        return;
    // Copied because the calls below may change the grid that linha comes from.
    const LinhaProduto produto = linha;
    ExtensoesPedido& extensoes = pedido_.Extensoes();
    extensoes.ValidaCombosInseridos();
    QString combos;
    try {
        combos = CombosParaAbrir(home_.DM().conexao(), produto, Contexto(),
                                 IdsCitados(home_.CombosDesc(pedido_.Cliente()->CLIENTE_ID)));
    } catch (const Falha& falha) {
        home_.Prompter().ExibirErro(falha.Mensagem());
        return;
    }
    // Set even when the list is empty, which replaces the one from an earlier click, and before
    // AbrirCombo is called. A failed read returns earlier and leaves the old list in place.
    extensoes.DefineCombosAbrir(combos);
    if (!combos.isEmpty())
        extensoes.AbrirCombo(produto);
}

} // namespace orvik
