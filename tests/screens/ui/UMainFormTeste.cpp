/*
 * Checks the catalogue window with a recording browser: opening, picking the product named by the
 * page, entering its quantity, zoom and navigation, and the refusals when no customer or browser
 * is there. A test gives the page source to NavegadorRegistrado::ultimo, clicks the window's
 * buttons, then compares the panels, the messages and the product's row. Opening the window reads
 * Config.ini, so the choices and the replies to messages must be in place before AbreCatalogo.
 * Trabalho() outlives a test, so the fixture puts its old contents back.
 */
#include "screens/ui/UMainForm.h"

#include "app/ParametrosTrabalho.h"
#include "order/ui/ModeloFaixas.h"
#include "screens/ui/LeituraFontePagina.h"
#include "screens/ui/ModuloNavegador.h"
#include "screens/ui/NavegadorRegistrado.h"
#include "screens/ui/PainelDetalhesCatalogo.h"
#include "screens/ui/TelasConsultaTeste.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace orvik::testes {
namespace {

constexpr char Catalogo[] = "http://127.0.0.1:40001/catalogo";

// The page carries the code without leading zeros: "123" must lead the window to the product
// stored as 0000123.
QString Pagina(const char* codigo) {
    return QStringLiteral("<html><body>\n<form id=\"formProdutoSelecionado\">\n<input type=\"hidden\" "
                          "name=\"produto\" value=\"%1\"></form>\n</body></html>")
        .arg(QLatin1String(codigo));
}

class CatalogoTelaTeste : public TelasConsultaTeste {
protected:
    void SetUp() override {
        TelasConsultaTeste::SetUp();
        // Copied before the three fields below are overwritten; taken later, the restore in
        // TearDown would bring back the test values.
        trabalhoAntes = Trabalho();
        Trabalho().link_catalogo = QString::fromLatin1(Catalogo);
        Trabalho().perc_emb_padrao = QStringLiteral("50");
        Trabalho().COR_PADRAO = QStringLiteral("clSkyBlue");
        relogio.Define(QDateTime(QDate(2026, 12, 22), QTime(10, 0)));
        // The wait for the page source looks at the events each time it waits.
        relogio.aoEsperar = [](int) { QCoreApplication::processEvents(); };
        Executa(QStringLiteral("insert into estados (uf, estado) values ('SP', 'SAO PAULO')"));
        Executa(QStringLiteral("insert into clientes (cliente_id, cnpj, razao_social, uf, tipo_preco) values "
                               "('C1', '11', 'FARMACIA UM', 'SP', 1)"));
        Executa(QStringLiteral(
            "insert into tabela_preco (tabela_id, nome_tabela, condicao_pgto) values ('T1', 'A', "
            "'V')"));
        Executa(
            QStringLiteral("insert into categoria (categoria_id, nome_categoria) values ('CAT1', 'GERAL')"));
        Executa(
            QStringLiteral("insert into produtos (produto_id, nome_produto, categoria_id, embalagem_padrao, "
                           "quantidade_limite_venda) values ('0000123', 'DIPIRONA 500MG', 'CAT1', 12, 0)"));
        Executa(QStringLiteral("insert into estoque (produto_id, quantidade) values ('0000123', 500)"));
        // tipo_preco 1 is the customer's own price type, and with three zero discounts the price
        // 12.5 reaches the details panel unchanged, as R$ 12,50.
        Executa(QStringLiteral(
            "insert into tabela_preco_item (tabela_id, produto_id, tipo_preco, preco, desconto1, "
            "desconto2, desconto3, prazo) values ('T1', '0000123', 1, 12.5, 0, 0, 0, 28)"));
        Escolhas("11", "T1");
    }
    void TearDown() override {
        Trabalho() = trabalhoAntes;
        TelasConsultaTeste::TearDown();
    }
    // Writes Config.ini whole. An empty cnpj leaves the line CNPJ= with no value, which the window
    // takes as no customer chosen.
    void Escolhas(const char* cnpj, const char* tabela) const {
        instalacao.EscreveArquivo(QStringLiteral("Config.ini"),
                                  QByteArray("[Padrao]\nCNPJ=") + cnpj + "\nTabela=" + tabela + "\n");
    }
    // The wait lets the event loop run the timer, so the messages of the opening have already been
    // shown on return. Replies to them must therefore be queued before the call.
    TMainForm* AbreCatalogo() {
        TMainForm* tela = Abre<TMainForm>("Catalogo");
        QTest::qWait(20); // the one-shot timer of the opening
        return tela;
    }
    QVariant Quantidade() const {
        return Valor(QStringLiteral("select quantidade from produtos where produto_id = '0000123'"));
    }

    // Makes a browser available while the fixture lives; the fixture further down has no such
    // member, and there NavegadorDisponivel() is false.
    NavegadorRegistrado::Instalado navegador;
    ParametrosTrabalho trabalhoAntes;
};

TEST_F(CatalogoTelaTeste, AbreMaximizadoNoCatalogoESelecionaEAdicionaOProduto) {
    TMainForm* tela = AbreCatalogo();
    ASSERT_TRUE(tela);
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(tela->parentWidget())->isMaximized());
    EXPECT_EQ(tela->Navegador().Endereco(), QUrl(QLatin1String(Catalogo)));
    EXPECT_EQ(tela->PainelTopo()->palette().color(QPalette::Window), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_FALSE(tela->Detalhes()->isVisible());
    EXPECT_TRUE(tela->PainelQuantidade()->isVisible());
    // The quantity panel stands 2 pixels above the browser's bottom edge.
    EXPECT_EQ(tela->PainelQuantidade()->geometry().bottom() + 1,
              tela->PainelQuantidade()->parentWidget()->height() - 2);

    NavegadorRegistrado::ultimo->fonte = Pagina("123");
    QTest::mouseClick(tela->BotaoSelecionar(), Qt::LeftButton);
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(tela->Detalhes()->isVisible());
    EXPECT_EQ(tela->Detalhes()->Texto()->text(), QStringLiteral("DIPIRONA 500MG\nPreço da Tabela: R$ 12,50"));
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row below it:
    // the details must touch the quantity panel with no gap and no overlap.
    EXPECT_EQ(tela->Detalhes()->geometry().bottom() + 1, tela->PainelQuantidade()->geometry().top());
    EXPECT_TRUE(tela->Quantidade()->hasFocus());
    EXPECT_FALSE(tela->BotaoCombo()->isVisible());

    QTest::keyClicks(tela->Quantidade(), QStringLiteral("0x5"));
    EXPECT_EQ(tela->Quantidade()->text(), QStringLiteral("5")); // "0" cleared, letters refused
    QTest::keyClick(tela->Quantidade(), Qt::Key_Return);
    EXPECT_EQ(Quantidade().toInt(), 5);
    EXPECT_TRUE(tela->Quantidade()->text().isEmpty());
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(CatalogoTelaTeste, PaginaQueNaoRespondeEncerraAEsperaComAviso) {
    TMainForm* tela = AbreCatalogo();
    ASSERT_TRUE(tela);
    NavegadorRegistrado::ultimo->responde = false;
    // Waits made during the opening are dropped, so the list compared below holds just those of
    // this click: 100 entries of 100 ms, which is 10 000 ms.
    relogio.esperas.clear();
    QTest::mouseClick(tela->BotaoSelecionar(), Qt::LeftButton);
    EXPECT_EQ(mensageiro.Textos(), QStringList{QString::fromUtf16(MensagemPaginaSemResposta)});
    // Ten seconds of looks every 100 ms.
    EXPECT_EQ(relogio.esperas, QList<int>(100, 100));
    EXPECT_FALSE(tela->Detalhes()->isVisible());
}

// A product with both a quantity and a tabela_promocional_id is in the order as a combo: its
// quantity 2 is shown but cannot be typed over, and the combo button appears, which stays hidden
// for the plain product of the first test.
TEST_F(CatalogoTelaTeste, ProdutoDeComboNoPedidoSoAbreOCombo) {
    Executa(
        QStringLiteral("update produtos set quantidade = 2, tabela_promocional_id = 'CB1' where produto_id = "
                       "'0000123'"));
    TMainForm* tela = AbreCatalogo();
    ASSERT_TRUE(tela);
    NavegadorRegistrado::ultimo->fonte = Pagina("123");
    QTest::mouseClick(tela->BotaoSelecionar(), Qt::LeftButton);
    EXPECT_TRUE(tela->Quantidade()->isReadOnly());
    EXPECT_EQ(tela->Quantidade()->text(), QStringLiteral("2"));
    EXPECT_EQ(tela->Quantidade()->toolTip(), QStringLiteral("Combo inserido no pedido!"));
    EXPECT_TRUE(tela->BotaoCombo()->isVisible());
}

TEST_F(CatalogoTelaTeste, FocoNoNavegadorEscondeOsDetalhesEBotoesDoNavegador) {
    TMainForm* tela = AbreCatalogo();
    ASSERT_TRUE(tela);
    NavegadorRegistrado::ultimo->fonte = Pagina("123");
    QTest::mouseClick(tela->BotaoSelecionar(), Qt::LeftButton);
    QTest::keyClicks(tela->Quantidade(), QStringLiteral("7"));
    ASSERT_TRUE(tela->Detalhes()->isVisible());
    // Called by hand to play the focus entering the page; it has to drop the 7 that was typed but
    // not confirmed.
    NavegadorRegistrado::ultimo->AoGanharFoco();
    EXPECT_FALSE(tela->Detalhes()->isVisible());
    EXPECT_TRUE(tela->Quantidade()->text().isEmpty());

    QTest::mouseClick(tela->BotaoMaisZoom(), Qt::LeftButton);
    QTest::mouseClick(tela->BotaoMaisZoom(), Qt::LeftButton);
    QTest::mouseClick(tela->BotaoMenosZoom(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(tela->Navegador().NivelZoom(), 0.5);
    QTest::mouseClick(tela->BotaoSelecionar(), Qt::LeftButton);
    ASSERT_TRUE(tela->Detalhes()->isVisible());
    // Moves away first, since the check of the address would otherwise hold even if the start
    // button did nothing.
    tela->Navegador().Navega(QUrl(QStringLiteral("http://127.0.0.1:40001/outra")));
    QTest::mouseClick(tela->BotaoInicio(), Qt::LeftButton);
    EXPECT_EQ(tela->Navegador().Endereco(), QUrl(QLatin1String(Catalogo)));
    EXPECT_FALSE(tela->Detalhes()->isVisible());
}

TEST_F(CatalogoTelaTeste, SemClienteOfereceONovoPedido) {
    // Replaces the fixture's file before the window opens, because the opening is what reads it.
    Escolhas("", "T1");
    mensageiro.respostas = {Botao::Fechar, Botao::Nao};
    TMainForm* tela = AbreCatalogo();
    ASSERT_TRUE(tela);
    EXPECT_EQ(mensageiro.Textos(),
              (QStringList{
                  QStringLiteral("Antes de iniciar é necessário selecionar uma razão social e uma tabela de "
                                 "preços!"),
                  QStringLiteral("Deseja informar uma razão social e uma tabela de preços?")}));
    // Emptied and queued again, so the two messages counted next belong to the click alone.
    mensageiro.mensagens.clear();
    mensageiro.respostas = {Botao::Fechar, Botao::Nao};
    QTest::mouseClick(tela->BotaoSelecionar(), Qt::LeftButton);
    EXPECT_EQ(mensageiro.mensagens.size(), 2);
    // The choices are checked before the page is asked for its source.
    EXPECT_EQ(NavegadorRegistrado::ultimo->pedidosFonte, 0);
}

TEST_F(CatalogoTelaTeste, CatalogoDeNovoTrazAMesmaJanelaELeAsEscolhasOutraVez) {
    TMainForm* tela = AbreCatalogo();
    ASSERT_TRUE(tela);
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
    Escolhas("11", "T9"); // the order form chose a table that no longer exists
    mensageiro.respostas = {Botao::Fechar, Botao::Nao};
    // Asking for a screen that is already open must not build a second one, yet it has to read
    // Config.ini again: T9 is not in tabela_preco, and the two messages show that this was
    // noticed.
    home->AbreTela(QStringLiteral("Catalogo"));
    EXPECT_EQ(home->Tela(QStringLiteral("Catalogo")), tela);
    EXPECT_EQ(mensageiro.mensagens.size(), 2);
}

// Leaves out the browser member of the fixture above, so no browser is registered.
class CatalogoSemNavegadorTeste : public TelasConsultaTeste {};

TEST_F(CatalogoSemNavegadorTeste, DizQueONavegadorNaoEstaDisponivelENaoAbre) {
    ASSERT_FALSE(NavegadorDisponivel());
    home->AbreTela(QStringLiteral("Catalogo"));
    EXPECT_FALSE(home->Tela(QStringLiteral("Catalogo")));
    EXPECT_EQ(mensageiro.Textos(), QStringList{QString::fromUtf16(MensagemNavegadorIndisponivel)});
}

} // namespace
} // namespace orvik::testes
