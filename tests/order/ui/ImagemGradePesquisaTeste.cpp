/*
 * Opens the product image window from a search row and follows a quantity typed there back to the
 * grid and the database. Product id and quantity pass between the two through the shared
 * EntregaPedido() values. The window is modal, so what happens inside it runs in a callback, and
 * the grid is checked after it closes.
 */
#include "order/ui/ImagemGradePesquisa.h"

#include "app/ValoresEntregaPedido.h"
#include "order/ui/GradeTextoVazio.h"
#include "order/ui/ModeloLinhasProduto.h"
#include "order/ui/PedidoTeste.h"
#include "screens/ui/JanelaModalTeste.h"
#include "screens/ui/NavegadorRegistrado.h"
#include "screens/ui/UImagem.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace orvik::testes {
namespace {

class ImagemGradePesquisaTeste : public PedidoTeste {
protected:
    void TearDown() override {
        // EntregaPedido() outlives the fixture. A test that stops halfway could leave its 12 there
        // for the next one, so it is reset here.
        EntregaPedido().QuantidadeImagem = 0;
        PedidoTeste::TearDown();
    }
    NavegadorRegistrado::Instalado navegador;
};

TEST_F(ImagemGradePesquisaTeste, ColunaOcultaAbreAImagemDaLinhaEDepoisFocaAQuantidade) {
    Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido && pedido->Tabela());
    QTest::keyClicks(pedido->Pesquisa(), QStringLiteral("dipirona"));
    QTest::keyClick(pedido->Pesquisa(), Qt::Key_Return);
    ASSERT_EQ(pedido->ModeloPesquisa()->rowCount(), 2);

    const ConfiguracaoGrade& configuracao = pedido->ModeloPesquisa()->Configuracao();
    const int img = configuracao.Coluna(CampoProduto::IMG);
    // A negative column would mean the grid has no such column, and the header, visibility and
    // delegate checks below all index by it.
    ASSERT_GE(img, 0);
    EXPECT_EQ(pedido->ModeloPesquisa()->headerData(img, Qt::Horizontal).toString(), QStringLiteral("Img"));
    EXPECT_TRUE(pedido->GradePesquisa()->isColumnHidden(img));
    auto* imagem = qobject_cast<ImagemGradePesquisa*>(pedido->GradePesquisa()->itemDelegateForColumn(img));
    ASSERT_TRUE(imagem);

    // A copy, not a pointer: the row's quantity changes during the test, while the name and id are
    // still compared afterwards.
    const LinhaProduto segunda = *pedido->ModeloPesquisa()->Linhas().at(1);
    QString nome;
    QString produtoId;
    // The first callback opens the window for row 1, the second acts inside it. Name and id are
    // saved to outer variables because the window is out of reach once this returns.
    ASSERT_TRUE(RodaNaJanelaModal<TFImagem>([&] { imagem->AbreImagem(1); },
                                            [&](TFImagem& janela) {
                                                nome = janela.Nome()->text();
                                                produtoId = EntregaPedido().ProdutoIdImagem;
                                                EXPECT_TRUE(janela.Quantidade()->text().isEmpty());
                                                QTest::keyClicks(janela.Quantidade(), QStringLiteral("12"));
                                                QTest::keyClick(janela.Quantidade(), Qt::Key_Return);
                                            }));
    EXPECT_EQ(nome, segunda.NOME_PRODUTO);
    EXPECT_EQ(produtoId, segunda.PRODUTO_ID);
    const QModelIndex atual = pedido->GradePesquisa()->currentIndex();
    EXPECT_EQ(atual.row(), 1);
    // The cursor ends on the quantity cell of the same row, not on the hidden image column.
    EXPECT_EQ(atual.column(), configuracao.Coluna(CampoProduto::QUANTIDADE));
    // The quantity confirmed in the image window is taken as if typed in the cell.
    QApplication::processEvents();
    // The shared quantity is back to 0 once taken, while the row and produtos both hold 12.
    EXPECT_EQ(EntregaPedido().QuantidadeImagem, 0);
    EXPECT_EQ(pedido->ModeloPesquisa()->Linhas().at(1)->QUANTIDADE, std::optional<int>(12));
    EXPECT_EQ(
        Valor(QStringLiteral("select quantidade from produtos where produto_id='%1'").arg(segunda.PRODUTO_ID))
            .toInt(),
        12);
}

} // namespace
} // namespace orvik::testes
