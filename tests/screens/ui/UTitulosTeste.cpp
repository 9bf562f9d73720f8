/*
 * Checks the report of titles: rows sorted by due date, overdue ones in red bold, a footer that
 * follows the search and the column filters, and the printed page. The fixture stores four titles
 * of two customers around the date of the test clock, and Coluna reads the grid through its
 * current model, so it sees the rows as sorted and filtered. A test that needs more titles stores
 * them before Abre, so that they are there when the window opens.
 */
#include "screens/ui/UTitulos.h"

#include "screens/ui/CabecalhoFiltro.h"
#include "screens/ui/FiltroColunas.h"
#include "screens/ui/ModeloTitulos.h"
#include "screens/ui/RodapeColunas.h"
#include "screens/ui/TelasConsultaTeste.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

namespace orvik::testes {
namespace {

class TitulosTeste : public TelasConsultaTeste {
protected:
    void SetUp() override {
        TelasConsultaTeste::SetUp();
        Executa(
            QStringLiteral("insert into clientes (cliente_id, razao_social) values ('C1', 'ALFA FARMA')"));
        Executa(
            QStringLiteral("insert into clientes (cliente_id, razao_social) values ('C2', 'BETA DROGARIA')"));
        // The clock stands at 10/03/2026.
        Titulo("C1", "NF-1001", "2026-03-07", "100.00"); // three days ago: overdue
        Titulo("C1", "NF-1002", "2026-03-08", "250.50"); // the day before yesterday: not yet
        Titulo("C2", "NF-2001", "2026-03-20", "1000.00");
        Titulo("C2", "NF-2002", "2026-02-01", "-10.25"); // a credit, long overdue
    }
    void Titulo(const char* cliente, const char* documento, const char* vencimento, const char* valor) const {
        Executa(QStringLiteral("insert into titulos (cliente_id, documento, emissao, vencimento, valor) "
                               "values ('%1', '%2', '2026-01-15', '%3', %4)")
                    .arg(QLatin1String(cliente), QLatin1String(documento), QLatin1String(vencimento),
                         QLatin1String(valor)));
    }
    // Gives the texts as displayed, top to bottom, so one comparison covers both the content and
    // the order of the rows.
    static QStringList Coluna(const QTableView& grade, int coluna) {
        QStringList textos;
        for (int linha = 0; linha < grade.model()->rowCount(); ++linha)
            textos << grade.model()->index(linha, coluna).data().toString();
        return textos;
    }
};

TEST_F(TitulosTeste, GradeOrdenadaPorVencimentoComVencidosEmVermelhoNegritoERodape) {
    auto* tela = Abre<TFTitulos>("Titulos");
    ASSERT_TRUE(tela);
    // Stays attached for the whole test; in Warning mode it reports an inconsistency in the log
    // and lets the test go on.
    QAbstractItemModelTester verificador(tela->Modelo(),
                                         QAbstractItemModelTester::FailureReportingMode::Warning);
    const QTableView& grade = *tela->Grade();
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Relatório de Titulos"));
    EXPECT_EQ(grade.toolTip(), QStringLiteral("Cor vermelha são os títulos vêncidos"));
    EXPECT_EQ(grade.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Dta. Vencimento"));
    EXPECT_EQ(Coluna(grade, ModeloTitulos::Documento),
              QStringList({"NF-2002", "NF-1001", "NF-1002", "NF-2001"}));
    EXPECT_EQ(Coluna(grade, ModeloTitulos::Vencimento),
              QStringList({"01/02/2026", "07/03/2026", "08/03/2026", "20/03/2026"}));
    EXPECT_EQ(Coluna(grade, ModeloTitulos::Valor),
              QStringList({"-R$  10,25", "R$  100,00", "R$  250,50", "R$  1.000,00"}));

    // Follows the sorted rows, not the order of insertion: 01/02 and 07/03 are overdue, 08/03 and
    // 20/03 are not.
    const QList<bool> vencidos = {true, true, false, false};
    for (int linha = 0; linha < 4; ++linha)
        for (int coluna = 0; coluna < ModeloTitulos::Colunas; ++coluna) {
            const QModelIndex indice = grade.model()->index(linha, coluna);
            // A cell without its own colour gives an invalid QColor, which is not equal to red, so
            // the one comparison serves both kinds of row.
            EXPECT_EQ(indice.data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red), vencidos[linha])
                << linha;
            EXPECT_EQ(indice.data(Qt::FontRole).value<QFont>().bold(), vencidos[linha]) << linha;
        }

    // The customer column counts rows, the value column adds them: 100.00 + 250.50 + 1000.00 -
    // 10.25 = 1340.25. The credit lowers the sum.
    EXPECT_EQ(tela->Rodape()->Texto(ModeloTitulos::RazaoSocial), QStringLiteral("4"));
    EXPECT_EQ(tela->Rodape()->Texto(ModeloTitulos::Valor), QStringLiteral("R$ 1.340,25"));
    EXPECT_TRUE(tela->Rodape()->Texto(ModeloTitulos::Documento).isEmpty());

    // Opened again: the same window comes to the front.
    home->AbreTela(QStringLiteral("Titulos"));
    EXPECT_EQ(home->Tela(QStringLiteral("Titulos")), tela);
}

TEST_F(TitulosTeste, BuscaEFiltroDeListaPorColunaRefazemORodape) {
    auto* tela = Abre<TFTitulos>("Titulos");
    ASSERT_TRUE(tela);
    EXPECT_TRUE(tela->Busca()->isVisible());
    // Lower case finds BETA DROGARIA; the sum becomes 1000.00 - 10.25 = 989.75.
    tela->Busca()->setText(QStringLiteral("beta"));
    EXPECT_EQ(Coluna(*tela->Grade(), ModeloTitulos::Documento), QStringList({"NF-2002", "NF-2001"}));
    EXPECT_EQ(tela->Rodape()->Texto(ModeloTitulos::Valor), QStringLiteral("R$ 989,75"));
    // The search would otherwise still narrow the rows on which the column filters work.
    tela->Busca()->clear();

    QMenu* menu = tela->Cabecalho()->MenuFiltro(ModeloTitulos::RazaoSocial);
    QStringList opcoes;
    for (QAction* acao : menu->actions())
        opcoes << acao->text();
    EXPECT_EQ(opcoes, QStringList({"(Todos)", "ALFA FARMA", "BETA DROGARIA"}));
    EXPECT_TRUE(menu->actions().at(0)->isChecked());
    menu->actions().at(1)->trigger();
    EXPECT_EQ(Coluna(*tela->Grade(), ModeloTitulos::Documento), QStringList({"NF-1001", "NF-1002"}));
    EXPECT_EQ(tela->Rodape()->Texto(ModeloTitulos::RazaoSocial), QStringLiteral("2"));
    EXPECT_EQ(tela->Rodape()->Texto(ModeloTitulos::Valor), QStringLiteral("R$ 350,50"));
    delete menu;

    // Another column's list offers only what the first filter lets through, in date order.
    menu = tela->Cabecalho()->MenuFiltro(ModeloTitulos::Vencimento);
    opcoes.clear();
    for (QAction* acao : menu->actions())
        opcoes << acao->text();
    EXPECT_EQ(opcoes, QStringList({"(Todos)", "07/03/2026", "08/03/2026"}));
    delete menu;

    menu = tela->Cabecalho()->MenuFiltro(ModeloTitulos::RazaoSocial);
    EXPECT_TRUE(menu->actions().at(1)->isChecked());
    menu->actions().at(0)->trigger();
    delete menu;
    EXPECT_EQ(tela->Grade()->model()->rowCount(), 4);
}

TEST_F(TitulosTeste, ColunaDoValorCabeASomaDoRodape) {
    // Stored before the window opens. Four times 99999.99 is 399999.96, and with the 1340.25 of
    // the fixture 401340.21, which is longer than the largest single value, 99.999,99.
    for (const char* documento : {"NF-3001", "NF-3002", "NF-3003", "NF-3004"})
        Titulo("C2", documento, "2026-04-01", "99999.99");
    auto* tela = Abre<TFTitulos>("Titulos");
    ASSERT_TRUE(tela);
    const QString soma = tela->Rodape()->Texto(ModeloTitulos::Valor);
    EXPECT_EQ(soma, QStringLiteral("R$ 401.340,21"));
    QFont negrito = tela->Grade()->font();
    negrito.setBold(true);
    EXPECT_GT(tela->Grade()->columnWidth(ModeloTitulos::Valor),
              QFontMetrics(negrito).horizontalAdvance(soma));
}

TEST_F(TitulosTeste, ImprimirMostraAVisualizacaoQueImprimeEmPdf) {
    auto* tela = Abre<TFTitulos>("Titulos");
    ASSERT_TRUE(tela);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("titulos.pdf"));
    bool visualizou = false;
    // The click below opens a modal dialog and does not return until it closes, so the work inside
    // it is queued first and runs in the dialog's own event loop.
    QTimer::singleShot(0, tela, [&] {
        auto* dialogo = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        visualizou = true;
        // Set before print(), which then writes to the file instead of a printer.
        dialogo->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialogo->printer()->setOutputFileName(pdf);
        dialogo->findChild<QPrintPreviewWidget*>()->print();
        // Ends the dialog's loop, so click() returns.
        dialogo->reject();
    });
    tela->BotaoImprimir()->click();
    ASSERT_TRUE(visualizou);

    QProcess leitor;
    // The final - sends the text to standard output, and -layout keeps what stands on one printed
    // row together.
    leitor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(leitor.waitForFinished()) << "pdftotext (poppler-utils) is needed";
    const QString texto = QString::fromUtf8(leitor.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Titulos"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("NF-2001"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 1.340,25"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Data e Hora Impressão: 10/03/2026 09:00:00")))
        << texto.toStdString();
}

} // namespace
} // namespace orvik::testes
