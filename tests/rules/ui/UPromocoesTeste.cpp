/*
 * Exercises the promotions screen, a three-level tree of promotions, their items and the gifts of
 * an item, and the order form's search by banner promotion. The fixture seeds one ordinary
 * promotion and one combo, then a test opens the screen through the main window and works on its
 * tree with real key and mouse events. Typed quantities are checked against the item's range and
 * end up in the produtos table, which the order form shares. Expanding a promotion reads its items
 * again, so model indexes have to be fetched anew afterwards.
 */
#include "rules/ui/UPromocoes.h"

#include "app/ParametrosTrabalho.h"
#include "app/ValoresEntregaPedido.h"
#include "order/ui/GradeTextoVazio.h"
#include "order/ui/ModeloLinhasProduto.h"
#include "order/ui/PedidoTeste.h"
#include "rules/ui/DelegadoPromocoes.h"
#include "rules/ui/ModeloPromocoes.h"
#include "rules/ui/RegistroPromocoes.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QTest>
#include <QTreeView>

using namespace orvik;
using namespace orvik::testes;

namespace {

// Over the order form's catalogue: an ordinary promotion A1 (P1 in range 10-20, P2 bringing gift P3) and a
// combo C1 with P3, for customer ALFA and table T1.
class PromocoesTeste : public PedidoTeste {
protected:
    // Settings, promotions and the remembered customer must all be in place before a test calls
    // `Abre`, because the screen loads its data on opening.
    void SetUp() override {
        PedidoTeste::SetUp();
        RegistraPromocoes();
        Trabalho().DIF_DATA_INICIAL_PROMO = Fixo4::DeInteiro(0);
        Trabalho().DIF_DATA_FINAL_PROMO = Fixo4::DeInteiro(0);
        // The type decides how a promotion is shown: 'F' appears as "Combo" and is listed first,
        // while 'A' is an ordinary one. For C1 the payment condition 'P' is displayed as "A
        // Prazo".
        Executa(QStringLiteral("insert into tabela_promocional (tabela_id, nome_tabela, tipo, data_inicial, "
                               "data_final, condicao_pgto) values ('A1', 'SEMANA DA DOR', 'A', '2026-03-01', "
                               "'2026-03-31', 'V')"));
        Executa(QStringLiteral("insert into tabela_promocional (tabela_id, nome_tabela, tipo, data_inicial, "
                               "data_final, condicao_pgto) values ('C1', 'KIT GRIPE', 'F', '2026-03-01', "
                               "'2026-03-31', 'P')"));
        Item("A1", "P1", 10, 20);
        Item("A1", "P2", 1, 0);
        Item("C1", "P3", 1, 0);
        // The gift costs 10 with a 100% discount, so its net price would be 0. The minimum price
        // of 1 set below lifts it to the 1,00 that the tree shows.
        Executa(
            QStringLiteral("insert into tabela_promocional_item_brinde (tabela_id, produto_ref_id, "
                           "produto_id, tipo_preco, quantidade, preco, desconto1, desconto2) values ('A1', "
                           "'P2', 'P3', 1, 1, 10, 100, 0)"));
        // The gift's net price is floored at its minimum: both the setting and the item's promotion ask.
        Trabalho().RESPEITA_PRECO_MIN_PRODUTO = QStringLiteral("S");
        Executa(QStringLiteral(
            "update tabela_promocional set respeita_preco_min_produto='S' where tabela_id='A1'"));
        Executa(QStringLiteral("update produtos set preco_minimo=1 where produto_id='P3'"));
        Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    }
    // `minimo` and `maximo` bound the quantity that may be typed for the item. The price of 10
    // less 10% gives a net 9,00.
    void Item(const char* tabela, const char* produto, int minimo, int maximo) const {
        Executa(
            QStringLiteral("insert into tabela_promocional_item (tabela_id, produto_id, tipo_preco, preco, "
                           "desconto1, desconto2, quantidade, quantidade_maxima, progressivo_id) values "
                           "('%1', '%2', 1, 10, 10, 0, %3, %4, '%1%2')")
                .arg(QLatin1String(tabela), QLatin1String(produto))
                .arg(minimo)
                .arg(maximo));
    }
    // Opens the screen by its registered name, as the menu would, and returns it. The check is an
    // EXPECT because a fatal assertion cannot be used in a function that returns a value, so a
    // failure here hands the caller a null pointer.
    TFPromocoes* Abre() {
        home->show();
        home->AbreTela(QStringLiteral("Promocoes"));
        auto* tela = qobject_cast<TFPromocoes*>(home->Tela(QStringLiteral("Promocoes")));
        EXPECT_TRUE(tela);
        return tela;
    }
    // Types into the "Qtde." cell of an item and confirms with Enter.
    static void Digita(TFPromocoes& tela, const QModelIndex& item, const QString& texto) {
        // Goes through the grid's own key handling, so the rules that run when an editor opens or
        // closes are exercised too. `texto` must not be empty, since its first character is the
        // key that opens the editor.
        QTreeView* grade = tela.Grade();
        grade->setCurrentIndex(item.siblingAtColumn(ModeloPromocoes::Qtde));
        grade->setFocus();
        QTest::keyClick(grade, texto.at(0).toLatin1()); // opens the cell's editor
        QWidget* editor = grade->indexWidget(grade->currentIndex());
        ASSERT_TRUE(editor);
        // The first character already went to the grid, so the rest follows: for "25" the grid
        // gets "2" and the editor "5". A one-digit text leaves nothing more to type here.
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets work queued by the commit finish before the caller looks at messages, database or
        // model.
        QCoreApplication::processEvents();
    }
};

TEST_F(PromocoesTeste, TresNiveis) {
    TFPromocoes* tela = Abre();
    ModeloPromocoes* modelo = tela->Modelo();
    // In Fatal mode a broken model rule aborts the test run at once, at the step that caused it.
    QAbstractItemModelTester verificador(modelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(modelo->rowCount(), 2);
    // Combos first, green-blue, with the button's hint.
    const QModelIndex combo = modelo->index(0, 0);
    // C1 comes before A1 although A1 was inserted first and sorts lower, so the combo type takes
    // precedence in the order.
    EXPECT_EQ(combo.data().toString(), QStringLiteral("C1"));
    EXPECT_EQ(modelo->index(0, ModeloPromocoes::Coluna5).data().toString(), QStringLiteral("Combo"));
    EXPECT_EQ(modelo->index(0, ModeloPromocoes::Coluna3).data().toString(), QStringLiteral("A Prazo"));
    EXPECT_EQ(combo.data(Qt::BackgroundRole).value<QColor>(), QColor(166, 228, 223));
    EXPECT_EQ(combo.data(Qt::ToolTipRole).toString(), QStringLiteral("Inserir no pedido"));
    // The fitted "Código" column shows the combo's code beside its button, not under it.
    const QRect celulaCombo = tela->Grade()->visualRect(combo);
    // The button's left edge must lie at least the code's text width away from the cell's left
    // edge; a smaller distance would put the button over the text.
    EXPECT_GE(DelegadoPromocoes::AreaBotao(celulaCombo).left() - celulaCombo.left(),
              tela->Grade()->fontMetrics().horizontalAdvance(combo.data().toString()));
    const QModelIndex normal = modelo->index(1, 0);
    EXPECT_EQ(modelo->index(1, ModeloPromocoes::Coluna2).data().toString(), QStringLiteral("SEMANA DA DOR"));
    EXPECT_FALSE(normal.data(Qt::BackgroundRole).isValid());

    // Expanding the combo hides "Qtde."; expanding the ordinary one collapses the combo and shows it.
    tela->Grade()->expand(combo);
    EXPECT_TRUE(tela->Grade()->isColumnHidden(ModeloPromocoes::Qtde));
    // The order form changed P1 meanwhile: expanding reads the items again.
    Executa(QStringLiteral("update produtos set quantidade=12 where produto_id='P1'"));
    tela->Grade()->expand(normal);
    // One promotion is open at a time, which is what lets a single "Qtde." column be hidden or
    // shown for the whole grid.
    EXPECT_FALSE(tela->Grade()->isExpanded(modelo->index(0, 0)));
    EXPECT_FALSE(tela->Grade()->isColumnHidden(ModeloPromocoes::Qtde));

    // Fetched again instead of using `normal`, because expanding reloads the rows and an index
    // taken earlier may no longer be valid.
    const QModelIndex aberta = modelo->index(1, 0);
    ASSERT_EQ(modelo->rowCount(aberta), 3); // caption row and two items
    EXPECT_EQ(modelo->index(0, ModeloPromocoes::Qtde, aberta).data().toString(), QStringLiteral("Qtde."));
    const QModelIndex p1 = modelo->index(1, 0, aberta);
    const QModelIndex p2 = modelo->index(2, 0, aberta);
    EXPECT_EQ(p1.data().toString(), QStringLiteral("P1"));
    // 12 was written to the table after the screen had loaded, so seeing it here proves that the
    // items were read on expansion. It lies within 10 to 20, and the cell is coloured.
    EXPECT_EQ(p1.siblingAtColumn(ModeloPromocoes::Qtde).data().toString(), QStringLiteral("12"));
    EXPECT_EQ(modelo->index(1, ModeloPromocoes::Qtde, aberta).data(Qt::BackgroundRole).value<QColor>(),
              QColor(211, 255, 225));
    EXPECT_EQ(modelo->index(1, ModeloPromocoes::Coluna9, aberta).data().toString(), QStringLiteral("9,00"));
    // The item that brings a gift: blue, not typed into, its gift under it.
    EXPECT_EQ(p2.data(Qt::ForegroundRole).value<QColor>(), QColor(80, 82, 156));
    EXPECT_FALSE(modelo->flags(p2.siblingAtColumn(ModeloPromocoes::Qtde)) & Qt::ItemIsEditable);
    // P1 brings no gift and has no children. P2 has two: a caption row and the gift itself.
    EXPECT_EQ(modelo->rowCount(p1), 0);
    ASSERT_EQ(modelo->rowCount(p2), 2);
    EXPECT_EQ(modelo->index(0, 0, p2).data().toString(), QStringLiteral("Brindes"));
    EXPECT_EQ(modelo->index(1, 0, p2).data().toString(), QStringLiteral("P3"));
    EXPECT_EQ(modelo->index(1, ModeloPromocoes::Coluna8, p2).data().toString(), QStringLiteral("1,00"));
    tela->Grade()->expand(p2);

    // The combo's button opens the combo window for that combo only.
    QString aberto;
    // Replaces the hook with one that records its argument, so no combo window opens during the
    // test. The codes arrive as a list in which each code ends with a comma, hence "C1,".
    tela->Extensoes().AbrirCombo = [&aberto](const QString& combos) { aberto = combos; };
    // `visualRect` gives viewport coordinates, so the click is sent to the viewport and not to the
    // tree. The row must be measured now, after the expansions above.
    const QRect celula = tela->Grade()->visualRect(modelo->index(0, 0));
    QTest::mouseClick(tela->Grade()->viewport(), Qt::LeftButton, {},
                      DelegadoPromocoes::AreaBotao(celula).center());
    EXPECT_EQ(aberto, QStringLiteral("C1,"));
}

TEST_F(PromocoesTeste, QuantidadeDigitada) {
    TFPromocoes* tela = Abre();
    ModeloPromocoes* modelo = tela->Modelo();
    tela->Grade()->expand(modelo->index(1, 0));
    // Looks the item up on each call, so no index is kept across an edit that may reload the rows.
    // Row 0 is the caption; P1 is row 1 and P2 is row 2.
    const auto item = [&](int linha) { return modelo->index(linha, 0, modelo->index(1, 0)); };

    // 25 is above the range's maximum of 20: the user is warned and the quantity is cut to 20 and
    // stored, while the change time stays null.
    Digita(*tela, item(1), QStringLiteral("25"));
    EXPECT_EQ(mensageiro.Textos(),
              QStringList{QStringLiteral("Quantidade máxima para essa faixa de preço é de 20.\r"
                                         "Escolha outra faixa de preço ou diminuí a quantidade!")});
    EXPECT_EQ(Valor(QStringLiteral("select quantidade from produtos where produto_id='P1'")).toInt(), 20);
    EXPECT_TRUE(
        Valor(QStringLiteral("select data_hora_alteracao from produtos where produto_id='P1'")).isNull());
    EXPECT_EQ(item(1).siblingAtColumn(ModeloPromocoes::Qtde).data().toString(), QStringLiteral("20"));
    EXPECT_EQ(item(1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 151, 0));

    mensageiro.mensagens.clear();
    // Below the minimum the quantity is not raised to 10 but cleared, so the 20 stored before
    // becomes null and the item leaves the order.
    Digita(*tela, item(1), QStringLiteral("5"));
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_TRUE(mensageiro.mensagens[0].texto.startsWith(QStringLiteral("Quantidade mínima")));
    EXPECT_TRUE(Valor(QStringLiteral("select quantidade from produtos where produto_id='P1'")).isNull());

    // The gift-bringing item refuses the key with its warning and stores nothing.
    mensageiro.mensagens.clear();
    tela->Grade()->setCurrentIndex(item(2).siblingAtColumn(ModeloPromocoes::Qtde));
    // The key is sent directly because `Digita` expects an editor to open, and this item must
    // refuse one.
    QTest::keyClick(tela->Grade(), Qt::Key_3);
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_TRUE(
        mensageiro.mensagens[0].texto.startsWith(QStringLiteral("Esse item, faz parte de um pacote")));
    EXPECT_TRUE(Valor(QStringLiteral("select quantidade from produtos where produto_id='P2'")).isNull());
}

TEST_F(PromocoesTeste, SemEscolhasFecha) {
    // Replaces the T1 choice remembered by the fixture with a table T9, and must be written before
    // the screen opens and reads it.
    instalacao.EscreveArquivo(QStringLiteral("Config.ini"), "[Padrao]\nCNPJ=11.111.111/0001-11\nTabela=T9\n");
    mensageiro.respostas = {Botao::Fechar, Botao::Nao};
    Abre();
    QCoreApplication::processEvents();
    // A widget closed through `deleteLater` is not destroyed by `processEvents` here, so the
    // deferred deletions are delivered explicitly before asking whether the screen is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mensageiro.Textos(),
              (QStringList{
                  QStringLiteral("Antes de iniciar é necessário selecionar uma razão social e uma tabela de "
                                 "preços!"),
                  QStringLiteral("Deseja informar uma razão social?")}));
    EXPECT_FALSE(home->Tela(QStringLiteral("Promocoes")));
}

// A banner promotion opens the order form on its products, the focus on the first one's quantity.
TEST_F(PromocoesTeste, BuscarPromocaoDoBanner) {
    // The promotion is handed over through the shared delivery values, so it has to be set before
    // the form is created.
    EntregaPedido().PromocaoBanner = QStringLiteral("A1");
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    ModeloLinhasProduto* modelo = pedido->ModeloPesquisa();
    QStringList produtos;
    // P3 belongs to C1 and to A1's gift, not to A1's items, so it must not be among the products
    // found.
    for (int linha = 0; linha < modelo->rowCount(); ++linha)
        produtos << modelo->Linha(linha)->PRODUTO_ID;
    produtos.sort();
    EXPECT_EQ(produtos, (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    EXPECT_EQ(pedido->GradePesquisa()->currentIndex().column(),
              modelo->Configuracao().Coluna(CampoProduto::QUANTIDADE));
}

} // namespace
