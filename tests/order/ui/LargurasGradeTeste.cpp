/*
 * Opens the order form over deliberately wide data and checks that the columns of its search and
 * order grids stay wide enough to read. The fixture writes the wide values first, then opens the
 * form and runs one search, so the grids have rows to measure before a test looks at them. One
 * test walks the grid font size from 5 to 17, and the other checks that the main columns fit side
 * by side at size 10.
 */
#include "order/ui/PedidoTeste.h"

#include "order/ui/GradeTextoVazio.h"
#include "order/ui/ModeloLinhasProduto.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using namespace orvik;
using namespace orvik::testes;

namespace {

// The order form on a 1366 x 768 screen, with the widest values a catalogue brings: 14-digit barcodes,
// long maker names, prices in the hundreds of thousands.
class LargurasGrade : public PedidoTeste {
protected:
    // Returns null when the form did not open, so the callers assert on the result before using
    // it. The search box is left empty, which lists all three products.
    TFEmissaoPedido* AbreComValoresLargos() {
        Executa(QStringLiteral("update produtos set codigo_barra='78910000000119', pmc=987654.32, "
                               "nome_fabricante='LABORATORIO BRASILEIRO FARMA' where produto_id='P1'"));
        Executa(QStringLiteral("update tabela_preco_item set preco=123456.78, desconto1=12.5 "
                               "where produto_id='P1'"));
        // A quantity on P2 puts it in the open order, so the order grid has a row of its own to
        // measure too.
        Executa(
            QStringLiteral("update produtos set quantidade=12345, data_hora_alteracao='2026-03-10 08:00:00' "
                           "where produto_id='P2'"));
        Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
        home->setGeometry(0, 0, 1366, 768);
        TFEmissaoPedido* pedido = AbrePedido();
        if (pedido)
            QTest::keyClick(pedido->Pesquisa(), Qt::Key_Return);
        return pedido;
    }
    // What the column's widest cell asks for, by the grid's own measure.
    static int Precisa(const GradeTextoVazio* grade, int coluna) {
        // Qt's table view makes this virtual protected while QAbstractItemView keeps it public.
        // The call goes through the base pointer and still runs the grid's own override.
        return static_cast<const QAbstractItemView*>(grade)->sizeHintForColumn(coluna);
    }
    static int Coluna(const GradeTextoVazio* grade, CampoProduto campo) {
        // The cast is unchecked, so the grid must carry a ModeloLinhasProduto as its direct model,
        // with no proxy between them.
        return static_cast<const ModeloLinhasProduto*>(grade->model())->Configuracao().Coluna(campo);
    }
};

TEST_F(LargurasGrade, CodigosEValoresNuncaCortadosEmNenhumaFonte) {
    TFEmissaoPedido* pedido = AbreComValoresLargos();
    ASSERT_TRUE(pedido);
    ASSERT_EQ(pedido->ModeloPesquisa()->rowCount(), 3);
    QComboBox* fonte = pedido->FonteGrid();
    // Up selects the previous entry. Both font loops stop on an exact text, so "5" and "17" have
    // to stay in the list.
    while (fonte->currentText() != QLatin1String("5"))
        QTest::keyClick(fonte, Qt::Key_Up);
    for (;;) {
        SCOPED_TRACE(fonte->currentText().toStdString());
        for (const GradeTextoVazio* grade : {pedido->GradePesquisa(), pedido->GradePedido()})
            for (CampoProduto campo :
                 {CampoProduto::CODIGO_BARRA, CampoProduto::PMC, CampoProduto::PRECO, CampoProduto::DESCONTO,
                  CampoProduto::VALOR_ST, CampoProduto::TOTAL_ST, CampoProduto::PRECO_LIQUIDO,
                  CampoProduto::QUANTIDADE, CampoProduto::TOTAL_LIQUIDO}) {
                const int coluna = Coluna(grade, campo);
                // A hidden column reports width 0 and would fail the comparison. The barcode, for
                // one, is hidden at size 9.
                if (grade->isColumnHidden(coluna))
                    continue;
                EXPECT_GE(grade->columnWidth(coluna), Precisa(grade, coluna))
                    << grade->objectName().toStdString() << " coluna " << coluna;
            }
        // Tested after the checks, so size 17 is measured as well before the loop ends.
        if (fonte->currentText() == QLatin1String("17"))
            break;
        QTest::keyClick(fonte, Qt::Key_Down);
    }
}

TEST_F(LargurasGrade, A1366PixelsDoNomeAQtdeTudoVisivelSemRolarParaOLado) {
    TFEmissaoPedido* pedido = AbreComValoresLargos();
    ASSERT_TRUE(pedido);
    ASSERT_EQ(pedido->FonteGrid()->currentText(), QStringLiteral("10"));
    GradeTextoVazio* grade = pedido->GradePesquisa();
    for (int vez = 0; vez < 2; ++vez) { // a second search starts where the first left the grid
        EXPECT_EQ(grade->horizontalScrollBar()->value(), 0);
        const int largura = grade->viewport()->width();
        for (CampoProduto campo : {CampoProduto::NOME_PRODUTO, CampoProduto::NOME_FABRICANTE,
                                   CampoProduto::ICONE_ESTOQUE, CampoProduto::PRECO, CampoProduto::DESCONTO,
                                   CampoProduto::PRECO_LIQUIDO, CampoProduto::QUANTIDADE}) {
            const int coluna = Coluna(grade, campo);
            EXPECT_FALSE(grade->isColumnHidden(coluna)) << coluna;
            EXPECT_GE(grade->columnViewportPosition(coluna), 0) << coluna;
            // Left edge at 0 or more and right edge within the viewport together mean that the
            // whole column is in view.
            EXPECT_LE(grade->columnViewportPosition(coluna) + grade->columnWidth(coluna), largura) << coluna;
        }
        // Of a long maker's name at least its first 15 letters are read.
        const int fabricante = Coluna(grade, CampoProduto::NOME_FABRICANTE);
        EXPECT_GE(grade->columnWidth(fabricante),
                  QFontMetrics(grade->font()).horizontalAdvance(QStringLiteral("LABORATORIO BRA")) + 8);
        // Pushes the grid to its right end, so the second pass shows that a new search brings it
        // back to position 0.
        grade->horizontalScrollBar()->setValue(grade->horizontalScrollBar()->maximum());
        QTest::keyClick(pedido->Pesquisa(), Qt::Key_Return);
    }
}

} // namespace
