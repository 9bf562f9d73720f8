/*
 * Runs the main window: a menu panel on top, an MDI area with the banner slider behind the child
 * screens, and a thin progress bar. The constructor opens the database and builds the widgets; the
 * first show event then reads the settings, loads the banners and starts the communication.
 * Ordinary screens come from the TelasHome registry by name, while the three mandatory ones have
 * their own open methods, which close the other children and disable the menu until they are done.
 * Requests for the worker go through estado_, and values for an order through EntregaPedido().
 */
#include "app/ui/UHome.h"

#include "app/ArquivosInstalacao.h"
#include "app/Banners.h"
#include "app/CombosIndisponiveis.h"
#include "app/ConfiguracaoEmpresa.h"
#include "app/DicaAlerta.h"
#include "app/Falha.h"
#include "app/FechamentoHome.h"
#include "app/Mensageiro.h"
#include "app/ParametrosTrabalho.h"
#include "app/PreparacaoInstalacao.h"
#include "app/SuporteRemoto.h"
#include "app/ValoresEntregaPedido.h"
#include "app/ValoresShell.h"
#include "app/VerificacaoNovoPedido.h"
#include "app/ui/BarraProgressoHome.h"
#include "app/ui/CorTela.h"
#include "app/ui/IconeMenu.h"
#include "app/ui/JanelaAlerta.h"
#include "app/ui/ProtegeAcao.h"
#include "app/ui/RegistroTelas.h"
#include "app/ui/SliderBanners.h"
#include "app/ui/UAtualizacao.h"
#include "app/ui/UConfInicio.h"
#include "db/TDM.h"
#include "db/ui/UAcessoBancoDados.h"
#include "db/ui/UAtualizaEsquema.h"
#include "platform/PastaPrograma.h"
#include "platform/Relogio.h"
#include "platform/VersaoArquivo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace orvik {

namespace {

// In logical pixels; CarregaLogo multiplies it by the device pixel ratio.
constexpr int AlturaLogo = 72;
// The panel's colour comes from the settings; the rest of its look is fixed.
QString EstiloPainel(const QColor& fundo) {
    // The background rule is tied to the panel's object name, so it does not spread to the buttons
    // inside. name() yields #rrggbb, so an alpha value in the colour is dropped.
    return QStringLiteral(
               "#dxLayoutControl1 { background: %1; border-bottom: 1px solid #d5dce4; }"
               "QToolButton { border: 1px solid transparent; border-radius: 12px; padding: 6px 6px 4px 6px;"
               " color: #24364a; }"
               "QToolButton:hover { background: rgba(30, 90, 160, 0.08); border-color: rgba(30, 90, 160, "
               "0.22); }"
               "QToolButton:pressed { background: rgba(30, 90, 160, 0.16); }"
               "QToolButton:disabled { color: #9aa5b1; }")
        .arg(fundo.name());
}

} // namespace

// The data module is created in the initialiser list because the body opens the database through
// it. Work that needs a visible window waits for showEvent.
TFHome::TFHome(Mensageiro& mensageiro, QWidget* pai)
    : QMainWindow(pai), mensageiro_(mensageiro), dm_(std::make_unique<TDM>(mensageiro)) {
    setObjectName(QStringLiteral("FHome"));
    // AbreAcessoBanco tests this flag later to decide whether the database screen may open.
    Shell().ModoDebug = PreparacaoInstalacao::CalculaModoDebug();
    PreparacaoInstalacao::ApagaSobrasAtualizacao();
    // When the database cannot be opened the remaining steps still run; the message loop then ends at once.
    pronta_ = dm_->DataModuleCreate();
    PreparaJanela();
    Shell().ArquivosNecessarios = ArquivosInstalacao::Necessarios();
    Shell().ArquivosFirebird = ArquivosInstalacao::Firebird();
    PreparacaoInstalacao::ApagaSobrasFirebird();
    // A missing company name becomes an empty string, and ValidacaoInicial receives it in that
    // form.
    Shell().NomeEmpresa = LeNomeEmpresa().value_or(QString());
    PreparacaoInstalacao::CriaPastas();
    // Widgets are double-buffered by the toolkit itself.
}

TFHome::~TFHome() {
    // Alerts and child screens go first, while the window's members still exist: some screens still talk
    // to the data module while they close.
    const auto alertas = alertas_;
    // The member list is emptied before the deletes because each dying alert emits destroyed,
    // which runs PosicionaAlertas over alertas_. The local copy keeps the pointers to delete.
    alertas_.clear();
    for (const auto& alerta : alertas)
        delete alerta.data();
    // subWindowList returns its own list, so deleting frames does not disturb the loop. Each frame
    // takes the screen inside it along.
    if (areaFilhas_)
        for (QMdiSubWindow* janela : areaFilhas_->subWindowList())
            delete janela;
}

void TFHome::PreparaJanela() {
    setWindowTitle(Shell().TituloAplicacao);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    painelMenu_ = CriaPainelMenu();
    areaFilhas_ = new QMdiArea(central);
    areaFilhas_->setObjectName(QStringLiteral("AreaFilhas"));
    areaFilhas_->setFrameShape(QFrame::NoFrame);
    // The banners lie on the child-window area's background, below every child window.
    slider_ = new SliderBanners(areaFilhas_->viewport());
    slider_->lower();
    connect(slider_, &SliderBanners::CliqueDuplo, this,
            Protegida(mensageiro_, this, &TFHome::CliqueDuploBanner));
    // The viewport's resize events lead to eventFilter, which fits the slider and the alerts to
    // the new size.
    areaFilhas_->viewport()->installEventFilter(this);
    // Repeated on each activation so that the banners stay beneath the child windows.
    connect(areaFilhas_, &QMdiArea::subWindowActivated, slider_, &QWidget::lower);
    barraProgresso_ = new QProgressBar(central);
    barraProgresso_->setObjectName(QStringLiteral("ProgressBar1"));
    barraProgresso_->setFixedHeight(5);
    barraProgresso_->setTextVisible(false);
    barraProgresso_->setValue(0);
    barraProgresso_->setStyleSheet(QStringLiteral("QProgressBar { border: 0; background: transparent; }"
                                                  "QProgressBar::chunk { background: #2f7fd1; }"));
    // Wraps the bar for the schema update screen, so the bar has to exist first.
    progressoMigracao_ = std::make_unique<BarraProgressoHome>(*barraProgresso_);
    layout->addWidget(painelMenu_);
    // The stretch factor gives the child area all the height that the panel and the bar leave
    // over.
    layout->addWidget(areaFilhas_, 1);
    layout->addWidget(barraProgresso_);
    setCentralWidget(central);
    resize(1024, 700);
}

QWidget* TFHome::CriaPainelMenu() {
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("dxLayoutControl1"));
    painel->setAttribute(Qt::WA_StyledBackground);
    painel->setAutoFillBackground(true);
    painel->setStyleSheet(EstiloPainel(Qt::white));
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(14, 8, 14, 8);
    linha->setSpacing(6);
    // Set here, before PreparaJanela stores the return value, because CriaEntradaMenu adds its
    // buttons through this member.
    painelMenu_ = painel;

    // One row per button, in order from left to right. The first field is both the object name and
    // the key in itens_, which AplicaMenu and ItemMenu use; the standard pixmap stands in when the
    // icon theme lacks the named icon.
    const struct {
        const char* item;
        const char* texto;
        const char* icone;
        QStyle::StandardPixmap reserva;
        QRgb cor;
        std::function<void()> acao;
    } entradas[] = {
        {"dxLayoutItemNovoPedido", "Novo Pedido", "document-new", QStyle::SP_FileIcon, 0x1E9E5A,
         [this] { NovoPedido(); }},
        {"dxLayoutItemPedidos", "Pedidos", "view-list-details", QStyle::SP_FileDialogDetailedView, 0x2F6FD1,
         [this] { AbreTela(QStringLiteral("Pedidos")); }},
        {"dxLayoutItemTitulos", "Titulos", "view-financial-list", QStyle::SP_FileDialogListView, 0x0E8C8C,
         [this] { AbreTela(QStringLiteral("Titulos")); }},
        {"dxLayoutItemPromocoes", "Promoções", "tag", QStyle::SP_DialogApplyButton, 0xE8772E,
         [this] { AbreTela(QStringLiteral("Promocoes")); }},
        {"dxLayoutItemPortifolio", "Portfolio", "document-open-folder", QStyle::SP_DirIcon, 0x7B52C7,
         [this] { AbreTela(QStringLiteral("Portifolio")); }},
        {"dxLayoutItemCatalogo", "Catalogo", "bookmarks", QStyle::SP_DriveNetIcon, 0x3949AB,
         [this] { AbreTela(QStringLiteral("Catalogo")); }},
        {"dxLayoutItemHelvaro", "Helvaro", "dialog-messages", QStyle::SP_ComputerIcon, 0x546E7A,
         [this] { Helvaro(); }},
        {"dxLayoutItemAtualizaDados", "Atualizar Dados", "view-refresh", QStyle::SP_BrowserReload, 0x1B8ED6,
         [this] { AtualizarDados(); }},
        {"dxLayoutItemUtilitarios", "Utilitários", "tools", QStyle::SP_DesktopIcon, 0x6D7B8A, [] {}},
        {"dxLayoutItemConfiguracoes", "Configurações", "configure", QStyle::SP_FileDialogInfoView, 0x6D7B8A,
         [] {}},
    };
    // The captions hold accented letters and need fromUtf8; the other strings are plain ASCII. The
    // row colours have no alpha byte, which is fine because QColor::fromRgb ignores alpha and
    // makes them opaque.
    for (const auto& entrada : entradas)
        CriaEntradaMenu(
            QLatin1String(entrada.item), QString::fromUtf8(entrada.texto),
            IconeMenu(QIcon::fromTheme(QLatin1String(entrada.icone), style()->standardIcon(entrada.reserva)),
                      QColor::fromRgb(entrada.cor)),
            entrada.acao);
    // These two start hidden; AplicaMenu later sets their visibility from the menu flags.
    itens_[QStringLiteral("dxLayoutItemUtilitarios")]->hide();
    itens_[QStringLiteral("dxLayoutItemConfiguracoes")]->hide();
    // The stretch pushes the indicator and the logo to the right edge.
    linha->addStretch(1);

    Panel5 = new QLabel(painel);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    // A 14 pixel square with the 7 pixel radius from DefineCorIndicador is drawn as a circle.
    Panel5->setFixedSize(14, 14);
    Panel5->setToolTip(QStringLiteral("Conexão com o servidor"));
    DefineCorIndicador(QColor(0xB0, 0xB8, 0xC2));
    linha->addSpacing(8);
    linha->addWidget(Panel5, 0, Qt::AlignVCenter);
    linha->addSpacing(14);

    logo_ = new QLabel(painel);
    logo_->setObjectName(QStringLiteral("dxLayoutItemLogo"));
    logo_->setFixedHeight(AlturaLogo);
    logo_->setMinimumWidth(AlturaLogo);
    logo_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label has no double-click signal, so eventFilter watches for it and opens the database
    // screen.
    logo_->installEventFilter(this);
    linha->addWidget(logo_);
    return painel;
}

// Needs painelMenu_ and its layout to be in place. The button width is the caption plus 24 pixels
// with a floor of 96: a 100 pixel caption gives 124, a 60 pixel one stays at 96.
void TFHome::CriaEntradaMenu(const QString& item, const QString& texto, const QIcon& icone,
                             const std::function<void()>& acao) {
    auto* botao = new QToolButton(painelMenu_);
    botao->setObjectName(item);
    botao->setText(texto);
    botao->setIcon(icone);
    botao->setIconSize(QSize(44, 44));
    botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont fonte = botao->font();
    fonte.setPointSizeF(10.5);
    fonte.setWeight(QFont::DemiBold);
    botao->setFont(fonte);
    // Wide enough for the whole caption: a touch target of at least 96 x 84 pixels.
    botao->setMinimumSize(std::max(96, QFontMetrics(fonte).horizontalAdvance(texto) + 24), 84);
    botao->setCursor(Qt::PointingHandCursor);
    // Clicking a menu button does not take the keyboard focus from a child screen; the Tab key
    // still reaches it.
    botao->setFocusPolicy(Qt::TabFocus);
    connect(botao, &QToolButton::clicked, this, Protegida(mensageiro_, acao));
    // The cast holds because CriaPainelMenu gave the panel a QHBoxLayout.
    static_cast<QHBoxLayout*>(painelMenu_->layout())->addWidget(botao);
    itens_[item] = botao;
}

// The logo is not in itens_, so it is matched by name separately. An unknown name gives null.
QWidget* TFHome::ItemMenu(const QString& nomeItem) const {
    const auto item = itens_.find(nomeItem);
    if (item != itens_.end())
        return item->second;
    return nomeItem == QLatin1String("dxLayoutItemLogo") ? logo_ : nullptr;
}

// ---- settings refresh -------------------------------------------------------------------------------

void TFHome::ValidacaoInicial() {
    const ResultadoValidacao resultado =
        ValidacaoParametros::ValidacaoInicial(dm_->conexao(), Shell().NomeEmpresa, Trabalho());
    // The menu is applied whatever the outcome. Without a title the method stops after it, and the
    // logo, colours and window title stay as they were.
    AplicaMenu(resultado.menu);
    if (!resultado.titulo)
        return;
    CarregaLogo();
    AplicaCores();
    setWindowTitle(*resultado.titulo);
}

void TFHome::AplicaMenu(const MenuHome& menu) {
    // Each name must match a row in CriaPainelMenu: operator[] on an unknown key would insert a
    // null button, and the loop below would dereference it. The catalogue entry needs two flags at
    // once.
    const std::pair<const char*, bool> visiveis[] = {
        {"dxLayoutItemNovoPedido", menu.NovoPedido},
        {"dxLayoutItemPedidos", menu.Pedidos},
        {"dxLayoutItemTitulos", menu.Titulos},
        {"dxLayoutItemPromocoes", menu.Promocoes},
        {"dxLayoutItemPortifolio", menu.Portifolio},
        {"dxLayoutItemCatalogo", menu.Catalogo && menu.BotaoCatalogo},
        {"dxLayoutItemHelvaro", menu.Helvaro},
        {"dxLayoutItemAtualizaDados", menu.AtualizaDados},
        {"dxLayoutItemUtilitarios", menu.Utilitarios},
        {"dxLayoutItemConfiguracoes", menu.Configuracoes},
    };
    for (const auto& [item, visivel] : visiveis)
        itens_[QLatin1String(item)]->setVisible(visivel);
}

void TFHome::CarregaLogo() {
    const QPixmap imagem(PastaPrograma::Caminho(QStringLiteral("logo\\logo.png")));
    if (imagem.isNull()) {
        // A missing or unreadable picture leaves the label empty instead of keeping an older logo.
        logo_->clear();
        return;
    }
    const qreal escala = devicePixelRatioF();
    // Scaled in physical pixels to stay sharp: at a ratio of 1.5 the height is 72 * 1.5 = 108. The
    // minimum width is converted back to logical pixels, so a 216 pixel wide result needs 144.
    QPixmap reduzida = imagem.scaledToHeight(qRound(AlturaLogo * escala), Qt::SmoothTransformation);
    reduzida.setDevicePixelRatio(escala);
    logo_->setPixmap(reduzida);
    logo_->setMinimumWidth(qRound(reduzida.width() / escala));
}

void TFHome::AplicaCores() {
    areaFilhas_->setBackground(CorTela(Trabalho().COR_BACKGROUND));
    // With no standard colour set, the panel keeps its present look; the child area has its
    // background by then.
    if (Trabalho().COR_PADRAO.isEmpty())
        return;
    const QColor cor = CorTela(Trabalho().COR_PADRAO);
    QPalette paleta = painelMenu_->palette();
    paleta.setColor(QPalette::Window, cor);
    painelMenu_->setPalette(paleta);
    // The colour is written into the style sheet text, so the sheet has to be built again.
    painelMenu_->setStyleSheet(EstiloPainel(cor));
}

QString TFHome::CombosDesc(const QString& clienteId) {
    // The namespace is spelled out because the plain name would find this member function and not
    // the free one.
    return orvik::CombosDesc(dm_->conexao(), clienteId);
}

// ---- banners ----------------------------------------------------------------------------------------

void TFHome::ProcessaBanners() {
    // Emptied first, so that no old picture stays up if reading the banner list fails.
    slider_->Limpa();
    const ParametrosTrabalho& p = Trabalho();
    // The two promotion limits are stored multiplied by 10000, so 50000 is passed as 5; a fraction
    // is cut off.
    const QStringList nomes =
        Banners::ProcessaBanners(dm_->conexao(), Relogio::Atual().Agora().date(),
                                 static_cast<int>(p.DIF_DATA_INICIAL_PROMO.escalado / 10000),
                                 static_cast<int>(p.DIF_DATA_FINAL_PROMO.escalado / 10000));
    QStringList arquivos;
    for (const QString& nome : nomes)
        arquivos << Banners::Caminho(nome);
    // The two lists must match index by index, which the loop above ensures by adding one path per
    // name.
    slider_->Carrega(nomes, arquivos);
    slider_->lower();
}

void TFHome::CliqueDuploBanner(const QString& nome) {
    const Banners::AcaoBanner acao = Banners::CliqueDuplo(dm_->conexao(), nome);
    if (acao.tipo == Banners::AcaoBanner::AbrePromocoes) {
        AbreTela(QStringLiteral("Promocoes"));
        return;
    }
    if (acao.tipo != Banners::AcaoBanner::AbrePedido)
        return;
    // The promotion and the combo go into the shared order values before the order screen opens.
    // An empty one leaves the stored value alone.
    if (!acao.PromocaoBanner.isEmpty())
        EntregaPedido().PromocaoBanner = acao.PromocaoBanner;
    if (!acao.ComboBanner.isEmpty())
        EntregaPedido().ComboBanner = acao.ComboBanner;
    // With an order already open, the values are just left in the shared store and no second check
    // or screen is started.
    if (!Tela(QStringLiteral("EmissaoPedido")))
        NovoPedido();
}

void TFHome::PosicionaSlider() {
    const QRect area = areaFilhas_->viewport()->rect();
    // Leaves a margin of 16 pixels at the sides and 10 above and below: a 1000 x 600 viewport
    // gives a 968 x 580 slider.
    slider_->setGeometry(area.adjusted(16, 10, -16, -10));
}

// ---- worker steps -----------------------------------------------------------------------------------

void TFHome::DefineProgresso(int posicao, int maximo) {
    // The range comes first because QProgressBar ignores a value outside its current range. A
    // maximum of 0 turns the bar into a busy indicator.
    barraProgresso_->setRange(0, maximo);
    barraProgresso_->setValue(posicao);
}

void TFHome::DefineCorIndicador(const QColor& cor) {
    Panel5->setStyleSheet(
        QStringLiteral("#Panel5 { background: %1; border-radius: 7px; border: 1px solid %2; }")
            .arg(cor.name(), cor.darker(130).name()));
}

void TFHome::MostraAlerta(const QString& titulo, const QString& texto, const QString& dica) {
    auto* alerta = new JanelaAlerta(titulo, texto, dica, this);
    connect(alerta, &JanelaAlerta::AbrirPressionado, this,
            Protegida(mensageiro_, this, &TFHome::TrataAlerta));
    // When an alert goes away, the remaining ones move down to fill its place.
    connect(alerta, &QObject::destroyed, this, [this] { PosicionaAlertas(); });
    alertas_.append(alerta);
    PosicionaAlertas();
    alerta->show();
    alerta->raise();
    // The alert itself is hidden behind other programs; the taskbar entry flashes instead.
    if (isMaximized())
        QApplication::alert(this);
}

void TFHome::PosicionaAlertas() {
    // Qt clears a QPointer before the object emits destroyed, so an alert that has just gone is
    // already null here and drops out.
    alertas_.removeAll(nullptr);
    const QRect area(areaFilhas_->mapTo(this, QPoint(0, 0)), areaFilhas_->size());
    // Stacks upwards from the lower right corner, oldest at the bottom. With the area's bottom at
    // 600 and alerts 100 high, the first gets y = 600 - 12 - 100 = 488 and the second 488 - 8 -
    // 100 = 380.
    int base = area.bottom() - 12;
    for (const auto& alerta : alertas_) {
        if (!alerta)
            continue;
        base -= alerta->height();
        alerta->move(area.right() - alerta->width() - 16, base);
        base -= 8;
    }
}

void TFHome::TrataAlerta(const QString& dica) {
    // A hint that cannot be interpreted ends the action without a message.
    const auto interpretada = DicaAlerta::Interpreta(dica);
    if (!interpretada)
        return;
    // Shown for every interpreted hint; "Dir" then opens the path with the desktop's handler and
    // "Ped" the orders screen, while other kinds stop at the message.
    mensageiro_.MostraMensagem(interpretada->valor);
    if (interpretada->tipo == QLatin1String("Dir"))
        QDesktopServices::openUrl(QUrl::fromLocalFile(interpretada->valor));
    else if (interpretada->tipo == QLatin1String("Ped"))
        AbreTela(QStringLiteral("Pedidos"));
}

// ---- child screens ----------------------------------------------------------------------------------

QMdiSubWindow* TFHome::MostraFilha(QWidget* tela, bool ajustaAoCliente) {
    QMdiSubWindow* janela = areaFilhas_->addSubWindow(tela);
    // Closing the frame deletes it together with the screen, which is how the guarded pointers to
    // screens become null.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    // A screen that closes itself takes its frame with it.
    connect(tela, &QObject::destroyed, janela, [janela] { janela->close(); });
    if (ajustaAoCliente) {
        janela->setGeometry(RetanguloCliente());
    } else {
        janela->adjustSize();
        const QRect area = areaFilhas_->viewport()->rect();
        // Centres the frame: 460 x 380 in a 1000 x 600 viewport lands at x = 499 - 229 = 270 and y
        // = 299 - 189 = 110.
        janela->move(area.center() - janela->rect().center());
    }
    janela->show();
    tela->setFocus();
    slider_->lower();
    return janela;
}

QWidget* TFHome::Tela(const QString& nome) const {
    const auto tela = telas_.find(nome);
    // An entry can outlive its screen; its pointer is null by then, so a closed screen and one not
    // yet opened give the same answer.
    return tela == telas_.end() ? nullptr : tela->second.data();
}

void TFHome::AbreTela(const QString& nome) {
    if (QWidget* aberta = Tela(nome)) {
        // The active window is set on the frame, and the frame is the screen's parent widget.
        areaFilhas_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(aberta->parentWidget()));
        const auto registrada = TelasHome().find(nome);
        // The refresh function is optional; a screen registered without one is just brought
        // forward.
        if (registrada != TelasHome().end() && registrada->second.Atualiza)
            registrada->second.Atualiza(aberta);
        return;
    }
    const auto registrada = TelasHome().find(nome);
    // An unregistered name, or one without a factory, is ignored quietly, as is a factory that
    // returns null.
    if (registrada == TelasHome().end() || !registrada->second.Cria)
        return;
    QWidget* tela = registrada->second.Cria(*this);
    if (!tela)
        return;
    // Registered before it is shown, so Tela already finds it while the show events run.
    telas_[nome] = tela;
    MostraFilha(tela, true);
}

void TFHome::NovoPedido() {
    // The check comes before AbreTela, so a refusal also keeps an order that is already open from
    // being brought forward.
    if (!VerificaNovoPedido(dm_->conexao(), mensageiro_, estado_, Relogio::Atual()))
        return;
    AbreTela(QStringLiteral("EmissaoPedido"));
}

void TFHome::AtualizarDados() {
    // The refresh is requested even when the update screen is already open; just the opening is
    // skipped then.
    estado_.AdicionaTarefa(QStringLiteral("AtualizaGeral"));
    if (!atualizacao_)
        AbreAtualizacao();
}

void TFHome::Helvaro() {
    SuporteRemoto::Executa(estado_);
}

void TFHome::AbreAcessoBanco() {
    if (!Shell().ModoDebug)
        return;
    if (acessoBanco_) {
        areaFilhas_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(acessoBanco_->parentWidget()));
        return;
    }
    acessoBanco_ = new TFAcessoBancoDados(dm_->conexao(), mensageiro_);
    MostraFilha(acessoBanco_, true);
}

void TFHome::HabilitaMenu(bool habilitado) {
    painelMenu_->setEnabled(habilitado);
}

// The menu comes back only when no other screen that must be finished is still open.
void TFHome::HabilitaMenuDe(QWidget* origem, bool habilitado) {
    // Disabling takes effect at once, while enabling first looks for another visible mandatory
    // screen. The caller is left out because it reports from its own closeEvent, when it is still
    // visible.
    if (habilitado)
        for (QWidget* outra :
             {static_cast<QWidget*>(confInicio_.data()), static_cast<QWidget*>(atualizacao_.data()),
              static_cast<QWidget*>(atualizaEsquema_.data())})
            if (outra && outra != origem && outra->isVisible())
                return;
    HabilitaMenu(habilitado);
}

void TFHome::FechaOutrasFilhas(QWidget* exceto) {
    // The flags are cleared before the closing loop, otherwise each mandatory screen would ask
    // whether to leave the program. A null argument spares no screen.
    if (confInicio_ && confInicio_ != exceto)
        confInicio_->DefineNaoFecharForm(false);
    if (atualizacao_ && atualizacao_ != exceto)
        atualizacao_->DefineNaoFecharForm(false);
    if (atualizaEsquema_ && atualizaEsquema_ != exceto)
        atualizaEsquema_->DefineNaoFecharForm(false);
    for (QMdiSubWindow* janela : areaFilhas_->subWindowList())
        if (janela->widget() != exceto)
            janela->close();
}

void TFHome::PreparaObrigatoria(QWidget* tela) {
    FechaOutrasFilhas(tela);
    // Must follow the closing of the others: a mandatory screen calls back as it closes and may
    // enable the menu again.
    HabilitaMenu(false);
    MostraFilha(tela, false);
}

TFConfInicio* TFHome::ConfInicio() const {
    // Null when the screen is not open, as with the two getters below.
    return confInicio_;
}
TFAtualizacao* TFHome::Atualizacao() const {
    return atualizacao_;
}
TFAtualizaEsquema* TFHome::AtualizaEsquema() const {
    return atualizaEsquema_;
}

TFConfInicio* TFHome::AbreConfInicio() {
    if (confInicio_) {
        // A second request brings the open screen forward and returns it, so what the user has
        // typed is kept.
        areaFilhas_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(confInicio_->parentWidget()));
        return confInicio_;
    }
    auto* tela = new TFConfInicio(dm_->conexao(), estado_, mensageiro_);
    tela->DefineCorPadrao(Trabalho().COR_PADRAO);
    // The screen passes itself as the origin so that HabilitaMenuDe does not count it as still
    // open.
    tela->HabilitaMenuHome = [this, tela](bool sim) { HabilitaMenuDe(tela, sim); };
    tela->EncerraPrograma = [] { QCoreApplication::quit(); };
    confInicio_ = tela;
    PreparaObrigatoria(tela);
    return tela;
}

TFAtualizacao* TFHome::AbreAtualizacao() {
    if (atualizacao_) {
        areaFilhas_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(atualizacao_->parentWidget()));
        return atualizacao_;
    }
    auto* tela = new TFAtualizacao(mensageiro_);
    tela->DefineCorPadrao(Trabalho().COR_PADRAO);
    tela->HabilitaMenuHome = [this, tela](bool sim) { HabilitaMenuDe(tela, sim); };
    // Runs after the user confirms leaving; quit ends the event loop without going through this
    // window's own closing question here.
    tela->EncerraPrograma = [] { QCoreApplication::quit(); };
    atualizacao_ = tela;
    PreparaObrigatoria(tela);
    return tela;
}

TFAtualizaEsquema* TFHome::AbreAtualizaEsquema() {
    if (atualizaEsquema_) {
        areaFilhas_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(atualizaEsquema_->parentWidget()));
        return atualizaEsquema_;
    }
    auto* tela = new TFAtualizaEsquema(dm_->conexao(), mensageiro_, *progressoMigracao_);
    tela->DefineCorPadrao(CorTela(Trabalho().COR_PADRAO).name());
    // Opening either of these screens for the first time closes this one, because
    // PreparaObrigatoria closes the other children.
    tela->AbreConfInicio = [this] { AbreConfInicio(); };
    tela->AbreAtualizacao = [this] { AbreAtualizacao(); };
    // Uses AdicionaTarefaSempre, whereas AtualizarDados goes through AdicionaTarefa.
    tela->AcrescentaTarefa = [this](const QString& tarefa) { estado_.AdicionaTarefaSempre(tarefa); };
    tela->HabilitaMenuHome = [this, tela](bool sim) { HabilitaMenuDe(tela, sim); };
    atualizaEsquema_ = tela;
    FechaOutrasFilhas(tela);
    // Set after FechaOutrasFilhas and before the screen appears, so it starts out mandatory. The
    // menu is again disabled after the closing, for the same reason as in PreparaObrigatoria.
    tela->DefineNaoFecharForm(true);
    HabilitaMenu(false);
    MostraFilha(tela, false);
    return tela;
}

// ---- window events ----------------------------------------------------------------------------------

void TFHome::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    // The start-up steps belong to the first show; restoring or showing the window again must not
    // repeat them.
    if (mostrada_)
        return;
    // Set before the steps run, so a show event that arrives during one of them does not start
    // them again.
    mostrada_ = true;
    // Applies the colours held so far; ValidacaoInicial applies them again once it returns a
    // title.
    AplicaCores();
    EntregaPedido().ListaProdutosCarregada = false;
    // The worker starts even when the settings or the banners could not be read: it is what repairs them.
    ProtegeAcao(mensageiro_, [this] { ValidacaoInicial(); });
    ProtegeAcao(mensageiro_, [this] { ProcessaBanners(); });
    // Left unset, no communication is started and the window still opens.
    if (IniciaComunicacao)
        ProtegeAcao(mensageiro_, IniciaComunicacao);
}

void TFHome::closeEvent(QCloseEvent* evento) {
    // Asked before any child is touched, so a refusal leaves the screens as they were.
    if (!ConfirmaFechamento(dm_->conexao(), mensageiro_)) {
        evento->ignore();
        return;
    }
    // FechaOutrasFilhas lifts the mandatory flags, so the user is not asked a second time by a
    // child screen.
    ProtegeAcao(mensageiro_, [this] { FechaOutrasFilhas(nullptr); });
    evento->accept();
}

bool TFHome::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == logo_ && evento->type() == QEvent::MouseButtonDblClick) {
        ProtegeAcao(mensageiro_, [this] { AbreAcessoBanco(); });
        return true;
    }
    // The logo's filter is installed before the child area is created, hence the null test. The
    // event is passed on afterwards, because the area still has to handle its own resize.
    if (areaFilhas_ && objeto == areaFilhas_->viewport() && evento->type() == QEvent::Resize) {
        PosicionaSlider();
        PosicionaAlertas();
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void TFHome::TrazParaFrente() {
    // Shows the window maximised first, which also brings it back from a minimised state; raising
    // and activating then apply to a visible window.
    showMaximized();
    raise();
    activateWindow();
}

// Finds the main window among the top-level widgets, so callers need no pointer to it. The
// rectangle is in viewport coordinates and starts at 0,0; without a main window the call throws.
QRect RetanguloCliente() {
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (auto* home = qobject_cast<TFHome*>(janela))
            return home->AreaFilhas()->viewport()->rect();
    throw Falha(QStringLiteral("MDIForm is not an MDI form"));
}

} // namespace orvik
