#include "order/ui/PedidoTeste.h"

#include "order/GravacaoQuantidade.h"

#include "order/ui/ConfiguracaoGrade.h"
#include "order/ui/EditorQuantidade.h"
#include "order/ui/EntradaItensPedido.h"
#include "order/ui/GradeTextoVazio.h"
#include "order/ui/ModeloFaixas.h"
#include "order/ui/ModeloLinhasProduto.h"
#include "order/ui/PainelFaixas.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace orvik;
using namespace orvik::testes;

namespace {

// The order form of ALFA FARMA on table T1, with a promotion of two ranges for P1: 1-9 at 9.50 and from
// 10 at 9.00 (the table sells it at 10.00).
class EntradaItens : public PedidoTeste {
protected:
    void SetUp() override {
        PedidoTeste::SetUp();
        Executa(QStringLiteral("update parametros set qtd_estoque_popup=10, perc_emb_padrao=50"));
        Executa(QStringLiteral("insert into tabela_promocional (tabela_id, tipo, data_inicial, data_final, "
                               "condicao_pgto) values ('PR1', 'A', '2026-03-01', '2026-03-31', 'A')"));
        for (const char* faixa : {"'R1', 1, 9, 5", "'R2', 10, 0, 10"})
            Executa(QStringLiteral("insert into tabela_promocional_item (progressivo_id, quantidade, "
                                   "quantidade_maxima, desconto1, tabela_id, produto_id, tipo_preco, preco, "
                                   "desconto2, preco_minimo) values (%1, 'PR1', 'P1', 1, 10, 0, 1)")
                        .arg(QLatin1String(faixa)));
        Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
        pedido = AbrePedido();
        ASSERT_TRUE(pedido);
        home->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(home.get()));
    }

    void Pesquisa(const QString& texto) {
        pedido->Pesquisa()->setText(texto);
        QTest::keyClick(pedido->Pesquisa(), Qt::Key_Return);
    }
    // Puts the focus on the quantity cell of the product's row.
    void FocaQtde(GradeTextoVazio* grade, const char* produto) {
        auto* modelo = static_cast<ModeloLinhasProduto*>(grade->model());
        const int linha = modelo->LinhaDoProduto(QLatin1String(produto));
        ASSERT_GE(linha, 0) << produto;
        grade->setFocus();
        grade->setCurrentIndex(modelo->index(linha, modelo->Configuracao().Coluna(CampoProduto::QUANTIDADE)));
    }
    EditorQuantidade* Editor(GradeTextoVazio* grade) {
        return qobject_cast<EditorQuantidade*>(grade->indexWidget(grade->currentIndex()));
    }
    // Types into the cell as a representative does: the first key opens the editor when it is not open.
    void Digita(GradeTextoVazio* grade, const QString& teclas, bool enter = true) {
        for (const QChar tecla : teclas) {
            if (EditorQuantidade* editor = Editor(grade))
                QTest::keyClick(editor, tecla.toLatin1());
            else
                QTest::keyClick(grade, tecla.toLatin1());
        }
        if (enter) {
            EditorQuantidade* editor = Editor(grade);
            ASSERT_TRUE(editor);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        QCoreApplication::processEvents();
    }
    QVariant Quantidade(const char* produto) const {
        return Valor(QStringLiteral("select quantidade from produtos where produto_id='%1'")
                         .arg(QLatin1String(produto)));
    }
    QStringList Ids(const ModeloLinhasProduto* modelo) const {
        QStringList ids;
        for (const auto& linha : modelo->Linhas())
            ids << linha->PRODUTO_ID;
        return ids;
    }

    TFEmissaoPedido* pedido = nullptr;
};

// A quantity typed in the search grid is in the open order at once, with its change time, and shows in
// the order grid with the range's price.
TEST_F(EntradaItens, QuantidadeNaPesquisaVaiParaOPedidoNaHora) {
    Pesquisa(QStringLiteral("DIPIRONA"));
    FocaQtde(pedido->GradePesquisa(), "P1");
    Digita(pedido->GradePesquisa(), QStringLiteral("012"));
    EXPECT_EQ(Quantidade("P1").toInt(), 12); // the leading zero never stayed in the cell
    EXPECT_EQ(
        Valor(QStringLiteral("select data_hora_alteracao from produtos where produto_id='P1'")).toDateTime(),
        relogio.Agora());
    ASSERT_EQ(Ids(pedido->ModeloPedido()), QStringList{QStringLiteral("P1")});
    EXPECT_DOUBLE_EQ(pedido->ModeloPedido()->Linhas()[0]->PRECO_LIQUIDO, 9.00);
    const LinhaProduto* linha =
        pedido->ModeloPesquisa()->Linha(pedido->ModeloPesquisa()->LinhaDoProduto(QStringLiteral("P1")));
    EXPECT_EQ(linha->QUANTIDADE, 12);
    EXPECT_DOUBLE_EQ(linha->PRECO_LIQUIDO, 9.00);
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();
}

// The search keeps its rows for the next searches: one whose order line changed, typed in the grid or
// written by another window, is listed again with the new quantity, the range's price and the totals.
TEST_F(EntradaItens, NovaPesquisaMostraALinhaQueOPedidoMudou) {
    const auto listada = [&]() -> std::optional<LinhaProduto> {
        Pesquisa(QStringLiteral("DIPIRONA"));
        const ModeloLinhasProduto* modelo = pedido->ModeloPesquisa();
        if (const LinhaProduto* linha = modelo->Linha(modelo->LinhaDoProduto(QStringLiteral("P1"))))
            return *linha;
        return std::nullopt;
    };
    ASSERT_TRUE(listada());
    FocaQtde(pedido->GradePesquisa(), "P1");
    Digita(pedido->GradePesquisa(), QStringLiteral("12"));
    std::optional<LinhaProduto> linha = listada();
    ASSERT_TRUE(linha);
    EXPECT_EQ(linha->QUANTIDADE, 12);
    EXPECT_DOUBLE_EQ(linha->PRECO_LIQUIDO, 9.00);
    EXPECT_DOUBLE_EQ(linha->TOTAL_LIQUIDO, 108.00);

    EXPECT_EQ(GravaQuantidade(home->DM().conexao(), QStringLiteral("P1"), 3, relogio.Agora()), QString());
    linha = listada();
    ASSERT_TRUE(linha);
    EXPECT_EQ(linha->QUANTIDADE, 3);
    EXPECT_DOUBLE_EQ(linha->PRECO_LIQUIDO, 9.50);
    EXPECT_DOUBLE_EQ(linha->TOTAL_LIQUIDO, 28.50);
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();
}

// A letter in the search grid's cell starts a new search text; in the order grid any character does.
TEST_F(EntradaItens, LetraVaiParaAPesquisa) {
    Pesquisa(QStringLiteral("DIPIRONA"));
    FocaQtde(pedido->GradePesquisa(), "P1");
    Digita(pedido->GradePesquisa(), QStringLiteral("-"), false);
    EXPECT_EQ(pedido->Pesquisa()->text(), QStringLiteral("DIPIRONA"));
    Digita(pedido->GradePesquisa(), QStringLiteral("p"), false);
    EXPECT_EQ(pedido->Pesquisa()->text(), QStringLiteral("P"));
    EXPECT_EQ(pedido->Pesquisa()->cursorPosition(), 1);
    EXPECT_FALSE(Quantidade("P1").isValid() && !Quantidade("P1").isNull());
}

// Editing an order line closes the search list; clearing it removes the line without a question.
TEST_F(EntradaItens, LinhaDoPedidoEditadaERemovida) {
    Executa(QStringLiteral("update produtos set quantidade=4, data_hora_alteracao='2026-03-09 10:00:00' "
                           "where produto_id='P2'"));
    pedido->AtualizarPedidos();
    Pesquisa(QStringLiteral("DIPIRONA"));
    ASSERT_FALSE(pedido->ModeloPesquisa()->Linhas().empty());
    FocaQtde(pedido->GradePedido(), "P2");
    EditorQuantidade* editor = Editor(pedido->GradePedido());
    ASSERT_TRUE(editor);
    editor->selectAll();
    Digita(pedido->GradePedido(), QStringLiteral("5"));
    EXPECT_EQ(Quantidade("P2").toInt(), 5);
    EXPECT_TRUE(pedido->ModeloPesquisa()->Linhas().empty());
    EXPECT_TRUE(pedido->Itens()->TempoTotais()->isActive());

    QTest::keyClick(pedido->GradePedido(), Qt::Key_F2);
    editor = Editor(pedido->GradePedido());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("5"));
    editor->clear();
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Quantidade("P2").isNull());
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();
}

// With the reader mode a barcode read into the cell is searched for, and the open order stays as it was.
TEST_F(EntradaItens, CodigoDeBarrasNaCelulaPesquisa) {
    pedido->LeitorCodigoBarras()->setChecked(true);
    Pesquisa(QStringLiteral("DIPIRONA"));
    FocaQtde(pedido->GradePesquisa(), "P1");
    Digita(pedido->GradePesquisa(), QStringLiteral("7891000000035"));
    QTest::qWait(0);
    EXPECT_EQ(Ids(pedido->ModeloPesquisa()), QStringList{QStringLiteral("P3")});
    EXPECT_TRUE(Valor(QStringLiteral("select count(*) from produtos where quantidade is not null")).toInt() ==
                0);
    EXPECT_TRUE(pedido->Pesquisa()->text().isEmpty()); // ready for the next scan
}

// A store the database refuses shows its message and the row keeps what the open order holds.
TEST_F(EntradaItens, FalhaAoGravarMostraAMensagemDoBanco) {
    Executa(QStringLiteral("create exception e_quantidade 'quantidade recusada pelo teste'"));
    Executa(QStringLiteral("create trigger t_quantidade for produtos before update as begin "
                           "exception e_quantidade; end"));
    Pesquisa(QStringLiteral("DIPIRONA"));
    FocaQtde(pedido->GradePesquisa(), "P1");
    Digita(pedido->GradePesquisa(), QStringLiteral("5"));
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Erro);
    EXPECT_TRUE(mensageiro.mensagens[0].texto.contains(QStringLiteral("quantidade recusada pelo teste")))
        << mensageiro.mensagens[0].texto.toStdString();
    EXPECT_TRUE(Quantidade("P1").isNull());
    const LinhaProduto* linha =
        pedido->ModeloPesquisa()->Linha(pedido->ModeloPesquisa()->LinhaDoProduto(QStringLiteral("P1")));
    EXPECT_FALSE(linha->QUANTIDADE.has_value());
    EXPECT_TRUE(pedido->ModeloPedido()->Linhas().empty());
}

// The range panel follows the grid being typed in, shows the focused product's ranges, paints the one the
// typed quantity reaches and blinks while it has rows.
TEST_F(EntradaItens, PainelDeFaixasSegueAGradeEPisca) {
    Pesquisa(QStringLiteral("DIPIRONA"));
    FocaQtde(pedido->GradePesquisa(), "P1");
    PainelFaixas* painel = pedido->Faixas();
    ModeloFaixas* faixas = painel->Modelo();
    ASSERT_EQ(faixas->rowCount(), 2);
    EXPECT_EQ(painel->Topo(), 0);
    Digita(pedido->GradePesquisa(), QStringLiteral("12"), false);
    EXPECT_EQ(faixas->Posicionada(), 1);
    EXPECT_EQ(faixas->data(faixas->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(252, 220, 130));
    EXPECT_FALSE(faixas->data(faixas->index(0, 0), Qt::BackgroundRole).isValid());

    const QColor antes = painel->Cor();
    pedido->Extensoes().PiscaPainelFaixas();
    const QColor depois = painel->Cor();
    pedido->Extensoes().PiscaPainelFaixas();
    EXPECT_EQ(QSet<QRgb>({antes.rgb(), depois.rgb()}),
              QSet<QRgb>({QColor(115, 125, 138).rgb(), QColor(64, 128, 128).rgb()}));
    EXPECT_EQ(painel->Cor(), antes);

    FocaQtde(pedido->GradePesquisa(), "P2"); // no ranges: slate
    EXPECT_EQ(faixas->rowCount(), 0);
    pedido->Extensoes().PiscaPainelFaixas();
    pedido->Extensoes().PiscaPainelFaixas();
    EXPECT_EQ(painel->Cor(), QColor(115, 125, 138));

    Executa(QStringLiteral("update produtos set quantidade=3, data_hora_alteracao='2026-03-09 10:00:00' "
                           "where produto_id='P1'"));
    pedido->AtualizarPedidos();
    FocaQtde(pedido->GradePedido(), "P1");
    EXPECT_EQ(pedido->Itens()->GradeAtiva(), GradeItens::Pedido);
    EXPECT_EQ(faixas->rowCount(), 2);
    EXPECT_GT(painel->Topo(), 0); // beside the order grid only
}

// A line that came with a combo cannot be typed into, and the range panel hides on it.
TEST_F(EntradaItens, LinhaDeComboSemEdicaoESemPainel) {
    Executa(QStringLiteral("update produtos set quantidade=2, tabela_promocional_id='CB1', "
                           "data_hora_alteracao='2026-03-09 10:00:00' where produto_id='P1'"));
    pedido->AtualizarPedidos();
    FocaQtde(pedido->GradePedido(), "P1");
    const QModelIndex qtde = pedido->GradePedido()->currentIndex();
    EXPECT_FALSE(pedido->ModeloPedido()->flags(qtde) & Qt::ItemIsEditable);
    EXPECT_FALSE(pedido->Faixas()->isVisibleTo(pedido));
}

} // namespace
