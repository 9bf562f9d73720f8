/*
 * Drives the combo window and the order form that opens it against a seeded test database. The
 * fixture stores two combos; tests then type package counts, remove a combo from the order grid,
 * or let the form open the window by itself. The shared state is the produtos table: the window
 * writes quantity and combo id there, and the order form builds its lines from those columns.
 * Fixtures must therefore be inserted before the form or window is created, and a modal window has
 * to be handled from inside its own event loop.
 */
#include "rules/ui/UCombos.h"

#include "order/ui/EntradaItensPedido.h"
#include "order/ui/GradeTextoVazio.h"
#include "order/ui/ModeloLinhasProduto.h"
#include "order/ui/PedidoTeste.h"
#include "support/RelogioTeste.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace orvik;
using namespace orvik::testes;

namespace {

// Combos X (P1 with 2 units, P2 with 3) and Y (P3 with 1) for the customer of the order form.
class CombosTela : public PedidoTeste {
protected:
    // The base fixture goes first, because the statements below need its database. Both combos run
    // through March 2026, so the fixed clock of 10 March falls inside their dates.
    void SetUp() override {
        PedidoTeste::SetUp();
        for (const char* id : {"X", "Y"})
            Executa(
                QStringLiteral("insert into tabela_promocional (tabela_id, nome_tabela, tipo, data_inicial, "
                               "data_final, condicao_pgto) values ('%1', 'COMBO %1', 'F', '2026-03-01', "
                               "'2026-03-31', 'A')")
                    .arg(QLatin1String(id)));
        Item("X", "P1", 2);
        Item("X", "P2", 3);
        Item("Y", "P3", 1);
        Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    }
    // Each item costs 10 with a first discount of 10%, so its net price is 9,00. `unidades` is the
    // quantity one package of the combo brings, not the quantity ordered.
    void Item(const char* combo, const char* produto, int unidades) const {
        Executa(
            QStringLiteral("insert into tabela_promocional_item (tabela_id, produto_id, tipo_preco, preco, "
                           "desconto1, desconto2, quantidade, quantidade_maxima, progressivo_id) "
                           "values ('%1', '%2', 1, 10, 10, 0, %3, 0, '%1-%2')")
                .arg(QLatin1String(combo), QLatin1String(produto))
                .arg(unidades));
    }
    // Reads the open order from produtos as "product=quantity/combo", ordered by product so the
    // text can be compared directly. A row with a null quantity is not in the order; with no rows
    // left the outer coalesce gives an empty string instead of null.
    QString Pedido() const {
        return Valor(QStringLiteral("select coalesce(list(produto_id || '=' || quantidade || '/' || "
                                    "coalesce(tabela_promocional_id, '')), '') from (select * from produtos "
                                    "where quantidade is not null order by produto_id)"))
            .toString();
    }
    // Runs `acao` and, from the event loop it leaves running, hands the combo window it opens to `naJanela`
    // and closes it. Returns whether a combo window opened.
    static bool AbreJanela(const std::function<void()>& acao,
                           const std::function<void(TFCombos&)>& naJanela = {}) {
        bool aberta = false;
        // The callback is queued before `acao` runs, because a modal window blocks inside `acao`
        // until it is closed. Its nested event loop fires the timer, which finds the window and
        // rejects it so that `acao` can return.
        QTimer::singleShot(0, [&] {
            if (auto* janela = qobject_cast<TFCombos*>(QApplication::activeModalWidget())) {
                aberta = true;
                if (naJanela)
                    naJanela(*janela);
                janela->reject();
            }
        });
        acao();
        // When `acao` opened nothing, the timer is still pending. It has to fire here, while the
        // locals it captured by reference are alive; it then finds no combo window and the result
        // stays false.
        QCoreApplication::processEvents();
        return aberta;
    }

    // Holds the time at 10/03/2026 09:30, so the dates in the fixtures and the "first time today"
    // test do not depend on the day the tests run.
    RelogioTeste relogio{QDateTime(QDate(2026, 3, 10), QTime(9, 30))};
};

TEST_F(CombosTela, PacotesDigitadosVaoAoPedidoEAoPedidoGravado) {
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    EXPECT_TRUE(pedido->BotaoCombos()->isVisibleTo(pedido));

    TFCombos janela(*home, QString(), pedido);
    // Watches the model for broken row, parent and index rules during the whole test. In Warning
    // mode a violation is logged and does not abort the run.
    QAbstractItemModelTester verificacao(janela.Modelo(),
                                         QAbstractItemModelTester::FailureReportingMode::Warning);
    janela.show();
    ASSERT_EQ(janela.Modelo()->rowCount(), 2);
    const QModelIndex x = janela.IndiceCombo(QStringLiteral("X"));
    ASSERT_TRUE(x.isValid());
    EXPECT_TRUE(janela.Grade()->isExpanded(x)) << "three or fewer combos are all open";
    EXPECT_TRUE(janela.Grade()->isExpanded(janela.IndiceCombo(QStringLiteral("Y"))));
    EXPECT_EQ(janela.Modelo()->index(x.row(), TFCombos::QtdMax).data().toString(), QStringLiteral("16"));
    // One package of X is 2 units of P1 plus 3 of P2, each at 9,00: 5 x 9,00 = 45,00.
    EXPECT_EQ(janela.Modelo()->index(x.row(), TFCombos::ValorCombo).data().toString(),
              QStringLiteral("45,00"));
    // The caption row, then the items by name.
    EXPECT_EQ(janela.Modelo()->index(1, 1, x).data().toString(), QStringLiteral("DIPIRONA 500MG"));
    EXPECT_EQ(janela.Modelo()->index(1, 6, x).data().toString(), QStringLiteral("9,00"));

    janela.Grade()->setCurrentIndex(janela.Modelo()->index(x.row(), TFCombos::Qtd));
    janela.Grade()->edit(janela.Grade()->currentIndex());
    QSpinBox* editor = nullptr;
    // The view creates its cell editors as children of the viewport, so the open one is found by
    // looking for the visible spin box there.
    for (QSpinBox* spin : janela.Grade()->viewport()->findChildren<QSpinBox*>())
        if (spin->isVisible())
            editor = spin;
    ASSERT_TRUE(editor);
    // Each Up key adds one package. Two packages give P1 2 x 2 = 4 and P2 2 x 3 = 6. No Enter is
    // sent before the check below, so the quantities must reach the database while the editor is
    // still open.
    QTest::keyClick(editor, Qt::Key_Up);
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(Pedido(), QStringLiteral("P1=4/X,P2=6/X"));
    // Two packages at 45,00 each make 90,00. The footer total further down shows the same amount
    // because X is the one combo in the order.
    EXPECT_EQ(janela.Modelo()->index(x.row(), TFCombos::TotalPedido).data().toString(),
              QStringLiteral("90,00"));
    EXPECT_EQ(
        janela.Modelo()->index(x.row(), TFCombos::Codigo).data(Qt::BackgroundRole).value<QBrush>().color(),
        QColor(166, 228, 223));
    // Y has no packages, so its row returns no background at all; the coloured row marks a combo
    // that is in the order.
    EXPECT_FALSE(janela.Modelo()
                     ->index(janela.IndiceCombo(QStringLiteral("Y")).row(), 0)
                     .data(Qt::BackgroundRole)
                     .isValid());
    EXPECT_EQ(janela.TotalEmPedido()->text(), QStringLiteral("90,00"));
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();
    janela.accept();

    // The form must have picked up what the window stored without being reopened. The lines are
    // sorted because the grid's row order is not what is tested here.
    QStringList linhas;
    for (const auto& linha : pedido->ModeloPedido()->Linhas())
        linhas << linha->PRODUTO_ID + QLatin1Char('/') + linha->TABELA_PROMOCIONAL_ID_COMBO;
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("P1/X"), QStringLiteral("P2/X")}));

    mensageiro.mensagens.clear();
    // Finishing the order asks questions, and the scripted answers must be in place before the
    // click. Earlier messages are cleared so they do not mix with these.
    mensageiro.respostas = {orvik::Botao::Sim, orvik::Botao::Sim};
    QPushButton* finalizar = nullptr;
    for (QPushButton* botao : pedido->findChildren<QPushButton*>())
        if (botao->text() == QLatin1String("Finalizar"))
            finalizar = botao;
    ASSERT_TRUE(finalizar);
    QTest::mouseClick(finalizar, Qt::LeftButton);
    // The finished order keeps the combo id beside each item, with the same quantities of 4 and 6
    // that were typed as two packages.
    EXPECT_EQ(Valor(QStringLiteral("select list(produto_id || ':' || quantidade || ':' || "
                                   "tabela_promocional_id_combo) from (select * from pedido_item "
                                   "where pedido_id=1 order by produto_id)"))
                  .toString(),
              QStringLiteral("P1:4:X,P2:6:X"));
}

TEST_F(CombosTela, RemoverComboPerguntaAntes) {
    // Puts two packages of X straight into produtos, P1 = 2 x 2 and P2 = 2 x 3, before the form
    // opens, so that it starts with these two lines.
    Executa(QStringLiteral("update produtos set quantidade=2*(case produto_id when 'P1' then 2 else 3 end), "
                           "tabela_promocional_id='X', data_hora_alteracao='2026-03-10 08:00:00' "
                           "where produto_id in ('P1', 'P2')"));
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    ASSERT_EQ(pedido->ModeloPedido()->Linhas().size(), 2u);
    // "Não" has to come first: it must leave the order intact for the second pass, while "Sim"
    // empties it.
    for (const orvik::Botao resposta : {orvik::Botao::Nao, orvik::Botao::Sim}) {
        // The current row is P1's alone, yet the removal below must clear P2 too, since the action
        // works on the whole combo.
        pedido->GradePedido()->setCurrentIndex(pedido->ModeloPedido()->index(0, 0));
        QAction* remover = nullptr;
        for (QAction* acao : pedido->MenuGrade(pedido->GradePedido())->actions())
            if (acao->text() == QLatin1String("Remover Combo"))
                remover = acao;
        ASSERT_TRUE(remover && remover->isVisible());
        mensageiro.mensagens.clear();
        mensageiro.respostas = {resposta};
        remover->trigger();
        ASSERT_EQ(mensageiro.mensagens.size(), 1);
        EXPECT_EQ(mensageiro.mensagens[0].texto,
                  QStringLiteral("Tem certeza que quer remover esse combo?\nIsso é irreversível."));
        EXPECT_EQ(mensageiro.mensagens[0].padrao, orvik::Botao::Nao);
        EXPECT_EQ(Pedido(), resposta == orvik::Botao::Sim ? QString() : QStringLiteral("P1=4/X,P2=6/X"));
    }
    EXPECT_TRUE(pedido->ModeloPedido()->Linhas().empty());
}

TEST_F(CombosTela, AbreSozinhaNaPrimeiraVezDoDia) {
    // The last opening is stored as the day before the fixed clock's date, so the window is still
    // due today. Opening it must move the stored date to 10 March.
    Executa(QStringLiteral("update parametros set data_hora_abertura_combo='2026-03-09'"));
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    QStringList expandidos;
    EXPECT_TRUE(AbreJanela([&] { pedido->Extensoes().TempoCombo(); }));
    EXPECT_FALSE(AbreJanela([&] { pedido->Extensoes().TempoCombo(); })) << "once per form";
    EXPECT_EQ(Valor(QStringLiteral("select data_hora_abertura_combo from parametros")).toDate(),
              QDate(2026, 3, 10));

    // The row's combo button opens the window on that combo alone.
    LinhaProduto linha;
    // The line carries nothing but its product. The button has to find by itself that P3 belongs
    // to Y.
    linha.PRODUTO_ID = QStringLiteral("P3");
    EXPECT_TRUE(AbreJanela([&] { pedido->Itens()->BotaoCombo(linha); },
                           [&](TFCombos& janela) {
                               // The expanded rows are read inside the callback because the window
                               // is rejected as soon as it returns. Opened without a given combo,
                               // the window shows both X and Y expanded; here X must stay closed.
                               for (const char* id : {"X", "Y"})
                                   if (janela.Grade()->isExpanded(janela.IndiceCombo(QLatin1String(id))))
                                       expandidos << QLatin1String(id);
                           }));
    EXPECT_EQ(expandidos, QStringList{QStringLiteral("Y")});
}

} // namespace
