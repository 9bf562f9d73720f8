/*
 * Builds the order entry form and ties its parts together: customer and price table lookups,
 * filters, a search grid above an order grid, instalments and totals. The constructor creates the
 * widgets, connects them, then attaches helper objects that work through the form; the first show
 * runs Inicio, which restores the remembered choices. Choosing a customer reloads the price
 * tables, choosing a table prepares the search, and both are needed before anything is listed.
 * Work that belongs to the helpers is reached through extensoes_. Lookup positions double as
 * indexes into clientes_ and tabelas_, so the two sides must be filled together.
 */
#include "order/ui/UEmissaoPedido.h"

#include "app/Mensageiro.h"
#include "app/ParametrosTrabalho.h"
#include "app/ValoresEntregaPedido.h"
#include "app/ui/CorTela.h"
#include "app/ui/JanelaMaximizada.h"
#include "app/ui/ProtegeAcao.h"
#include "app/ui/UHome.h"
#include "db/TDM.h"
#include "order/EscolhasPedido.h"
#include "order/InicioPedido.h"
#include "order/ParametrosPedido.h"
#include "order/ui/ComboListaMarcavel.h"
#include "order/ui/ComboLookup.h"
#include "order/ui/DelegadoLinhaProduto.h"
#include "order/ui/EntradaItensPedido.h"
#include "order/ui/GradeTextoVazio.h"
#include "order/ui/ImagemGradePesquisa.h"
#include "order/ui/LargurasColunas.h"
#include "order/ui/LigacaoImportacao.h"
#include "order/ui/LigacaoTotais.h"
#include "order/ui/ModeloLinhasProduto.h"
#include "order/ui/PainelFaixas.h"
#include "order/ui/PainelParcelas.h"
#include "order/ui/PainelTotais.h"
#include "order/ui/RodapeGrade.h"
#include "platform/Relogio.h"
#include "rules/ui/LigacaoCombos.h"
#include "rules/ui/PiscaBonus.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik {

namespace {

// The wait cursor for the length of a block, given back however it ends.
struct CursorEspera {
    // Qt keeps override cursors on a stack, so nested uses work as long as each push has one pop.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time and pop an entry that belongs to someone else.
    Q_DISABLE_COPY_MOVE(CursorEspera)
};

// Letters typed become capitals, the caret stays where it was.
void MaiusculasAoDigitar(QLineEdit* campo) {
    // textEdited reports the user's edits and not setText, so the correction below does not call
    // this handler again.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& texto) {
        const QString maiusculas = texto.toUpper();
        if (maiusculas == texto)
            return;
        // setText moves the caret to the end, so it is saved first. Typing "b" between "A" and "C"
        // leaves it at 2; without the restore it would jump to 3.
        const int posicao = campo->cursorPosition();
        campo->setText(maiusculas);
        campo->setCursorPosition(posicao);
    });
}

QCheckBox* Marcador(QWidget* pai, const QString& texto, const QString& dica) {
    auto* marcador = new QCheckBox(texto, pai);
    marcador->setToolTip(dica);
    return marcador;
}

QLabel* Link(QWidget* pai, const QString& dica) {
    auto* link = new QLabel(pai);
    link->setToolTip(dica);
    link->setTextFormat(Qt::RichText);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

// Both product grids come from here and differ by their model's configuration. Other methods cast
// model() and itemDelegate() back to the types set here, so changing either type means changing
// those casts too.
GradeTextoVazio* CriaGradeProdutos(QWidget* pai, const QString& nome, ModeloLinhasProduto* modelo) {
    auto* grade = new GradeTextoVazio(QStringLiteral("..."), pai);
    grade->setObjectName(nome);
    grade->setModel(modelo);
    grade->setItemDelegate(new DelegadoLinhaProduto(*grade, *modelo));
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    // CurrentChanged opens the editor as soon as an editable cell becomes current, so moving to a
    // quantity cell is enough to start typing.
    grade->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grade->verticalHeader()->hide();
    // AplicaFonteGrid uses the same rule, font height plus 6, when the font size changes; keep the
    // two alike.
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    grade->horizontalHeader()->setMinimumSectionSize(1);
    grade->horizontalHeader()->setHighlightSections(false);
    grade->setSortingEnabled(true);
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    grade->setWordWrap(false);
    const ConfiguracaoGrade& configuracao = modelo->Configuracao();
    // The position in colunas is also the model's column number. This sets the starting state;
    // MostraColuna later overrides it for the tax and stock columns.
    for (std::size_t i = 0; i < configuracao.colunas.size(); ++i)
        grade->setColumnHidden(static_cast<int>(i), configuracao.colunas[i].oculta);
    new AcompanhaLarguras(*grade, configuracao);
    // A refreshed list keeps the highlight of the focused row's name cell.
    QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentChanged, grade->viewport(),
                     qOverload<>(&QWidget::update));
    return grade;
}

void MostraColuna(QTableView* grade, const ConfiguracaoGrade& configuracao, CampoProduto campo,
                  bool visivel) {
    const int coluna = configuracao.Coluna(campo);
    if (coluna >= 0)
        grade->setColumnHidden(coluna, !visivel);
}

} // namespace

// The order matters: Conecta needs the widgets from MontaTela, the instalment callback needs
// parcelas_, and the helpers at the end receive a form whose widgets already exist.
TFEmissaoPedido::TFEmissaoPedido(TFHome& home, QWidget* pai)
    : QWidget(pai), home_(home), config_(ConfigPadrao::DoPrograma()), pesquisa_(TDM::NomeConexao) {
    setObjectName(QStringLiteral("FEmissaoPedido"));
    setWindowTitle(QStringLiteral(" Cadastro de Pedido"));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, CorTela(Trabalho().COR_PADRAO));
    setPalette(paleta);
    // The search object knows neither the home window nor the helpers, so it asks for combo data
    // and combo validation through these two callbacks.
    pesquisa_.combosDesc = [this](const QString& clienteId) { return home_.CombosDesc(clienteId); };
    pesquisa_.validaCombosInseridos = [this] { extensoes_.ValidaCombosInseridos(); };
    MontaTela();
    Conecta();
    ajuste_ = new JanelaMaximizada(this);
    parcelas_->DefineAtualizaTotais([this] { extensoes_.AtualizaTotais(); });
    extensoes_.VerificaPrazo = [this] { parcelas_->VerificaPrazo(); };
    // While PromocaoBanner is set the empty search lists only the banner promotion's products.
    extensoes_.BuscarPromocao = [this](const QString&) {
        if (Cliente() && Tabela())
            Lista(TipoPesquisa::Edit, QString());
    };
    itens_ = new EntradaItensPedido(*this, home_);
    totaisPedido_ = new LigacaoTotais(*this, home_);
    new PiscaBonus(*this, home_);
    new LigacaoCombos(*this, home_);
    new LigacaoImportacao(*this, home_);
}

TFEmissaoPedido::~TFEmissaoPedido() = default;

// ---- building the screen ----------------------------------------------------------------------------

void TFEmissaoPedido::MontaTela() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(MontaCabecalho());
    layout->addWidget(MontaFiltros());
    // The grids are the one part with a stretch factor, so they take the spare height.
    layout->addWidget(MontaGrades(), 1);
    layout->addWidget(MontaRodape());
    // Single shot, and start() on a running timer begins the 300 ms again: two calls 100 ms apart
    // give one timeout, 300 ms after the second.
    tempoCombo_ = new QTimer(this);
    tempoCombo_->setSingleShot(true);
    tempoCombo_->setInterval(300);
    // Repeats every half second from the end of Inicio's loading until closeEvent, or until a
    // blink fails.
    tempoPisca_ = new QTimer(this);
    tempoPisca_->setInterval(500);
    // One menu serves both grids; MenuGrade refills it for each request.
    menuGrade_ = new QMenu(this);
}

QWidget* TFEmissaoPedido::MontaCabecalho() {
    auto* painel = new QWidget(this);
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(0, 0, 0, 0);
    cbCliente_ = new ComboLookup(painel);
    cbCliente_->setObjectName(QStringLiteral("RazaoSocial"));
    cbCliente_->setToolTip(QStringLiteral("Escolha uma Razão Social!"));
    cbCliente_->setMinimumContentsLength(40);
    cbTabela_ = new ComboLookup(painel);
    cbTabela_->setObjectName(QStringLiteral("Tabela"));
    cbTabela_->setToolTip(QStringLiteral("Escolha uma Tabela de Preço!"));
    cbTabela_->setMinimumContentsLength(20);
    edPedidoCliente_ = new QLineEdit(painel);
    edPedidoCliente_->setObjectName(QStringLiteral("PedidoCliente"));
    edPedidoCliente_->setMaxLength(10);
    // Room for eleven of the letter W although ten characters are accepted; the extra one leaves
    // space for the frame and margins.
    edPedidoCliente_->setFixedWidth(edPedidoCliente_->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 11);
    MaiusculasAoDigitar(edPedidoCliente_);
    linha->addWidget(new QLabel(QStringLiteral("Razão Social"), painel));
    linha->addWidget(cbCliente_, 3);
    linha->addWidget(new QLabel(QStringLiteral("Tabela"), painel));
    linha->addWidget(cbTabela_, 1);
    linha->addWidget(new QLabel(QStringLiteral("Pedido do Cliente"), painel));
    linha->addWidget(edPedidoCliente_);
    btCombos_ = new QPushButton(QStringLiteral("Abrir Combos"), painel);
    btCombos_->setObjectName(QStringLiteral("AbrirCombos"));
    btCombos_->hide();
    linha->addWidget(btCombos_);
    btBonus_ = new QPushButton(QStringLiteral("Bônus"), painel);
    btBonus_->setObjectName(QStringLiteral("Bonus"));
    // Stays hidden until Inicio learns from FaixaBonusAtiva whether a bonus range is active.
    btBonus_->hide();
    btImpArq_ = new QPushButton(QStringLiteral("Imp. Arq"), painel);
    btCancelar_ = new QPushButton(QStringLiteral("Cancelar"), painel);
    btFinalizar_ = new QPushButton(QStringLiteral("Finalizar"), painel);
    QFont negrito = btFinalizar_->font();
    negrito.setBold(true);
    btFinalizar_->setFont(negrito);
    btFinalizar_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    for (QPushButton* botao : {btBonus_, btImpArq_, btCancelar_, btFinalizar_})
        linha->addWidget(botao);
    return painel;
}

QWidget* TFEmissaoPedido::MontaFiltros() {
    auto* painel = new QWidget(this);
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);
    ckFaltas_ = Marcador(painel, QStringLiteral("Produtos que estavam em falta."),
                         QStringLiteral("Filtra os produtos que estávam em falta e agora tem estoque."));
    ckSemSt_ =
        Marcador(painel, QStringLiteral("Produtos sem ST"),
                 QStringLiteral("Filtra os produtos que não tem o imposto de Substituição Tributária"));
    ckComEstoque_ = Marcador(painel, QStringLiteral("Produtos com estoque."),
                             QStringLiteral("Filtra somente produtos com estoque."));
    ckLeitor_ = Marcador(painel, QStringLiteral("Consulta com leitor código barras"), {});
    ckCodigoCliente_ =
        Marcador(painel, QStringLiteral("Consulta com código interno do cliente"),
                 QStringLiteral("Para usar essa opção é necessário importar em utilitários o seu "
                                "arquivo com código de barras e o código do seu sistema."));
    cbFabricantes_ = new ComboListaMarcavel(QStringLiteral("Selecionar Fabricantes"), painel);
    cbFabricantes_->setObjectName(QStringLiteral("Fabricantes"));
    cbCategorias_ = new ComboListaMarcavel(QStringLiteral("Selecionar Categorias"), painel);
    cbCategorias_->setObjectName(QStringLiteral("Categorias"));
    cbFonte_ = new QComboBox(painel);
    cbFonte_->setObjectName(QStringLiteral("FonteGrid"));
    // The item text is the point size itself, 5 to 17; AplicaFonteGrid turns it back into a number
    // and GravaConfig stores it as text.
    for (int tamanho = 5; tamanho <= 17; ++tamanho)
        cbFonte_->addItem(QString::number(tamanho));
    // A starting value that Inicio replaces with the remembered size.
    cbFonte_->setCurrentText(QStringLiteral("10"));
    edPesquisa_ = new QLineEdit(painel);
    edPesquisa_->setObjectName(QStringLiteral("Pesquisa"));
    // Lets eventFilter see the mouse press in this box, which QLineEdit offers no signal for.
    edPesquisa_->installEventFilter(this);
    MaiusculasAoDigitar(edPesquisa_);

    grade->addWidget(ckFaltas_, 0, 0);
    grade->addWidget(ckSemSt_, 0, 1);
    grade->addWidget(ckComEstoque_, 0, 2);
    grade->addWidget(ckLeitor_, 0, 3);
    grade->addWidget(ckCodigoCliente_, 0, 4);
    grade->addWidget(new QLabel(QStringLiteral("Fonte Grid"), painel), 0, 5);
    grade->addWidget(cbFonte_, 0, 6);
    grade->addWidget(new QLabel(QStringLiteral("Fabricantes"), painel), 1, 0);
    grade->addWidget(cbFabricantes_, 1, 1, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Categorias"), painel), 1, 3);
    grade->addWidget(cbCategorias_, 1, 4, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Pesquisa"), painel), 2, 0);
    grade->addWidget(edPesquisa_, 2, 1, 1, 6);
    return painel;
}

QWidget* TFEmissaoPedido::MontaGrades() {
    auto* painel = new QWidget(this);
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(0, 0, 0, 0);

    // The form is the parent of both models, so they do not depend on the grids for their
    // lifetime. The configuration given here decides the columns and tells the handlers in Conecta
    // which grid is the order.
    modeloPesquisa_ = new ModeloLinhasProduto(ConfiguracaoGrade::Pesquisa(), this);
    modeloPedido_ = new ModeloLinhasProduto(ConfiguracaoGrade::Pedido(), this);
    gradePesquisa_ = CriaGradeProdutos(painel, QStringLiteral("GradePesquisa"), modeloPesquisa_);
    new ImagemGradePesquisa(*gradePesquisa_, *modeloPesquisa_, home_);
    gradePedido_ = CriaGradeProdutos(painel, QStringLiteral("GradePedido"), modeloPedido_);
    // The footer follows the order grid's columns and sums; the search grid has none.
    rodape_ = new RodapeGrade(*gradePedido_, *modeloPedido_, painel);

    auto* linhaLinks = new QWidget(painel);
    auto* links = new QHBoxLayout(linhaLinks);
    links->setContentsMargins(2, 0, 2, 0);
    lkPrincipio_ = Link(linhaLinks, QStringLiteral("Para filtrar por Princípio Atívo clique aqui!"));
    lkReferencia_ = Link(linhaLinks, QStringLiteral("Para filtrar por Produto Referência clique aqui"));
    links->addWidget(lkPrincipio_);
    links->addSpacing(24);
    links->addWidget(lkReferencia_);
    links->addStretch(1);
    // Writes the bare captions while no row is focused. It reads gradePesquisa_ and both labels,
    // so it must come after their creation.
    AtualizaLinks();

    auto* superior = new QWidget(painel);
    auto* colunaSuperior = new QVBoxLayout(superior);
    colunaSuperior->setContentsMargins(0, 0, 0, 0);
    colunaSuperior->setSpacing(2);
    colunaSuperior->addWidget(gradePesquisa_, 1);
    colunaSuperior->addWidget(linhaLinks);
    auto* inferior = new QWidget(painel);
    auto* colunaInferior = new QVBoxLayout(inferior);
    colunaInferior->setContentsMargins(0, 0, 0, 0);
    colunaInferior->setSpacing(0);
    colunaInferior->addWidget(gradePedido_, 1);
    colunaInferior->addWidget(rodape_);
    auto* divisor = new QSplitter(Qt::Vertical, painel);
    divisor->addWidget(superior);
    divisor->addWidget(inferior);
    // The search grid is favoured 3 to 2 when the splitter shares out height; the user can still
    // drag the divider.
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 2);

    painelFaixas_ = new PainelFaixas(painel);
    // Kept apart from the panel so that the grid inside it can be reached directly.
    gradeFaixas_ = painelFaixas_->Grade();

    linha->addWidget(divisor, 1);
    linha->addWidget(painelFaixas_);
    return painel;
}

QWidget* TFEmissaoPedido::MontaRodape() {
    auto* painel = new QWidget(this);
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(0, 0, 0, 0);
    parcelas_ = new PainelParcelas(painel);
    totais_ = new PainelTotais(painel);
    linha->addWidget(parcelas_, 0, Qt::AlignBottom);
    linha->addStretch(1);
    linha->addWidget(totais_);
    return painel;
}

// Handlers are wrapped with the home window's prompter through Protegida or ProtegeAcao, so an
// error in one is reported there. New connections should follow the same pattern.
void TFEmissaoPedido::Conecta() {
    Mensageiro& m = home_.Prompter();
    connect(cbCliente_, &ComboLookup::Enter, this, Protegida(m, this, &TFEmissaoPedido::ClienteEnter));
    connect(cbCliente_, &ComboLookup::ListaFechadaComEscolha, this,
            Protegida(m, this, &TFEmissaoPedido::ClienteListaFechada));
    connect(cbCliente_, &ComboLookup::Saida, this, Protegida(m, this, &TFEmissaoPedido::ClienteSaida));
    connect(cbTabela_, &ComboLookup::Enter, this, Protegida(m, this, &TFEmissaoPedido::TabelaEnter));
    // Picking from the list and leaving the lookup lead to the same handler, so one choice can run
    // TabelaSaida twice. Its steps must therefore bear repetition; the timer it starts simply
    // begins again.
    connect(cbTabela_, &ComboLookup::ListaFechadaComEscolha, this,
            Protegida(m, this, &TFEmissaoPedido::TabelaSaida));
    connect(cbTabela_, &ComboLookup::Saida, this, Protegida(m, this, &TFEmissaoPedido::TabelaSaida));
    connect(edPesquisa_, &QLineEdit::returnPressed, this,
            Protegida(m, this, &TFEmissaoPedido::PesquisaEnter));
    connect(ckFaltas_, &QCheckBox::toggled, this, Protegida(m, this, &TFEmissaoPedido::FaltasAlterado));
    // textActivated comes from a choice by the user and not from setCurrentText, which is why
    // Inicio calls AplicaFonteGrid itself after restoring the size.
    connect(cbFonte_, &QComboBox::textActivated, this, Protegida(m, this, &TFEmissaoPedido::AplicaFonteGrid));
    connect(lkPrincipio_, &QLabel::linkActivated, this,
            Protegida(m, [this] { LinkClicado(TipoPesquisa::Principio); }));
    connect(lkReferencia_, &QLabel::linkActivated, this,
            Protegida(m, [this] { LinkClicado(TipoPesquisa::Referencia); }));
    connect(gradePesquisa_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            Protegida(m, this, &TFEmissaoPedido::AtualizaLinks));
    // A model reset clears the selection without emitting currentChanged, so the links would
    // otherwise keep the values of a row that is gone.
    connect(modeloPesquisa_, &QAbstractItemModel::modelReset, this,
            Protegida(m, this, &TFEmissaoPedido::AtualizaLinks));

    for (GradeTextoVazio* grade : {gradePesquisa_, gradePedido_}) {
        // Valid because CriaGradeProdutos gave both grids this model type.
        auto* modelo = static_cast<ModeloLinhasProduto*>(grade->model());
        const bool pedido = modelo->Configuracao().pedido;
        connect(modelo, &ModeloLinhasProduto::QuantidadeDigitada, this,
                [this, &m, modelo, pedido](int linha, const QString& texto) {
                    ProtegeAcao(m, [&] {
                        // The row number is resolved when the signal arrives, and a row that no
                        // longer exists gives null and is ignored. The pedido flag tells the
                        // receiver which of the two grids the quantity was typed in.
                        if (const LinhaProduto* produto = modelo->Linha(linha))
                            extensoes_.QuantidadeDigitada(*produto, texto, pedido);
                    });
                });
        connect(static_cast<DelegadoLinhaProduto*>(grade->itemDelegate()), &DelegadoLinhaProduto::AbrirCombo,
                this, [this, &m, modelo](int linha) {
                    ProtegeAcao(m, [&] {
                        if (const LinhaProduto* produto = modelo->Linha(linha))
                            itens_->BotaoCombo(*produto);
                    });
                });
        // For a scroll area the point is in viewport coordinates, hence the mapping through
        // viewport(). popup() returns at once, so this protection has ended by the time an entry
        // is chosen; MenuGrade wraps each action on its own.
        connect(grade, &QWidget::customContextMenuRequested, this, [this, &m, grade](const QPoint& ponto) {
            ProtegeAcao(m, [&] { MenuGrade(grade)->popup(grade->viewport()->mapToGlobal(ponto)); });
        });
        // Only a combo row's name cell has something to click: other rows keep the focus on "Qtde.".
        connect(grade->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [grade, modelo](const QModelIndex& atual) {
                    const int qtde = modelo->Configuracao().Coluna(CampoProduto::QUANTIDADE);
                    const LinhaProduto* linha = modelo->Linha(atual.row());
                    // Stops in three cases: no row is current, a combo row whose name cell can be
                    // clicked, or the quantity cell itself. The last one also ends the chain
                    // started by the correction below.
                    if (!linha || linha->COMBO || atual.column() == qtde)
                        return;
                    // Deferred to the event loop so that the current cell is not changed while the
                    // view is still handling the change. The list may shrink meanwhile: if row 7
                    // was captured and 5 rows remain, nothing is selected.
                    QTimer::singleShot(0, grade, [grade, modelo, linha = atual.row(), qtde] {
                        if (linha < modelo->rowCount())
                            grade->setCurrentIndex(modelo->index(linha, qtde));
                    });
                });
    }

    // These lambdas reach extensoes_ when the button is clicked rather than now. The constructor
    // assigns some of its entries after Conecta has run, so copying them here would be too early.
    connect(btFinalizar_, &QPushButton::clicked, this, Protegida(m, [this] { extensoes_.Finalizar(); }));
    connect(btCancelar_, &QPushButton::clicked, this, Protegida(m, [this] { extensoes_.Cancelar(); }));
    connect(btImpArq_, &QPushButton::clicked, this, Protegida(m, [this] { extensoes_.ImportarArquivo(); }));
    connect(btBonus_, &QPushButton::clicked, this, Protegida(m, [this] { extensoes_.AbrirBonus(); }));
    connect(tempoCombo_, &QTimer::timeout, this, Protegida(m, [this] { extensoes_.TempoCombo(); }));
    // A blink that fails once would fail every half second: it stops after its error.
    connect(tempoPisca_, &QTimer::timeout, this, [this, &m] {
        if (!ProtegeAcao(m, [this] { extensoes_.PiscaPainelFaixas(); }))
            tempoPisca_->stop();
    });
}

// ---- window ------------------------------------------------------------------------------------------

void TFEmissaoPedido::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // Runs on each show event, including those sent by the window system, so it stands before the
    // check below.
    ProtegeAcao(home_.Prompter(), [this] { ajuste_->Ajusta(); });
    // Spontaneous events come from the window system, for example on restoring a minimised window.
    // Returning here keeps Inicio from resetting an order in progress; a show() after hide() does
    // go through the start-up again.
    if (evento->spontaneous())
        return;
    // Each step is protected separately, so a failure in the catalogue does not keep Inicio or the
    // search preparation from being tried.
    ProtegeAcao(home_.Prompter(), [this] { pesquisa_.PreparaCatalogo(); });
    ProtegeAcao(home_.Prompter(), [this] { Inicio(); });
    // Cleared right before PreparaPesquisa, as in ClienteSaida and TabelaSaida. Inicio itself does
    // not prepare the search, so that is done here once the customer and table are restored.
    EntregaPedido().ListaProdutosCarregada = false;
    ProtegeAcao(home_.Prompter(), [this] { PreparaPesquisa(); });
}

bool TFEmissaoPedido::eventFilter(QObject* objeto, QEvent* evento) {
    // A click in the search box brings the order lines up to date before the next search.
    if (objeto == edPesquisa_ && evento->type() == QEvent::MouseButtonPress)
        ProtegeAcao(home_.Prompter(), [this] { AtualizarPedidos(); });
    // The press goes on to the line edit, which still places its caret.
    return QWidget::eventFilter(objeto, evento);
}

void TFEmissaoPedido::closeEvent(QCloseEvent* evento) {
    // Both timers stop before the choices are saved, so neither fires into a form that is closing.
    tempoPisca_->stop();
    tempoCombo_->stop();
    // The choices not kept in Config.ini are all the form loses: it closes after the error.
    ProtegeAcao(home_.Prompter(), [this] { GravaConfig(); });
    evento->accept();
}

// ---- start-up ----------------------------------------------------------------------------------------

void TFEmissaoPedido::Inicio() {
    // The focus moves between the lookups here: that is not the representative leaving them.
    iniciando_ = true;
    // Clears the flag on every way out, including an exception; if it stayed set, ClienteSaida and
    // TabelaSaida would do nothing from then on.
    const auto fim = qScopeGuard([this] { iniciando_ = false; });
    const QSqlDatabase banco = home_.DM().conexao();
    ValoresEntregaPedido& entrega = EntregaPedido();
    {
        // The wait cursor covers the loading block alone. It ends before the missing products box
        // is ticked further down, since that can ask the user a question.
        const CursorEspera espera;
        // The remembered customer and table come back as identifiers; EscolhePedidoInicial below
        // turns them into positions in the loaded lists.
        const EscolhasLembradas lembradas = LembraEscolhas(config_, Trabalho().campos_default, entrega);

        totais_->DefineCorValorParcela(QColor(177, 29, 7));
        parcelas_->DefineCorPmParcelas(QColor(131, 141, 153));
        cbCategorias_->DefineItens(CategoriasFiltro(banco));
        cbFabricantes_->DefineItens(FabricantesFiltro(banco));

        clientes_ = ClientesPedido(banco);
        {
            // clear() and addItem() change the current index, and those changes are not choices by
            // the user.
            const QSignalBlocker bloqueio(cbCliente_);
            cbCliente_->clear();
            // Item i must stay clientes_[i], because Cliente() uses the combo's index directly.
            // Sorting or filtering one side alone would select the wrong customer.
            for (const ClientePedido& cliente : clientes_)
                cbCliente_->addItem(cliente.CNPJ_RAZAO);
        }
        // Settles the order, customer, table list and table together, so that they agree.
        // clientes_ must be loaded first because the customer comes back as an index into it.
        const EscolhaInicial escolha = EscolhePedidoInicial(banco, clientes_, lembradas.cnpj,
                                                            lembradas.tabelaId, TipoPgtoFechada(banco));
        PedidoAtual_ = escolha.PedidoAtual;
        // An order being resumed brings its own customer order number; otherwise the field is left
        // as it is.
        if (escolha.retomado)
            edPedidoCliente_->setText(escolha.PedidoCliente);
        EscolheCliente(escolha.cliente);
        tabelas_ = escolha.tabelas;
        {
            const QSignalBlocker bloqueio(cbTabela_);
            cbTabela_->clear();
            for (const TabelaPedido& tabela : tabelas_)
                cbTabela_->addItem(tabela.NOME_TABELA);
            // An index into the list just added, so it can be set only after the loop.
            cbTabela_->setCurrentIndex(escolha.tabela);
        }
        FocaPrimeiroVazio();
        AplicaVisibilidadeSt();

        const PrazosPedido prazos = CarregamentoInicial(config_, Trabalho().qtde_parcelas);
        // Must come before AplicaFonteGrid, which saves the choices and reads the instalments back
        // from this panel.
        parcelas_->Aplica(prazos);
        {
            const QSignalBlocker bloqueio(cbFonte_);
            cbFonte_->setCurrentText(prazos.fonte);
        }
        // Ends in GravaConfig. By now the customer, the table, the instalments and the font are in
        // place, so the remembered values are written back; called earlier, it would store empty
        // or default ones over them.
        AplicaFonteGrid(cbFonte_->currentText());
        extensoes_.CarregaPromocoes();

        if (!entrega.PromocaoBanner.isEmpty() && !lembradas.cnpj.isEmpty() && !lembradas.tabelaId.isEmpty())
            extensoes_.SuprimeAberturaCombo();
        // The list of combos to open ends each entry with a comma: a banner combo "12" is passed
        // as "12,", and no banner as an empty list.
        extensoes_.DefineCombosAbrir(entrega.ComboBanner.isEmpty() ? QString()
                                                                   : entrega.ComboBanner + QLatin1Char(','));
        extensoes_.ValidaCombosInseridos();
        // Cleared once it has been handed over, so a later show of the form does not open the same
        // combo again.
        entrega.ComboBanner.clear();

        AtualizarPedidos();
        // Follows the loading of the order lines, since it ends by recomputing the totals, which
        // should see those lines.
        extensoes_.VerificaPrazo();
        tempoPisca_->start();
    }
    // Ticking the box emits toggled, so FaltasAlterado runs from here with its confirmation and
    // search, just as for a click.
    if (entrega.AbrirFaltas)
        ckFaltas_->setChecked(true);
    // Comes after the customer and table are set: the handler given in the constructor lists
    // nothing while either is missing.
    if (!entrega.PromocaoBanner.isEmpty())
        extensoes_.BuscarPromocao(entrega.PromocaoBanner);
    const bool bonus = extensoes_.FaixaBonusAtiva();
    // The bonus button and the bonus discount row appear and disappear together.
    btBonus_->setVisible(bonus);
    totais_->MostraLinha(PainelTotais::DescBonus, bonus);
    // The delayed combo step makes sense only with both choices made; TabelaSaida starts the same
    // timer after a later choice.
    if (cbCliente_->TemEscolha() && cbTabela_->TemEscolha())
        tempoCombo_->start();
}

// Sets the customer without signals, so none of the steps for a choice by the user run. A negative
// index leaves the lookup empty.
void TFEmissaoPedido::EscolheCliente(int indice) {
    const QSignalBlocker bloqueio(cbCliente_);
    cbCliente_->setCurrentIndex(indice);
}

// Gives null when nothing is chosen. The pointer leads into clientes_ and is valid until Inicio
// reloads that list, so it should not be stored.
const ClientePedido* TFEmissaoPedido::Cliente() const {
    const int indice = cbCliente_->currentIndex();
    return indice >= 0 && indice < static_cast<int>(clientes_.size())
               ? &clientes_[static_cast<std::size_t>(indice)]
               : nullptr;
}

// As with Cliente(), null means no choice. CarregaTabelas replaces tabelas_, which ends the life
// of a pointer obtained before.
const TabelaPedido* TFEmissaoPedido::Tabela() const {
    const int indice = cbTabela_->currentIndex();
    return indice >= 0 && indice < static_cast<int>(tabelas_.size())
               ? &tabelas_[static_cast<std::size_t>(indice)]
               : nullptr;
}

// Checks in the order of work: customer, then table, then the search box once both are chosen.
void TFEmissaoPedido::FocaPrimeiroVazio() {
    if (!cbCliente_->TemEscolha())
        cbCliente_->setFocus();
    else if (!cbTabela_->TemEscolha())
        cbTabela_->setFocus();
    else
        edPesquisa_->setFocus();
}

// The customer's price tables; the table chosen before stays chosen when the customer has it too.
void TFEmissaoPedido::CarregaTabelas() {
    // Copied before tabelas_ is replaced, because the pointer from Tabela() dies with the old
    // list.
    const QString anterior = Tabela() ? Tabela()->NOME_TABELA : QString();
    const QSqlDatabase banco = home_.DM().conexao();
    tabelas_ = Cliente() ? Carrega_tabela(banco, Cliente()->CLIENTE_ID, TipoPgtoFechada(banco))
                         : std::vector<TabelaPedido>();
    {
        const QSignalBlocker bloqueio(cbTabela_);
        cbTabela_->clear();
        for (const TabelaPedido& tabela : tabelas_)
            cbTabela_->addItem(tabela.NOME_TABELA);
        // The table is matched by name because its position may differ between customers. If "B"
        // was at 1 and is now at 0, 0 is chosen; a name not found gives -1, which leaves the
        // lookup empty.
        cbTabela_->setCurrentIndex(anterior.isEmpty() ? -1 : cbTabela_->findText(anterior));
    }
    // Whether the tax columns show depends on the customer, who may just have changed.
    AplicaVisibilidadeSt();
}

// A mandatory table (priority below 10) is chosen as soon as the customer's tables are loaded.
bool TFEmissaoPedido::EscolheTabelaObrigatoria() {
    // An empty remembered identifier leaves just the mandatory rule to decide; a negative result
    // means that no table is imposed.
    const int obrigatoria = EscolheTabela(tabelas_, QString());
    if (obrigatoria < 0)
        return false;
    const QSignalBlocker bloqueio(cbTabela_);
    cbTabela_->setCurrentIndex(obrigatoria);
    // Saved here because the choice was made with signals blocked and not through TabelaSaida,
    // which would have saved it.
    config_.Grava(QStringLiteral("Tabela"), tabelas_[static_cast<std::size_t>(obrigatoria)].TABELA_ID);
    return true;
}

// ---- lookups -----------------------------------------------------------------------------------------

void TFEmissaoPedido::ClienteEnter() {
    // Enter on an empty lookup takes the first customer, provided there is one.
    if (!cbCliente_->TemEscolha() && !clientes_.empty())
        EscolheCliente(0);
    AplicaVisibilidadeSt();
    cbTabela_->setFocus();
}

void TFEmissaoPedido::ClienteListaFechada() {
    // Saved before the tables are read, so the customer is remembered even if loading them fails.
    config_.Grava(QStringLiteral("CNPJ"), Cliente()->CNPJ);
    CarregaTabelas();
    // Without a mandatory table the user still has to pick one, and TabelaSaida then does the
    // rest. With one, the search and the order lines are prepared at once and the focus skips the
    // table lookup.
    if (!EscolheTabelaObrigatoria())
        return;
    PreparaPesquisa();
    AtualizarPedidos();
    edPesquisa_->setFocus();
}

void TFEmissaoPedido::ClienteSaida() {
    // Focus changes made by Inicio would otherwise reload tables and promotions in the middle of
    // the start-up.
    if (iniciando_)
        return;
    // Applies the customer's limit to the shared working parameters, so it depends on a customer
    // being chosen.
    if (const ClientePedido* cliente = Cliente())
        LimitaPrazoMultiplo(Trabalho(), *cliente);
    extensoes_.CarregaPromocoes();
    // The tables are reloaded before the mandatory one is looked for, and PreparaPesquisa comes
    // last because it needs the table that results.
    CarregaTabelas();
    EscolheTabelaObrigatoria();
    EntregaPedido().ListaProdutosCarregada = false;
    PreparaPesquisa();
}

void TFEmissaoPedido::TabelaEnter() {
    // The first table is set silently; leaving the lookup through the focus change below is what
    // reports the choice.
    if (!cbTabela_->TemEscolha() && !tabelas_.empty()) {
        const QSignalBlocker bloqueio(cbTabela_);
        cbTabela_->setCurrentIndex(0);
    }
    edPesquisa_->setFocus();
}

void TFEmissaoPedido::TabelaSaida() {
    if (iniciando_)
        return;
    extensoes_.CarregaPromocoes();
    // Stores the table just chosen along with the customer, the instalments and the font, before
    // the steps that depend on them.
    GravaConfig();
    extensoes_.ValidaCombosInseridos();
    // Cleared before PreparaPesquisa, since the list prepared earlier belonged to the previous
    // choice.
    EntregaPedido().ListaProdutosCarregada = false;
    PreparaPesquisa();
    AtualizarPedidos();
    // Starts the combo step again for this table, 300 ms after the last call.
    tempoCombo_->start();
}

// A missing customer or table is written as an empty text, so calling this before both are
// restored wipes what was remembered.
void TFEmissaoPedido::GravaConfig() {
    GravaEscolhas(config_, Cliente() ? Cliente()->CNPJ : QString(),
                  Tabela() ? Tabela()->TABELA_ID : QString(), parcelas_->Prazos(cbFonte_->currentText()));
}

// ---- refresh and display rules -----------------------------------------------------------------------

void TFEmissaoPedido::AtualizarPedidos() {
    // Protects the listing alone. If it fails, Define is not reached and the earlier lines stay,
    // while the sorting, the column rules and the helpers' refresh below still run.
    ProtegeAcao(home_.Prompter(), [this] {
        // Contexto() dereferences both choices, so they are checked first; without them the order
        // grid is emptied.
        modeloPedido_->Define(Cliente() && Tabela() ? Compartilhadas(pesquisa_.ListaItensNoPedidoParte2(
                                                          Contexto(), extensoes_.TotalDisponivel()))
                                                    : LinhasProduto());
    });
    // Puts the line changed last at the top.
    gradePedido_->sortByColumn(modeloPedido_->Configuracao().Coluna(CampoProduto::DATA_HORA_ALTERACAO),
                               Qt::DescendingOrder);
    AplicaVisibilidadeSt();
    AplicaExibicaoEstoque();
    // Comes last so that the helpers work on the refreshed lines.
    extensoes_.AtualizarPedidos();
}

void TFEmissaoPedido::AplicaVisibilidadeSt() {
    // No customer counts as not paying ST, so the tax columns start out hidden.
    const bool st = Cliente() && Cliente()->PagaSt();
    for (GradeTextoVazio* grade : {gradePesquisa_, gradePedido_}) {
        const ConfiguracaoGrade& configuracao =
            static_cast<ModeloLinhasProduto*>(grade->model())->Configuracao();
        for (CampoProduto campo : {CampoProduto::VALOR_ST, CampoProduto::TOTAL_ST, CampoProduto::TRIBUTACAO})
            MostraColuna(grade, configuracao, campo, st);
    }
    ckSemSt_->setVisible(st);
    // A hidden box that stayed ticked would still be read by Filtros() and narrow the search with
    // no sign of it on screen.
    if (!st)
        ckSemSt_->setChecked(false);
    totais_->MostraLinha(PainelTotais::TotalSt, st);
    rodape_->update();
}

// Exactly one of the two stock columns shows in each grid that has them: the number when
// ver_estoque is "S", the icon for any other value.
void TFEmissaoPedido::AplicaExibicaoEstoque() {
    const bool numerico = Trabalho().ver_estoque == QLatin1String("S");
    for (GradeTextoVazio* grade : {gradePesquisa_, gradePedido_}) {
        const ConfiguracaoGrade& configuracao =
            static_cast<ModeloLinhasProduto*>(grade->model())->Configuracao();
        MostraColuna(grade, configuracao, CampoProduto::ESTOQUE, numerico);
        MostraColuna(grade, configuracao, CampoProduto::ICONE_ESTOQUE, !numerico);
    }
}

void TFEmissaoPedido::AplicaFonteGrid(const QString& tamanho) {
    const int pontos = tamanho.toInt();
    for (GradeTextoVazio* grade : {gradePesquisa_, gradePedido_}) {
        QFont fonte = grade->font();
        fonte.setPointSize(pontos);
        grade->setFont(fonte);
        // Rows follow the font: a text height of 16 gives rows of 22. The metrics come from the
        // font just built, so they match the new size.
        grade->verticalHeader()->setDefaultSectionSize(QFontMetrics(fonte).height() + 6);
        // Column widths are set from the point size and the grid's own configuration, because the
        // two grids have different columns.
        AjustaLargurasColunas(*grade, static_cast<ModeloLinhasProduto*>(grade->model())->Configuracao(),
                              pontos);
        grade->horizontalHeader()->updateGeometry();
    }
    rodape_->updateGeometry();
    // Saves all the remembered choices and not just the font, so the customer, table and
    // instalments must already be right when this method is called.
    GravaConfig();
}

// ---- search ------------------------------------------------------------------------------------------

ContextoPesquisa TFEmissaoPedido::Contexto() const {
    // Requires both a customer and a table, and dereferences them unchecked. PreparaPesquisa and
    // AtualizarPedidos test them first; Lista relies on its callers having done so.
    return ContextoPesquisa::DoTrabalho(*Cliente(), *Tabela(), Relogio::Atual().Agora().date());
}

void TFEmissaoPedido::PreparaPesquisa() {
    if (Cliente() && Tabela())
        pesquisa_.PreparaPesquisa(Contexto());
}

// Reads the boxes and lists anew for each search, so changing a filter has no effect on the rows
// already listed until the next one.
FiltrosPesquisa TFEmissaoPedido::Filtros() const {
    FiltrosPesquisa filtros;
    filtros.produtosEmFalta = ckFaltas_->isChecked();
    filtros.produtosSemSt = ckSemSt_->isChecked();
    filtros.produtosComEstoque = ckComEstoque_->isChecked();
    filtros.fabricantes = cbFabricantes_->Marcados();
    filtros.categorias = cbCategorias_->Marcados();
    return filtros;
}

// Returns true once both choices are there; otherwise the focus goes to the missing one. Callers
// stop on false, which is what keeps Contexto() from meeting a null.
bool TFEmissaoPedido::ExigeEscolhas() {
    switch (VerificaEscolhas(home_.Prompter(), Cliente() != nullptr, Tabela() != nullptr)) {
    case FaltaEscolha::Cliente:
        cbCliente_->setFocus();
        return false;
    case FaltaEscolha::Tabela:
        cbTabela_->setFocus();
        return false;
    case FaltaEscolha::Nenhuma:
        break;
    }
    return true;
}

// Lists by name and puts the focus on the first row's quantity; false when the list could not be built
// (its error has been shown).
bool TFEmissaoPedido::Lista(TipoPesquisa tipo, const QString& valor) {
    // If building the list fails, Define is not reached: the former rows stay and are still sorted
    // and focused below, and false tells the caller that an error was already shown.
    const bool listado = ProtegeAcao(home_.Prompter(), [&] {
        modeloPesquisa_->Define(pesquisa_.ListaItensPesquisaParte2(Contexto(), Filtros(), tipo, valor));
    });
    const ConfiguracaoGrade& configuracao = modeloPesquisa_->Configuracao();
    // Sorted before row 0 is made current, so that the row selected is the first by name.
    gradePesquisa_->sortByColumn(configuracao.Coluna(CampoProduto::NOME_PRODUTO), Qt::AscendingOrder);
    gradePesquisa_->setFocus();
    if (modeloPesquisa_->rowCount() > 0)
        gradePesquisa_->setCurrentIndex(
            modeloPesquisa_->index(0, configuracao.Coluna(CampoProduto::QUANTIDADE)));
    return listado;
}

void TFEmissaoPedido::PesquisaEnter() {
    // A typed search covers more than the products that were missing, so that filter is dropped
    // before Filtros() reads it.
    if (ckFaltas_->isChecked()) {
        const QSignalBlocker bloqueio(ckFaltas_);
        ckFaltas_->setChecked(false);
    }
    if (!ExigeEscolhas())
        return;
    // Stops on a failed listing, whose error was already shown, as well as on a list with rows.
    // The message below is thus kept for a search that worked and found nothing.
    if (!Lista(TipoPesquisa::Edit, edPesquisa_->text()) || modeloPesquisa_->rowCount() > 0)
        return;
    home_.Prompter().ExibirMensagem(QStringLiteral("Pesquisa não encontrou nenhum produto!"),
                                    TipoMensagem::Informacao, Botao::Fechar, Botao::Fechar);
    edPesquisa_->setFocus();
    // The text is selected so that the next key replaces it.
    edPesquisa_->selectAll();
}

void TFEmissaoPedido::FaltasAlterado(bool marcado) {
    // Unticking leaves the current rows alone; the next search simply runs without the filter.
    if (!marcado)
        return;
    if (!ConfirmaFaltas(home_.Prompter(), EntregaPedido())) {
        // Taking the tick back after a refusal is not a new action by the user, so it raises no
        // signal.
        const QSignalBlocker bloqueio(ckFaltas_);
        ckFaltas_->setChecked(false);
        return;
    }
    if (!ExigeEscolhas())
        return;
    // The empty text lets the ticked filter alone decide what is listed; a leftover search term
    // would narrow it further.
    edPesquisa_->clear();
    Lista(TipoPesquisa::Edit, QString());
}

void TFEmissaoPedido::LinkClicado(TipoPesquisa tipo) {
    const LinhaProduto* linha = LinhaFocada(gradePesquisa_);
    // The row is checked before the choices, so a click with no focused row asks the user for
    // nothing.
    if (!linha || !ExigeEscolhas())
        return;
    Lista(tipo, tipo == TipoPesquisa::Principio ? linha->PRINCIPIO_ATIVO : linha->REFERENCIA);
}

void TFEmissaoPedido::AtualizaLinks() {
    const LinhaProduto* linha = LinhaFocada(gradePesquisa_);
    // An empty value gives the plain caption, so there is nothing to click. The value is escaped
    // because the labels show rich text and a product text may hold characters that are special in
    // HTML. The link target is a dummy: Conecta already knows which label was clicked.
    auto texto = [](const QString& rotulo, const QString& valor) {
        return valor.isEmpty() ? rotulo
                               : rotulo + QStringLiteral(" <a href=\"#\">") + valor.toHtmlEscaped() +
                                     QStringLiteral("</a>");
    };
    lkPrincipio_->setText(
        texto(QStringLiteral("Princípio ativo:"), linha ? linha->PRINCIPIO_ATIVO : QString()));
    lkReferencia_->setText(texto(QStringLiteral("Referência:"), linha ? linha->REFERENCIA : QString()));
}

// ---- grid pop-up menu --------------------------------------------------------------------------------

const LinhaProduto* TFEmissaoPedido::LinhaFocada(QTableView* grade) const {
    const auto* modelo = static_cast<const ModeloLinhasProduto*>(grade->model());
    // With no current cell the row is -1, for which the model gives null, as it does for other
    // rows it lacks. The pointer belongs to the model's current list, so it should be fetched
    // again after a refresh.
    return modelo->Linha(grade->currentIndex().row());
}

QMenu* TFEmissaoPedido::MenuGrade(QTableView* grade) {
    // clear() deletes the actions the menu owns together with their connections, so repeated
    // openings do not pile up handlers.
    menuGrade_->clear();
    connect(menuGrade_->addAction(QStringLiteral("Copiar Código de Barras")), &QAction::triggered, this,
            Protegida(home_.Prompter(), [this, grade] { CopiaCampo(grade, true); }));
    connect(menuGrade_->addAction(QStringLiteral("Copiar Código Produto")), &QAction::triggered, this,
            Protegida(home_.Prompter(), [this, grade] { CopiaCampo(grade, false); }));
    const LinhaProduto* linha = LinhaFocada(grade);
    QAction* removerCombo = menuGrade_->addAction(QStringLiteral("Remover Combo"));
    // Hidden rather than left out, so the entry exists for each request but shows only for a row
    // that belongs to a combo.
    removerCombo->setVisible(linha && !linha->TABELA_PROMOCIONAL_ID_COMBO.isEmpty());
    connect(removerCombo, &QAction::triggered, this, Protegida(home_.Prompter(), [this, grade] {
                // The focused row is looked up again when the entry is chosen, since the list may
                // have been refreshed while the menu was open.
                if (const LinhaProduto* focada = LinhaFocada(grade))
                    extensoes_.RemoverCombo(*focada);
            }));
    return menuGrade_;
}

void TFEmissaoPedido::CopiaCampo(QTableView* grade, bool codigoBarra) {
    const LinhaProduto* linha = LinhaFocada(grade);
    // A missing row and a row without the requested code both end as an empty text and get the
    // same message, and the clipboard keeps what it held.
    const QString valor = !linha ? QString() : codigoBarra ? linha->CODIGO_BARRA : linha->PRODUTO_ID;
    if (valor.isEmpty()) {
        home_.Prompter().ExibirMensagem(QStringLiteral("Nenhum produto foi selecionado!"),
                                        TipoMensagem::Informacao, Botao::Fechar, Botao::Fechar);
        return;
    }
    QApplication::clipboard()->setText(valor);
}

} // namespace orvik
