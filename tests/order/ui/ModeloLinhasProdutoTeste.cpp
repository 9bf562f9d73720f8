/*
 * Tests the product row model by itself, without the form or a database. Rows built by Linha go
 * through Compartilhadas into Define, and Ids reads them back in the model's current order. One
 * test covers sorting, persistent indexes and the footer sums, the other editing and captions.
 */
#include "order/ui/ModeloLinhasProduto.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// The minute past nine sets the order by date and must be 0 to 59 for a valid time. Other figures
// derive from the total: 10 gives a CALCULO_PRAZO of 280 and a TOTAL_LIQ_ESTOQUE of 5.
LinhaProduto Linha(const char* id, const char* nome, int minutos, double total, double st) {
    LinhaProduto linha;
    linha.PRODUTO_ID = QLatin1String(id);
    linha.NOME_PRODUTO = QLatin1String(nome);
    linha.DATA_HORA_ALTERACAO = QDateTime(QDate(2026, 3, 10), QTime(9, minutos));
    linha.TOTAL_LIQUIDO = total;
    linha.TOTAL_ST = st;
    linha.CALCULO_PRAZO = total * 28;
    linha.TOTAL_LIQ_ESTOQUE = total / 2;
    linha.DESCONTO_FIN = 1;
    linha.DESCONTO_ADICIONAL_TOTAL = 0.5;
    linha.QUANTIDADE = 2;
    linha.ESTOQ = 30;
    return linha;
}

QStringList Ids(const ModeloLinhasProduto& modelo) {
    QStringList ids;
    for (const auto& linha : modelo.Linhas())
        ids << linha->PRODUTO_ID;
    return ids;
}

TEST(ModeloLinhasProduto, PassaNoVerificadorOrdenaESomaORodape) {
    ModeloLinhasProduto modelo(ConfiguracaoGrade::Pedido());
    // Attached before the first sort so that it watches each later change. In Fatal mode a breach
    // of the model contract aborts the run.
    QAbstractItemModelTester verificador(&modelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int colunaData = modelo.Configuracao().Coluna(CampoProduto::DATA_HORA_ALTERACAO);
    // Sorting comes before there are rows: Define must apply the remembered choice. Newest first
    // gives B (9:03), C (9:02), A (9:01).
    modelo.sort(colunaData, Qt::DescendingOrder);
    modelo.Define(Compartilhadas(
        {Linha("A", "ZINCO", 1, 10, 1), Linha("B", "ACIDO", 3, 20, 2), Linha("C", "MALVA", 2, 30, 3)}));
    EXPECT_EQ(Ids(modelo), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    const QPersistentModelIndex zinco = modelo.index(2, 0);
    // By name, ACIDO, MALVA, ZINCO is again B, C, A. The sort by total that follows is the one
    // that moves rows: 30, 20, 10 gives C, B, A.
    modelo.sort(modelo.Configuracao().Coluna(CampoProduto::NOME_PRODUTO), Qt::AscendingOrder);
    EXPECT_EQ(Ids(modelo), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    modelo.sort(modelo.Configuracao().Coluna(CampoProduto::TOTAL_LIQUIDO), Qt::DescendingOrder);
    EXPECT_EQ(Ids(modelo), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(zinco.row(), 2);
    // ZINCO now comes first, and the persistent index taken at row 2 must follow its row to 0.
    modelo.sort(modelo.Configuracao().Coluna(CampoProduto::NOME_PRODUTO), Qt::DescendingOrder);
    EXPECT_EQ(zinco.row(), 0);

    const auto somas =
        modelo
            .Somas(); // TOTAL_LIQUIDO, TOTAL_ST, CALCULO_PRAZO, TOTAL_LIQ_ESTOQUE, DESCONTO_FIN, DESC. ADIC.
    EXPECT_DOUBLE_EQ(somas[0], 60);
    EXPECT_DOUBLE_EQ(somas[1], 6);
    EXPECT_DOUBLE_EQ(somas[2], 60 * 28);
    EXPECT_DOUBLE_EQ(somas[3], 30);
    EXPECT_DOUBLE_EQ(somas[4], 3);
    EXPECT_DOUBLE_EQ(somas[5], 1.5);
    // Empties the model while the verifier is still attached, so the change to no rows is checked
    // too.
    modelo.Define({});
}

TEST(ModeloLinhasProduto, SoAQuantidadeEditavelEODigitadoNaoMudaALinha) {
    ModeloLinhasProduto modelo(ConfiguracaoGrade::Pesquisa());
    modelo.Define(Compartilhadas({Linha("A", "ZINCO", 1, 10, 1)}));
    const int colunaQtde = modelo.Configuracao().Coluna(CampoProduto::QUANTIDADE);
    for (int coluna = 0; coluna < modelo.columnCount(); ++coluna)
        EXPECT_EQ(bool(modelo.flags(modelo.index(0, coluna)) & Qt::ItemIsEditable), coluna == colunaQtde)
            << coluna;
    QSignalSpy digitada(&modelo, &ModeloLinhasProduto::QuantidadeDigitada);
    // False means that the model did not store the value. The typed text leaves through the signal
    // as its second argument, and the cell goes on showing the 2 set by Linha.
    EXPECT_FALSE(modelo.setData(modelo.index(0, colunaQtde), QStringLiteral("12")));
    ASSERT_EQ(digitada.size(), 1);
    EXPECT_EQ(digitada[0][1].toString(), QStringLiteral("12"));
    EXPECT_EQ(modelo.data(modelo.index(0, colunaQtde)).toString(), QStringLiteral("2"));
    EXPECT_EQ(modelo.headerData(modelo.Configuracao().Coluna(CampoProduto::PMC), Qt::Horizontal).toString(),
              QStringLiteral("P.M.C"));
    // The two grids differ in this caption: the order grid ends it with a full stop, the search
    // grid does not.
    EXPECT_EQ(ConfiguracaoGrade::Pedido()
                  .colunas[static_cast<std::size_t>(ConfiguracaoGrade::Pedido().Coluna(CampoProduto::PMC))]
                  .titulo,
              QStringLiteral("P.M.C."));
}

} // namespace
