/*
 * Runs the catalogue window: a web page fills the area under a title bar, and two panels float
 * over its bottom edge. Selecting or adding a product first settles the choices with catalogo_,
 * then reads the page source through FontePagina, then hands that text to catalogo_, whose answer
 * drives the widgets. The window can be closed while a page read waits, so code that continues
 * after one tests a QPointer before touching members. The first show loads the colours, the start
 * address and the choices.
 */
#include "screens/ui/UMainForm.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "app/ParametrosTrabalho.h"
#include "app/ui/CorTela.h"
#include "app/ui/JanelaMaximizada.h"
#include "app/ui/ProtegeAcao.h"
#include "app/ui/UHome.h"
#include "db/TDM.h"
#include "order/ConfigPadrao.h"
#include "order/ui/ModeloLinhasProduto.h"
#include "order/ui/UEmissaoPedido.h"
#include "rules/ui/UCombos.h"
#include "screens/ImagemProduto.h"
#include "screens/ui/ConfiguracaoCatalogo.h"
#include "screens/ui/LeituraFontePagina.h"
#include "screens/ui/ModuloNavegador.h"
#include "screens/ui/NavegadorProduto.h"
#include "screens/ui/PainelDetalhesCatalogo.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvik {

namespace {

// The icon theme's picture is used when there is one; otherwise the style's standard pixmap keeps
// the button from being blank on systems without an icon theme.
QToolButton* BotaoFerramenta(QWidget* pai, const QString& tema, QStyle::StandardPixmap padrao,
                             const QString& texto, const QString& dica) {
    auto* botao = new QToolButton(pai);
    botao->setIcon(QIcon::fromTheme(tema, pai->style()->standardIcon(padrao)));
    botao->setText(texto);
    botao->setToolTip(dica);
    botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    botao->setAutoRaise(true);
    // A click leaves the keyboard focus where it was, so zooming does not take it from the page or
    // the quantity box.
    botao->setFocusPolicy(Qt::NoFocus);
    return botao;
}

} // namespace

// The browser is made in the initialiser list, without a parent. The `this` passed there is a
// window whose panels are all still null.
TMainForm::TMainForm(TFHome& home, QWidget* pai)
    : QWidget(pai), home_(home), catalogo_(home.Prompter(), TDM::NomeConexao),
      navegador_(
          CriaNavegadorProduto(nullptr, ConfiguracaoNavegadorCatalogo(this, Trabalho().link_catalogo))) {
    // Throwing here skips ~TMainForm, which dereferences navegador_; only the members and the base
    // already built are destroyed.
    if (!navegador_)
        throw Falha(QString::fromUtf16(MensagemNavegadorIndisponivel));
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Catálogo Digital"));
    // Closing deletes the window, which is why methods that wait hold a QPointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    ajuste_ = new JanelaMaximizada(this);

    painelNavegador_ = new QWidget(this);
    auto* layoutNavegador = new QVBoxLayout(painelNavegador_);
    layoutNavegador->setContentsMargins(0, 0, 0, 0);
    layoutNavegador->addWidget(navegador_->Widget());
    // The two floating panels are in no layout, so a resize of this area has to be caught by
    // eventFilter and passed to Posiciona.
    painelNavegador_->installEventFilter(this);
    // Going back to the page drops the previous selection's details and quantity, so a number
    // typed for one product is not carried over to the next.
    navegador_->AoGanharFoco = Protegida(home.Prompter(), [this] {
        detalhes_->hide();
        edQuantidade_->clear();
    });

    detalhes_ = new PainelDetalhesCatalogo(painelNavegador_);
    detalhes_->hide();
    painelQuantidade_ = MontaQuantidade();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MontaTopo());
    layout->addWidget(painelNavegador_, 1);
    resize(1000, 700);
}

TMainForm::~TMainForm() {
    // The handler captures this window, so it is cut before the members and child widgets go; a
    // focus change during teardown then cannot run it on a half-destroyed object.
    navegador_->AoGanharFoco = nullptr;
}

QWidget* TMainForm::MontaTopo() {
    painelTopo_ = new QWidget(this);
    painelTopo_->setObjectName(QStringLiteral("Panel1"));
    // Carrega colours this panel through its palette; a child widget paints that Window colour
    // only with auto fill on.
    painelTopo_->setAutoFillBackground(true);
    auto* titulo = new QLabel(QStringLiteral("Catálogo Digital"), painelTopo_);
    titulo->setStyleSheet(QStringLiteral("font-family: Verdana; font-size: 16pt; font-weight: bold;"));
    Mensageiro& mensageiro = home_.Prompter();
    btInicio_ =
        BotaoFerramenta(painelTopo_, QStringLiteral("go-home"), QStyle::SP_DirHomeIcon,
                        QStringLiteral("Início"), QStringLiteral("Voltar à página inicial do catálogo"));
    connect(btInicio_, &QToolButton::clicked, this, Protegida(mensageiro, this, &TMainForm::Inicio));
    btMenosZoom_ = BotaoFerramenta(painelTopo_, QStringLiteral("zoom-out"), QStyle::SP_ArrowDown,
                                   QStringLiteral("Diminuir"), QStringLiteral("Diminuir o zoom"));
    connect(btMenosZoom_, &QToolButton::clicked, this, Protegida(mensageiro, [this] { Zoom(-0.5); }));
    btMaisZoom_ = BotaoFerramenta(painelTopo_, QStringLiteral("zoom-in"), QStyle::SP_ArrowUp,
                                  QStringLiteral("Aumentar"), QStringLiteral("Aumentar o zoom"));
    connect(btMaisZoom_, &QToolButton::clicked, this, Protegida(mensageiro, [this] { Zoom(0.5); }));
    auto* linha = new QHBoxLayout(painelTopo_);
    linha->setContentsMargins(12, 6, 12, 6);
    linha->addWidget(titulo);
    linha->addStretch(1);
    linha->addWidget(btInicio_);
    linha->addWidget(btMenosZoom_);
    linha->addWidget(btMaisZoom_);
    return painelTopo_;
}

// Needs painelNavegador_ to exist, as the panel becomes its child. It joins no layout there: its
// place comes from Posiciona.
QWidget* TMainForm::MontaQuantidade() {
    auto* painel = new QFrame(painelNavegador_);
    painel->setObjectName(QStringLiteral("PainelQuantidade"));
    painel->setAutoFillBackground(true);
    // The #PainelQuantidade selector matches the object name, so the dark background stays on the
    // panel and does not spread to the box and buttons inside it.
    painel->setStyleSheet(
        QStringLiteral("#PainelQuantidade { background: #2F3B4C; } QLabel { color: white; }"));
    Mensageiro& mensageiro = home_.Prompter();
    btSelecionar_ = new QPushButton(QStringLiteral("Selecionar Produto"), painel);
    btSelecionar_->setToolTip(
        QStringLiteral("Mostra o preço e as faixas do produto selecionado no catálogo"));
    connect(btSelecionar_, &QPushButton::clicked, this, Protegida(mensageiro, this, &TMainForm::Seleciona));
    edQuantidade_ = new QLineEdit(painel);
    edQuantidade_->setPlaceholderText(QStringLiteral("Qtde."));
    edQuantidade_->setFixedWidth(110);
    edQuantidade_->installEventFilter(this);
    // textChanged also fires for changes made by code, such as clear(), so those reach
    // QuantidadeAlterada too unless signals are blocked.
    connect(edQuantidade_, &QLineEdit::textChanged, this,
            Protegida(mensageiro, this, &TMainForm::QuantidadeAlterada));
    btAdicionar_ = new QPushButton(QStringLiteral("Adicionar ao Pedido"), painel);
    connect(btAdicionar_, &QPushButton::clicked, this, Protegida(mensageiro, this, &TMainForm::Adiciona));
    btCombo_ = new QPushButton(QStringLiteral("Abrir Combo"), painel);
    btCombo_->hide();
    connect(btCombo_, &QPushButton::clicked, this, Protegida(mensageiro, this, &TMainForm::AbreCombo));
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(10, 6, 10, 6);
    linha->addWidget(btSelecionar_);
    linha->addSpacing(12);
    linha->addWidget(new QLabel(QStringLiteral("Quantidade:"), painel));
    linha->addWidget(edQuantidade_);
    linha->addWidget(btAdicionar_);
    linha->addWidget(btCombo_);
    linha->addStretch(1);
    return painel;
}

void TMainForm::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and need no loading.
    if (evento->spontaneous() || mostrada_)
        return;
    // Set before Carrega, because the Ajusta call inside it can raise another show event; set
    // afterwards, that event would load everything twice.
    mostrada_ = true;
    ProtegeAcao(home_.Prompter(), [this] { Carrega(); });
}

void TMainForm::closeEvent(QCloseEvent* evento) {
    // The browser is told before the base class accepts the close, since an accepted close leads
    // to this window's deletion.
    navegador_->PreparaFechamento();
    QWidget::closeEvent(evento);
}

void TMainForm::Carrega() {
    QPalette paleta = painelTopo_->palette();
    paleta.setColor(QPalette::Window, CorTela(Trabalho().COR_PADRAO));
    painelTopo_->setPalette(paleta);
    ajuste_->Ajusta();
    // fromUserInput accepts a link written without a scheme and supplies one. Inicio goes back to
    // this same address.
    inicio_ = QUrl::fromUserInput(Trabalho().link_catalogo);
    // Queued so that navigation starts from the event loop and not inside the show event. With
    // `this` as context, the timer is dropped if the window is deleted first.
    QTimer::singleShot(0, this, Protegida(home_.Prompter(), [this] {
                           navegador_->Navega(inicio_);
                           Posiciona();
                       }));
    CarregaEscolhas();
}

void TMainForm::CarregaEscolhas() {
    catalogo_.CarregaEscolhas(ConfigPadrao::DoPrograma());
    // Only NovoPedido needs action here; Prontas and Faltam leave the window as it is. The false
    // keeps an order form that is already open.
    if (catalogo_.ConfereEscolhas() == CatalogoDigital::Confere::NovoPedido)
        NovoPedido(false);
}

bool TMainForm::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == painelNavegador_ && evento->type() == QEvent::Resize)
        Posiciona();
    // Clicking the box selects the product on the page. It is queued so the box handles the press
    // first; otherwise the press would move the cursor and undo the selectAll in MostraDetalhes.
    if (objeto == edQuantidade_ && evento->type() == QEvent::MouseButtonPress)
        QTimer::singleShot(0, this, Protegida(home_.Prompter(), this, &TMainForm::Seleciona));
    if (objeto == edQuantidade_ && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            ProtegeAcao(home_.Prompter(), [this] { Adiciona(); });
            // Nothing of the window is touched after Adiciona, which may have outlived it; true
            // keeps Enter from the box.
            return true;
        }
        // Arrows give empty text and Backspace a control character, so both pass. Only printable
        // characters that TeclaQuantidadeImagem refuses are swallowed; pasted text does not come
        // this way and is cleaned in QuantidadeAlterada.
        const QString texto = tecla->text();
        if (!texto.isEmpty() && texto.at(0).isPrint() && !TeclaQuantidadeImagem(texto.at(0)))
            return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// The details and quantity panels stand on the browser's bottom edge, 2 pixels above it.
void TMainForm::Posiciona() {
    const int largura = painelNavegador_->width();
    const int alturaQuantidade = painelQuantidade_->sizeHint().height();
    // With a height of 600 and size hints of 40 and 120, fundo starts at 598, the quantity panel
    // lies at y 558, and the details panel at 438, directly above it.
    int fundo = painelNavegador_->height() - 2;
    painelQuantidade_->setGeometry(0, fundo - alturaQuantidade, largura, alturaQuantidade);
    // The browser widget shares the parent with both panels, so they are raised to stay above it.
    painelQuantidade_->raise();
    fundo -= alturaQuantidade;
    const int alturaDetalhes = detalhes_->sizeHint().height();
    detalhes_->setGeometry(0, fundo - alturaDetalhes, largura, alturaDetalhes);
    detalhes_->raise();
}

// Gives nullopt in three cases: a read is already waiting, the window went away during the wait,
// or the page did not answer. Only the last shows a message.
std::optional<QString> TMainForm::FontePagina() {
    if (lendo_)
        return std::nullopt; // a read is already waiting
    lendo_ = true;
    const QPointer<TMainForm> vivo(this);
    std::optional<QString> fonte = LeFontePagina(*navegador_, this);
    // With the window gone even lendo_ is freed memory, so this return must come before the flag
    // is reset.
    if (!vivo)
        return std::nullopt;
    lendo_ = false;
    if (!fonte)
        home_.Prompter().ExibirMensagem(QString::fromUtf16(MensagemPaginaSemResposta),
                                        TipoMensagem::Informacao, Botao::Fechar, Botao::Fechar);
    return fonte;
}

// The customer and table are chosen; otherwise the dialogs were shown (and "Novo Pedido" run when asked).
bool TMainForm::EscolhasProntas() {
    switch (catalogo_.ConfereEscolhas()) {
    case CatalogoDigital::Confere::Prontas:
        return true;
    case CatalogoDigital::Confere::NovoPedido:
        // The answer is still false after the new order is started: the caller drops its action
        // and the user repeats it once the choices are made.
        NovoPedido(false);
        return false;
    case CatalogoDigital::Confere::Faltam:
        return false;
    }
    return false;
}

void TMainForm::Seleciona() {
    if (!EscolhasProntas())
        return;
    const QPointer<TMainForm> vivo(this);
    const std::optional<QString> fonte = FontePagina();
    if (!vivo || !fonte)
        return;
    // An empty answer leaves the details and selecionado_ of the previous selection as they were.
    std::optional<DetalhesCatalogo> detalhes = catalogo_.Seleciona(*fonte);
    if (detalhes)
        MostraDetalhes(*detalhes);
}

void TMainForm::MostraDetalhes(const DetalhesCatalogo& detalhes) {
    selecionado_ = detalhes;
    detalhes_->Mostra(detalhes);
    detalhes_->show();
    // Placed again after Mostra, because the new content can change the panel's size hint and so
    // its top edge.
    Posiciona();
    {
        // Without the blocker setText would run QuantidadeAlterada, which could rewrite the
        // catalogue's quantity. Destaca is therefore called by hand at the end.
        const QSignalBlocker bloqueio(edQuantidade_);
        edQuantidade_->setText(detalhes.quantidade);
    }
    // A combo's quantity cannot be typed over here; btCombo_ appears instead and leads to the
    // combo.
    edQuantidade_->setReadOnly(detalhes.comboNoPedido);
    edQuantidade_->setToolTip(detalhes.comboNoPedido ? QStringLiteral("Combo inserido no pedido!")
                                                     : QString());
    btCombo_->setVisible(detalhes.comboNoPedido);
    edQuantidade_->setFocus();
    // With the text selected, the first digit typed replaces the old quantity.
    edQuantidade_->selectAll();
    detalhes_->Destaca(edQuantidade_->text());
}

void TMainForm::QuantidadeAlterada(const QString& texto) {
    const QString limpo = TextoQuantidadeImagem(texto);
    if (limpo != texto) {
        // setText fires textChanged again with the cleaned text, and that nested call does the
        // highlighting, hence the return. It ends because cleaning must leave clean text
        // unchanged.
        edQuantidade_->setText(limpo);
        return;
    }
    detalhes_->Destaca(texto);
}

void TMainForm::Adiciona() {
    if (!EscolhasProntas())
        return;
    // Checked before the page is read, so a refused quantity costs no wait and the user is put
    // back in the box.
    if (!catalogo_.ConfereQuantidade(edQuantidade_->text())) {
        edQuantidade_->setFocus();
        return;
    }
    const QPointer<TMainForm> vivo(this);
    const std::optional<QString> fonte = FontePagina();
    if (!vivo || !fonte)
        return;
    switch (catalogo_.Adiciona(*fonte, edQuantidade_->text())) {
    case CatalogoDigital::Inclusao::Gravada:
        DevolveFoco();
        AtualizaPedido();
        break;
    case CatalogoDigital::Inclusao::NovoPedido:
        NovoPedido(true);
        break;
    // Nothing was added, so the details and the typed quantity stay for another try.
    case CatalogoDigital::Inclusao::Nada:
        break;
    }
}

void TMainForm::AbreCombo() {
    // selecionado_ keeps the last selection shown, even after the details panel is hidden.
    if (!selecionado_)
        return;
    const QString combos = catalogo_.CombosParaAbrir(selecionado_->linha);
    if (combos.isEmpty())
        return;
    const QPointer<TMainForm> vivo(this);
    AbreCombos(home_, combos, this);
    if (vivo)
        DevolveFoco();
}

// The details belong to the page that was selected on.
void TMainForm::Inicio() {
    detalhes_->hide();
    edQuantidade_->clear();
    navegador_->Navega(inicio_);
}

void TMainForm::Zoom(double passo) {
    // The step is added to the level the browser reports: from 0, two clicks on "Diminuir" give
    // -0.5 and then -1.0.
    navegador_->DefineNivelZoom(navegador_->NivelZoom() + passo);
}

void TMainForm::DevolveFoco() {
    edQuantidade_->clear();
    navegador_->Widget()->setFocus();
}

// The order form shows the new quantity and builds its search list again at the next search.
void TMainForm::AtualizaPedido() {
    // qobject_cast passes null through, so nothing is refreshed when no order form is open.
    if (auto* pedido = qobject_cast<TFEmissaoPedido*>(home_.Tela(QStringLiteral("EmissaoPedido")))) {
        pedido->AtualizarPedidos();
        pedido->ModeloPesquisa()->Define({});
    }
}

void TMainForm::NovoPedido(bool fechaPedidoAberto) {
    // Adiciona passes true, so the open form is closed before the new order starts; the checks of
    // the choices pass false and leave it alone.
    if (fechaPedidoAberto)
        if (QWidget* pedido = home_.Tela(QStringLiteral("EmissaoPedido")))
            pedido->close();
    home_.NovoPedido();
}

QWidget* CriaCatalogo(TFHome& home) {
    // Tested before construction so that a missing browser ends in a notice and nullptr, which
    // callers must expect, and not in the constructor's Falha.
    if (!NavegadorDisponivel()) {
        home.Prompter().ExibirMensagem(QString::fromUtf16(MensagemNavegadorIndisponivel),
                                       TipoMensagem::Informacao, Botao::Fechar, Botao::Fechar);
        return nullptr;
    }
    return new TMainForm(home);
}

} // namespace orvik
