/*
 * Tests the home window as the hub of the program: which menu entries it shows, its title and
 * colours, and how it opens, closes and blocks its child screens. Most cases write parameters,
 * show the window and read it back, with plain widgets registered in TelasHome in place of real
 * screens. That registry is shared by the whole process, so tests that fill it clear it at the
 * end. Closed screens are deleted later by an event, hence the waits on guarded pointers.
 */
#include "app/ui/HomeTeste.h"

#include "app/ValoresEntregaPedido.h"
#include "app/ui/ComunicacaoHome.h"
#include "app/ui/JanelaAlerta.h"
#include "app/ui/RegistroTelas.h"
#include "app/ui/SliderBanners.h"
#include "app/ui/UAtualizacao.h"
#include "app/ui/UConfInicio.h"
#include "sync/ui/PassosTela.h"

#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace orvik;
using namespace orvik::testes;

namespace {

// Menu entries an inactive representative must not see; the update entry and the logo are left out
// because they stay visible.
constexpr const char* Entradas[] = {
    "dxLayoutItemNovoPedido", "dxLayoutItemPedidos",     "dxLayoutItemTitulos",
    "dxLayoutItemPromocoes",  "dxLayoutItemPortifolio",  "dxLayoutItemCatalogo",
    "dxLayoutItemHelvaro",    "dxLayoutItemUtilitarios", "dxLayoutItemConfiguracoes"};

class Home : public HomeTeste {};

TEST_F(Home, RepresentanteInativoSoVeAtualizarDadosEOLogo) {
    // The optional modules are switched on, so it is the status N that hides their entries.
    Executa(
        QStringLiteral("update parametros set status='N', portifolio='S', catalogo='S', link_catalogo='x', "
                       "conexao_remota='S'"));
    // P1 has a quantity and P2 has none. After the window is shown, the stock table is empty and
    // only P1 remains among the products.
    Executa(QStringLiteral("insert into produtos (produto_id, quantidade) values ('P1', 2)"));
    Executa(QStringLiteral("insert into produtos (produto_id) values ('P2')"));
    Executa(QStringLiteral("insert into estoque (produto_id, quantidade) values ('P1', 5)"));
    home->show();
    for (const char* item : Entradas)
        EXPECT_FALSE(Visivel(item)) << item;
    EXPECT_TRUE(Visivel("dxLayoutItemAtualizaDados"));
    EXPECT_TRUE(Visivel("dxLayoutItemLogo"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from estoque")).toInt(), 0);
    // Firebird's list() joins the ids into one string, so a surviving P2 would show up in it.
    EXPECT_EQ(Valor(QStringLiteral("select list(produto_id) from produtos")).toString(),
              QStringLiteral("P1"));
}

TEST_F(Home, RepresentanteAtivoVeOMenuETituloCores) {
    // "naoecor" is not a colour and falls back to white. "$00FFCC99" is in blue, green, red order,
    // so it becomes red 99, green CC, blue FF.
    Executa(QStringLiteral(
        "update parametros set portifolio='S', catalogo='S', link_catalogo='', conexao_remota='S', "
        "cor_padrao='naoecor', cor_background='$00FFCC99'"));
    home->show();
    for (const char* item :
         {"dxLayoutItemNovoPedido", "dxLayoutItemPedidos", "dxLayoutItemTitulos", "dxLayoutItemPromocoes",
          "dxLayoutItemPortifolio", "dxLayoutItemHelvaro", "dxLayoutItemAtualizaDados"})
        EXPECT_TRUE(Visivel(item)) << item;
    EXPECT_FALSE(Visivel("dxLayoutItemCatalogo")); // no catalogue link
    // The company and user names are put in capitals, and an empty update date reads as NUNCA.
    EXPECT_EQ(home->windowTitle(),
              QStringLiteral("TORVANE - BRENAL DISTRIBUIDORA -> USUÁRIO - 42 ANA -> ATUALIZAÇÃO - NUNCA"));
    EXPECT_EQ(home->PainelMenu()->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(home->AreaFilhas()->background().color(), QColor(0x99, 0xCC, 0xFF));

    // "clSilver" is a known colour name and gives C0C0C0, while "clAzulado" is not and gives
    // white.
    Executa(QStringLiteral(
        "update parametros set data_hora_atualizacao='2026-03-09 08:07:06', cor_padrao='clSilver', "
        "cor_background='clAzulado'"));
    // Changing the table does not repaint the window; this call reads the parameters again and
    // applies title and colours.
    home->ValidacaoInicial();
    EXPECT_EQ(home->windowTitle(),
              QStringLiteral(
                  "TORVANE - BRENAL DISTRIBUIDORA -> USUÁRIO - 42 ANA -> ATUALIZAÇÃO - 09/03/2026 08:07:06"));
    EXPECT_EQ(home->PainelMenu()->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(home->AreaFilhas()->background().color(), QColor(Qt::white));
}

TEST_F(Home, FecharComPedidoTransmitindoENaoMantemOProgramaAberto) {
    // Status C is what makes the home ask before closing.
    Executa(QStringLiteral("insert into pedido (pedido_id, status) values (7, 'C')"));
    home->show();
    mensageiro.respostas = {Botao::Nao};
    EXPECT_FALSE(home->close());
    EXPECT_TRUE(home->isVisible());
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    // Only the opening of the text is fixed here; the rest may vary.
    EXPECT_TRUE(
        mensageiro.mensagens[0].texto.startsWith(QStringLiteral("Existem Pedidos a serem enviados!\n")));
    mensageiro.respostas = {Botao::Sim};
    EXPECT_TRUE(home->close());
}

TEST_F(Home, AtualizarDadosAbreATelaFechaAsOutrasEBloqueiaOMenu) {
    // A plain widget stands in for the real screen, since only its opening and closing matter.
    TelasHome()[QStringLiteral("Pedidos")] = {[](TFHome&) { return new QWidget; }, {}};
    home->show();
    home->AbreTela(QStringLiteral("Pedidos"));
    QPointer<QWidget> pedidos = home->Tela(QStringLiteral("Pedidos"));
    ASSERT_TRUE(pedidos);

    home->AtualizarDados();
    QPointer<TFAtualizacao> tela = home->Atualizacao();
    ASSERT_TRUE(tela);
    // Updating closes the other screens, but their deletion arrives through the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pedidos.isNull(); }, 5000));
    EXPECT_EQ(home->Estado().Tarefas(), QStringList{QStringLiteral("AtualizaGeral")});
    EXPECT_FALSE(home->PainelMenu()->isEnabled());
    home->AtualizarDados(); // queued once, one screen
    EXPECT_EQ(home->Estado().Tarefas().size(), 1);
    EXPECT_EQ(home->Atualizacao(), tela.data());

    // The first three minutes: leaving asks, "&Não" keeps the screen.
    mensageiro.respostas = {Botao::Nao};
    EXPECT_FALSE(tela->close());
    EXPECT_EQ(mensageiro.Textos(), QStringList{QStringLiteral("Deseja sair do aplicativo?")});
    // 180000 ms is the three minutes during which the screen asks before closing.
    EXPECT_EQ(tela->Temporizador()->interval(), 180000);
    // Restarting with 0 makes the timer fire at once in place of the three-minute wait, so the
    // interval has to be checked before this line.
    tela->Temporizador()->start(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tela->NaoFecharForm(); }, 5000));
    EXPECT_TRUE(tela->close());
    // The count is still the one from the first attempt, so this close asked nothing.
    EXPECT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tela.isNull(); }, 5000));
    EXPECT_TRUE(home->PainelMenu()->isEnabled());
    TelasHome().clear();
}

// Both screens block the menu, and the second replaces the first. Had the update screen given the
// menu back as it closed, it would be enabled under the configuration screen.
TEST_F(Home, ConfInicioFechaAAtualizacaoSemPerguntar) {
    home->show();
    QPointer<TFAtualizacao> atualizacao = home->AbreAtualizacao();
    QPointer<TFConfInicio> conf = home->AbreConfInicio();
    EXPECT_TRUE(QTest::qWaitFor([&] { return atualizacao.isNull(); }, 5000));
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
    EXPECT_TRUE(conf);
    EXPECT_FALSE(home->PainelMenu()->isEnabled()); // the closed screen does not give the menu back
}

TEST_F(Home, NovoPedidoChamaOFormularioSoDepoisDasVerificacoes) {
    // Counts how often the factory runs, which separates opening a form from bringing an existing
    // one forward.
    int criados = 0;
    TelasHome()[QStringLiteral("EmissaoPedido")] = {[&](TFHome&) {
                                                        ++criados;
                                                        return new QWidget;
                                                    },
                                                    {}};
    home->show();
    home->NovoPedido(); // no customers
    EXPECT_EQ(criados, 0);
    Executa(QStringLiteral("insert into clientes (cliente_id) values ('C1')"));
    // Two hours before the fixture's fixed clock, so the data counts as updated today.
    Executa(QStringLiteral("update parametros set data_hora_atualizacao='2026-03-10 07:00:00'"));
    home->NovoPedido();
    EXPECT_EQ(criados, 1);
    home->NovoPedido(); // already open: brought to the front
    EXPECT_EQ(criados, 1);
    EXPECT_EQ(home->AreaFilhas()->subWindowList().first()->geometry(), RetanguloCliente());
    // The factory refers to a local variable, so it must not stay registered after the test ends.
    TelasHome().clear();
}

TEST_F(Home, BannersPromocionaisDoCombo) {
    // The promotion runs through the whole of 2026 and so is valid on the fixture's date.
    Executa(QStringLiteral("insert into tabela_promocional (tabela_id, data_inicial, data_final, tipo) "
                           "values ('77', '2026-01-01', '2026-12-31', 'F')"));
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    // QImage::save does not create folders, so an empty file is written first and the picture then
    // overwrites it.
    instalacao.EscreveArquivo(QStringLiteral("Banners Promocionais/77-combo.jpg"), {});
    ASSERT_TRUE(imagem.save(instalacao.Caminho(QStringLiteral("Banners Promocionais/77-combo.jpg")), "JPG"));
    instalacao.EscreveArquivo(QStringLiteral("Banners/institucional.jpg"), {});
    ASSERT_TRUE(imagem.save(instalacao.Caminho(QStringLiteral("Banners/institucional.jpg")), "JPG"));
    bool pedidoAberto = false;
    // A customer and a recent update are needed here too, or the new-order checks would stop the
    // double click from opening the form.
    Executa(QStringLiteral("insert into clientes (cliente_id) values ('C1')"));
    Executa(QStringLiteral("update parametros set data_hora_atualizacao='2026-03-10 07:00:00'"));
    TelasHome()[QStringLiteral("EmissaoPedido")] = {[&](TFHome&) {
                                                        pedidoAberto = true;
                                                        return new QWidget;
                                                    },
                                                    {}};
    home->show();
    // Promotional banners come first and carry a leading star, which tells them apart from the
    // institutional ones.
    EXPECT_EQ(home->Slider()->Nomes(),
              (QStringList{QStringLiteral("*77-combo.jpg"), QStringLiteral("institucional.jpg")}));
    EXPECT_EQ(home->Slider()->cursor().shape(), Qt::PointingHandCursor);
    // Moving from the promotional banner to the institutional one changes the hand into an arrow,
    // as only the first can be opened.
    home->Slider()->Avanca();
    EXPECT_EQ(home->Slider()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(home->Slider()->TimerBanners()->interval(), SliderBanners::IntervaloMs);
    home->CliqueDuploBanner(QStringLiteral("*77-combo.jpg"));
    // The promotion id is the part between the star and the dash: "*77-combo.jpg" gives "77". It
    // is passed through a shared object, which is emptied below for later tests.
    EXPECT_EQ(EntregaPedido().ComboBanner, QStringLiteral("77"));
    EXPECT_TRUE(pedidoAberto);
    EntregaPedido().ComboBanner.clear();
    TelasHome().clear();
}

TEST_F(Home, AlertaComDicaMostraOBotaoAbrirEPedAbrePedidos) {
    bool pedidos = false;
    TelasHome()[QStringLiteral("Pedidos")] = {[&](TFHome&) {
                                                  pedidos = true;
                                                  return new QWidget;
                                              },
                                              {}};
    // The font is enlarged by 5 points so that labels keeping the default size would fail the
    // comparison further down.
    QFont fonte = home->font();
    fonte.setPointSize(fonte.pointSize() + 5);
    home->setFont(fonte);
    home->show();
    home->MostraAlerta(QStringLiteral("Brenal"), QStringLiteral("Pedido 12 enviado"));
    home->MostraAlerta(QStringLiteral("Brenal"), QStringLiteral("Retorno do pedido 12"),
                       QStringLiteral("Ped||"));
    const auto alertas = home->findChildren<JanelaAlerta*>();
    ASSERT_EQ(alertas.size(), 2);
    // The two alerts are told apart by their hint, so the test does not rely on the order in which
    // the children are found.
    JanelaAlerta* comDica = alertas[0]->Dica().isEmpty() ? alertas[1] : alertas[0];
    JanelaAlerta* semDica = comDica == alertas[0] ? alertas[1] : alertas[0];
    EXPECT_FALSE(semDica->BotaoAbrir()->isVisibleTo(semDica));
    EXPECT_TRUE(comDica->BotaoAbrir()->isVisibleTo(comDica));
    EXPECT_NE(comDica->y(), semDica->y());                        // stacked
    for (const QLabel* rotulo : comDica->findChildren<QLabel*>()) // caption and text in the home's size
        EXPECT_EQ(rotulo->font().pointSize(), fonte.pointSize());
    QTest::mouseClick(comDica->BotaoAbrir(), Qt::LeftButton);
    // The open button records one plain message with no text, and the "Ped||" hint leads to the
    // orders screen.
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_TRUE(mensageiro.mensagens[0].simples);
    EXPECT_TRUE(mensageiro.mensagens[0].texto.isEmpty());
    EXPECT_TRUE(pedidos);
    TelasHome().clear();
}

} // namespace

TEST_F(Home, ProgressoDaAtualizacaoNasDuasBarrasEZeradoAoFim) {
    home->show();
    QPointer<TFAtualizacao> tela = home->AbreAtualizacao();
    ASSERT_TRUE(tela);
    QString reinicio;
    PassosTela passos(AcoesDaHome(*home, &reinicio));

    // Two merge phases of one table, as the refresh reports them from its thread.
    std::unique_ptr<QThread> trabalhador(QThread::create([&] {
        // The second report has a smaller total than the first, so the bars must take over the new
        // maximum as well as the value: they end at 30 of 30, not 30 of 400.
        passos.DefineProgresso(400, 250);
        passos.DefineProgresso(30, 30);
    }));
    trabalhador->start();
    // Waiting this way keeps this thread's event loop running, so progress handed over from the
    // worker can reach the widgets; a plain wait on the thread would not process it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return trabalhador->isFinished(); }, 5000));
    for (const QProgressBar* barra : {home->BarraProgresso(), tela->BarraProgresso()}) {
        EXPECT_EQ(barra->maximum(), 30) << barra->objectName().toStdString();
        EXPECT_EQ(barra->value(), 30) << barra->objectName().toStdString();
    }

    // Called from the window's own thread this time. It leaves the bar at 250 of 400, so the reset
    // below has something to clear.
    passos.DefineProgresso(400, 250);
    EXPECT_EQ(tela->BarraProgresso()->value(), 250);
    // The attempt ends: the home bar is empty again and the update screen goes.
    passos.FechaAtualizacao();
    // The bar goes back to 0 of 100, not merely to 0 of the last total.
    EXPECT_EQ(home->BarraProgresso()->value(), 0);
    EXPECT_EQ(home->BarraProgresso()->maximum(), 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tela.isNull(); }, 5000));
}
