/*
 * Tests the SQL window by typing statements and pressing key combinations, then looking at the
 * result model, the recorded messages and the database. The window works on the home's connection,
 * so the fixture creates it after the home and deletes it before. Two orders with different
 * statuses give results whose row counts tell the queries apart.
 */
#include "db/ui/UAcessoBancoDados.h"

#include "app/ui/HomeTeste.h"

#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QTest>

using namespace orvik;
using namespace orvik::testes;

namespace {

class AcessoBanco : public HomeTeste {
protected:
    void SetUp() override {
        HomeTeste::SetUp();
        Executa(QStringLiteral("insert into pedido (pedido_id, status, obs) values (1, 'A', 'primeiro')"));
        Executa(QStringLiteral("insert into pedido (pedido_id, status, obs) values (2, 'B', 'segundo')"));
        tela = new TFAcessoBancoDados(home->DM().conexao(), mensageiro);
        tela->show();
    }
    void TearDown() override {
        // The guarded pointer is null if the window is already gone, and deleting null does
        // nothing.
        delete tela.data();
        HomeTeste::TearDown();
    }
    // Replaces the whole text and presses Return; the default Ctrl is the combination that
    // executes.
    void Digita(const QString& sql, Qt::KeyboardModifiers modificadores = Qt::ControlModifier) {
        tela->Texto()->setPlainText(sql);
        QTest::keyClick(tela->Texto(), Qt::Key_Return, modificadores);
    }
    QPointer<TFAcessoBancoDados> tela;
};

TEST_F(AcessoBanco, CtrlEnterExecutaETabelaInteiraEEditavel) {
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Acesso ao banco"));
    EXPECT_EQ(tela->Texto()->toPlainText(), QStringLiteral("SELECT * FROM PEDIDO"));
    QTest::keyClick(tela->Texto(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(tela->Texto()->toPlainText(), QStringLiteral("SELECT * FROM PEDIDO")); // no line break
    ASSERT_TRUE(tela->Editavel());
    ASSERT_EQ(tela->Modelo()->rowCount(), 2);
    // The column is found by name, so the test does not depend on the table's column order.
    const int coluna = tela->Modelo()->record().indexOf(QStringLiteral("OBS"));
    const QModelIndex celula = tela->Modelo()->index(0, coluna);
    // The edit stays in the model until submitAll writes it, which is why the count is read only
    // after that.
    ASSERT_TRUE(tela->Modelo()->setData(celula, QStringLiteral("alterado")));
    ASSERT_TRUE(qobject_cast<QSqlTableModel*>(tela->Modelo())->submitAll());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from pedido where obs='alterado'")).toInt(), 1);
}

TEST_F(AcessoBanco, OutrosResultadosSaoSoLeituraEOutrasTeclasNaoExecutam) {
    // Statuses A and B hold one order each, so grouping gives two rows.
    Digita(QStringLiteral("select status, count(*) from pedido group by status"));
    EXPECT_FALSE(tela->Editavel());
    EXPECT_EQ(tela->Modelo()->rowCount(), 2);
    EXPECT_EQ(tela->Modelo()->columnCount(), 2);

    // This query would leave one row if it ran; still seeing two proves that Shift added to Ctrl
    // does not execute.
    Digita(QStringLiteral("select * from pedido where pedido_id=1"), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tela->Modelo()->rowCount(), 2); // the previous result stays
    Digita(QStringLiteral("select * from pedido where pedido_id=1"), Qt::NoModifier);
    EXPECT_EQ(tela->Modelo()->rowCount(), 2);
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
}

TEST_F(AcessoBanco, ErroDoBancoEMostradoEAJanelaFica) {
    Digita(QStringLiteral("select * from tabela_que_nao_existe"));
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Erro);
    EXPECT_TRUE(tela->isVisible());
    // After the failed statement the same window runs an update, which returns no rows but must
    // still reach the table.
    Digita(QStringLiteral("update pedido set status='Z' where pedido_id=2"));
    EXPECT_EQ(Valor(QStringLiteral("select status from pedido where pedido_id=2")).toString(),
              QStringLiteral("Z"));
}

} // namespace
