/*
 * Drives the order form through the keyboard and mouse and checks what the user then sees: window
 * placement, ST columns, font, search results, payment terms and open order lines. Each test
 * prepares the database and, where needed, Config.ini before AbrePedido, then acts on the form's
 * widgets and reads its models, the recorded messages or the saved file. Database changes made
 * while the form is open show up after an action that reloads the rows.
 */
#include "order/ui/PedidoTeste.h"

#include "order/ui/ComboLookup.h"
#include "order/ui/ConfiguracaoGrade.h"
#include "order/ui/GradeTextoVazio.h"
#include "order/ui/ModeloLinhasProduto.h"
#include "order/ui/PainelParcelas.h"
#include "order/ui/PainelTotais.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace orvik;
using namespace orvik::testes;

namespace {

class EmissaoPedido : public PedidoTeste {
protected:
    // The model's configuration maps the field to a column, because each grid has its own layout
    // and a fixed index would not serve both.
    static bool ColunaVisivel(const GradeTextoVazio* grade, CampoProduto campo) {
        const auto* modelo = static_cast<const ModeloLinhasProduto*>(grade->model());
        return !grade->isColumnHidden(modelo->Configuracao().Coluna(campo));
    }
    // Everything that depends on ST has to switch together: three columns in both grids, the
    // filter box and the ST line of the totals. The grid's name is added to a column failure,
    // since both grids run through the same loop.
    static void EsperaSt(TFEmissaoPedido& pedido, bool st) {
        for (const GradeTextoVazio* grade : {pedido.GradePesquisa(), pedido.GradePedido()})
            for (CampoProduto campo :
                 {CampoProduto::VALOR_ST, CampoProduto::TOTAL_ST, CampoProduto::TRIBUTACAO})
                EXPECT_EQ(ColunaVisivel(grade, campo), st) << grade->objectName().toStdString();
        // isHidden reads the widget's own flag, so the result does not depend on whether its
        // parents are on screen, as isVisible would.
        EXPECT_EQ(pedido.ProdutosSemSt()->isHidden(), !st);
        EXPECT_EQ(pedido.Totais()->LinhaVisivel(PainelTotais::TotalSt), st);
    }
    // Keeps the model's order, so comparing the result with a list checks the sorting as well as
    // the contents.
    static QStringList NomesListados(const TFEmissaoPedido& pedido) {
        QStringList nomes;
        for (const auto& linha : pedido.ModeloPesquisa()->Linhas())
            nomes << linha->NOME_PRODUTO;
        return nomes;
    }
};

TEST_F(EmissaoPedido, JanelaMaximizadaNaAreaDoHomeComACorPadrao) {
    // clSilver has to reach the palette as C0C0C0, which the check below reads from the form's
    // window colour.
    Executa(QStringLiteral("update parametros set cor_padrao='clSilver'"));
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    EXPECT_EQ(pedido->windowTitle(), QStringLiteral(" Cadastro de Pedido"));
    EXPECT_EQ(pedido->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    auto* janela = qobject_cast<QMdiSubWindow*>(pedido->parentWidget());
    ASSERT_TRUE(janela);
    EXPECT_TRUE(janela->isMaximized());
    EXPECT_EQ(janela->geometry(), RetanguloCliente());
    // Tries to take the window out of its maximized state. The form has to restore it, which may
    // happen in a later pass of the event loop, so the test waits instead of checking at once.
    janela->showNormal();
    janela->setGeometry(10, 10, 200, 150);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return janela->isMaximized() && janela->geometry() == RetanguloCliente(); }));
    // RetanguloCliente is called again at each poll, so the window is compared with the area after
    // the resize, not with the old one.
    home->resize(home->width() - 100, home->height() - 80);
    EXPECT_TRUE(QTest::qWaitFor([&] { return janela->geometry() == RetanguloCliente(); }));

    home->NovoPedido(); // one form: brought to the front
    EXPECT_EQ(home->AreaFilhas()->subWindowList().size(), 1);
}

// Without campos_default S the remembered customer and table are not preselected.
TEST_F(EmissaoPedido, PesquisaSemClienteExigeARazaoSocial) {
    Executa(QStringLiteral("update parametros set campos_default='N'"));
    Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    EXPECT_FALSE(pedido->LookupCliente()->TemEscolha());
    EXPECT_FALSE(pedido->Tabela());
    // The text is typed in lower case and must appear in capitals in the box.
    QTest::keyClicks(pedido->Pesquisa(), QStringLiteral("dipirona"));
    EXPECT_EQ(pedido->Pesquisa()->text(), QStringLiteral("DIPIRONA"));
    QTest::keyClick(pedido->Pesquisa(), Qt::Key_Return);
    // Exactly one message, and it must be an error. The size is asserted first because the next
    // lines index the list, and the grid must stay empty.
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(mensageiro.mensagens[0].texto, QStringLiteral("Favor Informar Razão Social!"));
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Erro);
    EXPECT_TRUE(pedido->ModeloPesquisa()->Linhas().empty());
}

TEST_F(EmissaoPedido, ColunasEFiltroDeStSeguemOCliente) {
    // Without a preselected customer the test begins in the state where nobody is chosen, which
    // must look the same as a customer without ST.
    Executa(QStringLiteral("update parametros set campos_default='N'"));
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    EsperaSt(*pedido, false); // nobody chosen

    // Enter with nothing chosen takes the first customer, ALFA, who pays ST.
    QTest::keyClick(pedido->LookupCliente(), Qt::Key_Return);
    ASSERT_TRUE(pedido->Cliente());
    EXPECT_EQ(pedido->Cliente()->CLIENTE_ID, QStringLiteral("C1"));
    EsperaSt(*pedido, true);
    // The box has to be on before the switch to BETA, otherwise the last check would pass even if
    // nothing unchecked it.
    pedido->ProdutosSemSt()->setChecked(true);

    // Choosing BETA from the list hides them again and unchecks the filter.
    QTest::keyClick(pedido->LookupCliente(), Qt::Key_Down);
    ASSERT_EQ(pedido->Cliente()->CLIENTE_ID, QStringLiteral("C2"));
    EsperaSt(*pedido, false);
    EXPECT_FALSE(pedido->ProdutosSemSt()->isChecked());
}

TEST_F(EmissaoPedido, ClienteLembradoSemStNaoMostraST) {
    // BETA is put in place by the form's start, not by a key press, so this covers the other way
    // in which a customer gets chosen.
    Lembra(QStringLiteral("22.222.222/0001-22"), QStringLiteral("T1"));
    TFEmissaoPedido* pedido = AbrePedido();
    // The && stops at the first null, so the form is not dereferenced when it failed to open.
    ASSERT_TRUE(pedido && pedido->Cliente() && pedido->Tabela());
    EXPECT_EQ(pedido->Cliente()->CLIENTE_ID, QStringLiteral("C2"));
    EsperaSt(*pedido, false);
}

TEST_F(EmissaoPedido, FonteDaGradeMostraOuEscondeOCodigoDeBarra) {
    Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    home->setGeometry(0, 0, 1920, 1080); // room for every width measured from the captions
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    EXPECT_EQ(pedido->FonteGrid()->currentText(), QStringLiteral("10"));
    // The cases depend on their order, since each key moves from the current size: Up goes from 10
    // to 9, then Down returns to 10. Size 9 hides the barcode and leaves a margin of 6 pixels,
    // size 10 shows it with 24.
    const struct {
        Qt::Key tecla;
        const char* fonte;
        bool barra;
        int margem;
    } casos[] = {{Qt::Key_Up, "9", false, 6}, {Qt::Key_Down, "10", true, 24}};
    for (const auto& caso : casos) {
        QTest::keyClick(pedido->FonteGrid(), caso.tecla);
        ASSERT_EQ(pedido->FonteGrid()->currentText(), QLatin1String(caso.fonte));
        for (const GradeTextoVazio* grade : {pedido->GradePesquisa(), pedido->GradePedido()}) {
            EXPECT_EQ(ColunaVisivel(grade, CampoProduto::CODIGO_BARRA), caso.barra) << caso.fonte;
            EXPECT_EQ(grade->font().pointSize(), QByteArray(caso.fonte).toInt());
            const auto& configuracao =
                static_cast<const ModeloLinhasProduto*>(grade->model())->Configuracao();
            // Measured with the grid's font after the key press, so the expected widths follow the
            // new size.
            const QFontMetrics medida(grade->font());
            const auto largura = [&](CampoProduto campo) {
                return grade->columnWidth(configuracao.Coluna(campo));
            };
            const auto titulo = [&](CampoProduto campo) {
                return medida.horizontalAdvance(
                    configuracao.colunas[static_cast<std::size_t>(configuracao.Coluna(campo))].titulo);
            };
            // Both grids are still empty here, so the width comes from the caption plus the margin
            // of that size. The product name gets 120 pixels beyond its caption at both sizes.
            EXPECT_EQ(largura(CampoProduto::PRECO), titulo(CampoProduto::PRECO) + caso.margem);
            EXPECT_EQ(largura(CampoProduto::NOME_PRODUTO), titulo(CampoProduto::NOME_PRODUTO) + 120);
        }
        // The new size must be in the file while the form is still open, not only after it closes.
        EXPECT_TRUE(instalacao.LeArquivo(QStringLiteral("Config.ini"))
                        .contains(QByteArray("Font=").append(caso.fonte)));
    }
}

TEST_F(EmissaoPedido, PesquisaListaOsProdutosEAvisaQuandoNaoAchaNenhum) {
    Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido && pedido->Tabela());
    QTest::keyClicks(pedido->Pesquisa(), QStringLiteral("dipirona"));
    QTest::keyClick(pedido->Pesquisa(), Qt::Key_Return);
    // A search that finds something stays silent. The texts of unexpected messages are printed to
    // show why it failed.
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(NomesListados(*pedido),
              (QStringList{QStringLiteral("DIPIRONA 500MG"), QStringLiteral("DIPIRONA GOTAS")}));
    // After a search the current cell is the quantity of the first row, ready for typing.
    const QModelIndex atual = pedido->GradePesquisa()->currentIndex();
    EXPECT_EQ(atual.row(), 0);
    EXPECT_EQ(atual.column(), pedido->ModeloPesquisa()->Configuracao().Coluna(CampoProduto::QUANTIDADE));

    // keyClicks inserts into the existing text, so without this the second search would not be for
    // "XYZ" alone.
    pedido->Pesquisa()->clear();
    QTest::keyClicks(pedido->Pesquisa(), QStringLiteral("xyz"));
    QTest::keyClick(pedido->Pesquisa(), Qt::Key_Return);
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(mensageiro.mensagens[0].texto, QStringLiteral("Pesquisa não encontrou nenhum produto!"));
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Informacao);
    // The failed text stays selected, so the next key typed replaces it. The rows of the previous
    // search must be gone as well.
    EXPECT_EQ(pedido->Pesquisa()->selectedText(), QStringLiteral("XYZ"));
    EXPECT_TRUE(NomesListados(*pedido).isEmpty());
}

TEST_F(EmissaoPedido, ProdutosEmFaltaPerguntaAntesDeListar) {
    Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    // The answer is set before the click, because the question is asked and answered while click()
    // runs. Answering no must leave the box unchecked again.
    mensageiro.respostas = {Botao::Nao};
    pedido->ProdutosEmFalta()->click();
    EXPECT_EQ(mensageiro.Textos(), QStringList{QStringLiteral("Deseja carregar os produtos?")});
    EXPECT_FALSE(pedido->ProdutosEmFalta()->isChecked());
}

TEST_F(EmissaoPedido, LimiteDeParcelasDesabilitaAsSeguintesEFechaGravaAsEscolhas) {
    Executa(QStringLiteral("update parametros set qtde_parcelas=3"));
    // The file asks for six instalments while the parameter allows three. The form must cut the
    // count to 3, keep 10, 20 and 30, and turn the stored fourth term of 40 into 0.
    Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"),
           "Qtd_prazo=6\nPrazo1=10\nPrazo2=20\nPrazo3=30\nPrazo4=40\n");
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    PainelParcelas* parcelas = pedido->Parcelas();
    EXPECT_EQ(parcelas->Qtd()->text(), QStringLiteral("3"));
    EXPECT_EQ(parcelas->Parcela(0)->text(), QStringLiteral("10"));
    EXPECT_EQ(parcelas->Parcela(1)->text(), QStringLiteral("20"));
    EXPECT_EQ(parcelas->Parcela(2)->text(), QStringLiteral("30"));
    // Indexes start at 0, so fields 0 to 2 are enabled and 3 to 11 are not.
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(parcelas->Parcela(i)->isEnabled(), i < 3) << i;
    for (std::size_t i = 3; i < 12; ++i)
        EXPECT_EQ(parcelas->Parcela(i)->text(), QStringLiteral("0")) << i;

    // Closing the MDI subwindow closes the form and saves its choices. The file must hold the
    // corrected values, Qtd_prazo=3 and Prazo4=0, in place of the 6 and 40 it started with.
    ASSERT_TRUE(pedido->parentWidget()->close());
    const QByteArray config = instalacao.LeArquivo(QStringLiteral("Config.ini"));
    for (const char* chave :
         {"CNPJ=11.111.111/0001-11", "Tabela=T1", "Qtd_prazo=3", "Prazo1=10", "Prazo4=0", "Font=10"})
        EXPECT_TRUE(config.contains(chave)) << chave << "\n" << config.toStdString();
}

// The focus moves between the lookups while the form starts; that must not write Config.ini before the
// payment terms are loaded.
TEST_F(EmissaoPedido, PrimeiraAberturaComecaComUmaParcelaEGravaAsSuas) {
    // The window must be active before the form opens, or the focus changes that this test is
    // about might not take place.
    home->show();
    home->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(home.get()));
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    // No Config.ini was written beforehand, so these are the form's own starting values: one
    // instalment of 7 days.
    EXPECT_EQ(pedido->Parcelas()->Qtd()->text(), QStringLiteral("1"));
    EXPECT_EQ(pedido->Parcelas()->Parcela(0)->text(), QStringLiteral("7"));
    ASSERT_TRUE(pedido->parentWidget()->close());
    const QByteArray config = instalacao.LeArquivo(QStringLiteral("Config.ini"));
    EXPECT_TRUE(config.contains("Qtd_prazo=1")) << config.toStdString();
}

} // namespace

TEST_F(EmissaoPedido, CliqueNaPesquisaAtualizaAsLinhasDoPedido) {
    Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    EXPECT_TRUE(pedido->ModeloPedido()->Linhas().empty());
    // Changes the table behind the open form, whose order is still empty. The click on the search
    // box is what makes it read the rows again.
    Executa(QStringLiteral("update produtos set quantidade=4, data_hora_alteracao='2026-03-10 08:00:00' "
                           "where produto_id='P2'"));
    QTest::mouseClick(pedido->Pesquisa(), Qt::LeftButton);
    // Asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(pedido->ModeloPedido()->Linhas().size(), 1u);
    EXPECT_EQ(pedido->ModeloPedido()->Linhas()[0]->PRODUTO_ID, QStringLiteral("P2"));
}

TEST_F(EmissaoPedido, PedidoAbertoApareceComAUltimaAlteracaoNoTopoESomasNoRodape) {
    // P1 changes at 8:00 and P3 at 8:30, so the later change puts P3 above P1 although P1 was
    // inserted first.
    Executa(QStringLiteral("update produtos set quantidade=2, data_hora_alteracao='2026-03-10 08:00:00' "
                           "where produto_id='P1'"));
    Executa(QStringLiteral("update produtos set quantidade=3, data_hora_alteracao='2026-03-10 08:30:00' "
                           "where produto_id='P3'"));
    Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    QStringList ids;
    double total = 0;
    for (const auto& linha : pedido->ModeloPedido()->Linhas()) {
        ids << linha->PRODUTO_ID;
        total += linha->TOTAL_LIQUIDO;
    }
    EXPECT_EQ(ids, (QStringList{QStringLiteral("P3"), QStringLiteral("P1")}));
    // Without this check the comparison with the footer could pass as 0 against 0.
    EXPECT_GT(total, 0);
    // Element 0 of the sums is the net total, so the footer must equal the rows added up one by
    // one.
    EXPECT_DOUBLE_EQ(pedido->ModeloPedido()->Somas()[0], total);
}

// The form starts building the first search's lists as soon as the remembered customer and table are on it;
// choosing another customer while that runs lists what the new one may buy.
TEST_F(EmissaoPedido, OutroClienteEscolhidoDuranteAPreparacaoListaOsProdutosDele) {
    // P3 is blocked for BETA only, so its presence in the list tells which customer the search was
    // built for.
    Executa(QStringLiteral("insert into produtos_blo_cliente (produto_id, cliente_id) values ('P3', 'C2')"));
    Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido && pedido->Cliente() && pedido->Tabela());
    // Pressed straight after opening, with no wait in between, so the switch can come while the
    // lists for ALFA are still being built.
    QTest::keyClick(pedido->LookupCliente(), Qt::Key_Down);
    ASSERT_EQ(pedido->Cliente()->CLIENTE_ID, QStringLiteral("C2"));
    QTest::keyClick(pedido->Pesquisa(), Qt::Key_Return);
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(NomesListados(*pedido),
              (QStringList{QStringLiteral("DIPIRONA 500MG"), QStringLiteral("DIPIRONA GOTAS")}));

    // Going back to ALFA must bring P3 back: the lists built for BETA may not serve another
    // customer.
    QTest::keyClick(pedido->LookupCliente(), Qt::Key_Up);
    ASSERT_EQ(pedido->Cliente()->CLIENTE_ID, QStringLiteral("C1"));
    QTest::keyClick(pedido->Pesquisa(), Qt::Key_Return);
    EXPECT_EQ(NomesListados(*pedido),
              (QStringList{QStringLiteral("DIPIRONA 500MG"), QStringLiteral("DIPIRONA GOTAS"),
                           QStringLiteral("PARACETAMOL 750MG")}));
}
