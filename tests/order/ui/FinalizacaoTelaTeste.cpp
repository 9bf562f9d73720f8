/*
 * Takes an order from quantities stored in produtos to one of its three ends: finished and sent,
 * closed and reopened, or cancelled. Quantities are written straight to the database before the
 * form opens, and the form picks them up from there. Finishing and cancelling both empty them,
 * while closing leaves them for the next opening. Answers to the form's questions are queued in
 * mensageiro before the click that raises them.
 */
#include "order/ui/PedidoTeste.h"

#include "order/ui/ModeloLinhasProduto.h"
#include "order/ui/PainelTotais.h"
#include "support/RelogioTeste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace orvik;
using namespace orvik::testes;

namespace {

class FinalizacaoTela : public PedidoTeste {
protected:
    RelogioTeste relogio{QDateTime(QDate(2026, 3, 10), QTime(9, 30))};

    // Finds a button by its exact caption, or returns null. The caption is read as Latin-1, so an
    // accented one written in UTF-8 would not match. The tests write orvik::Botao for the answer
    // enum, which shares this name.
    static QPushButton* Botao(TFEmissaoPedido& pedido, const char* texto) {
        for (QPushButton* botao : pedido.findChildren<QPushButton*>())
            if (botao->text() == QLatin1String(texto))
                return botao;
        return nullptr;
    }
};

TEST_F(FinalizacaoTela, QuantidadesDigitadasViramPedidoEnviado) {
    Executa(QStringLiteral("update produtos set quantidade=2, data_hora_alteracao='2026-03-10 08:00:00' "
                           "where produto_id='P1'"));
    Executa(QStringLiteral("update produtos set quantidade=5, data_hora_alteracao='2026-03-10 08:30:00' "
                           "where produto_id='P3'"));
    Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    // A QPointer turns null when the form is destroyed, which lets the last check run whether or
    // not finishing has deleted it.
    QPointer<TFEmissaoPedido> pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    // P1 costs 10,00 in T1, so its two units make 20,00 and the five of P3 bring the other 50,00.
    EXPECT_EQ(pedido->Totais()->Campo(PainelTotais::TotalPedido)->text(), QStringLiteral("70,00"));
    EXPECT_EQ(pedido->Totais()->ValorParcela()->text(), QStringLiteral("R$ 70,00"));

    mensageiro.mensagens.clear();
    // One Sim for each of the two questions expected below, to store and then to send.
    mensageiro.respostas = {orvik::Botao::Sim, orvik::Botao::Sim};
    QPushButton* finalizar = Botao(*pedido, "Finalizar");
    ASSERT_TRUE(finalizar);
    QTest::mouseClick(finalizar, Qt::LeftButton);

    EXPECT_EQ(mensageiro.Textos(), (QStringList{QStringLiteral("Deseja gravar o pedido.:1?"),
                                                QStringLiteral("Enviar o pedido.:1?")}));
    EXPECT_EQ(Valor(QStringLiteral("select status from pedido where pedido_id=1")).toString(),
              QStringLiteral("C"));
    // The inner query sorts by product, so the joined text can be compared as a whole.
    EXPECT_EQ(Valor(QStringLiteral("select list(produto_id || ':' || quantidade) from (select produto_id, "
                                   "quantidade from pedido_item where pedido_id=1 order by produto_id)"))
                  .toString(),
              QStringLiteral("P1:2,P3:5"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from produtos where quantidade is not null")).toInt(), 0);
    EXPECT_EQ(home->Estado().Tarefas().count(QStringLiteral("EnviaPedidos")), 1);
    QTest::qWait(0);
    // Delivers pending deleteLater requests now, so a form scheduled for deletion is gone before
    // the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!pedido || !pedido->isVisible());
}

TEST_F(FinalizacaoTela, FecharEReabrirMostraAsMesmasLinhasClienteETabela) {
    Executa(QStringLiteral("update produtos set quantidade=4, data_hora_alteracao='2026-03-10 08:00:00' "
                           "where produto_id='P2'"));
    Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    ASSERT_TRUE(pedido->parentWidget()->close());
    // Flushes the closed form's deletion before the second opening. Lembra is not called again, so
    // client and table must come back by themselves.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Valor(QStringLiteral("select quantidade from produtos where produto_id='P2'")).toInt(), 4);
    pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    ASSERT_EQ(pedido->ModeloPedido()->Linhas().size(), 1u);
    EXPECT_EQ(pedido->ModeloPedido()->Linhas()[0]->PRODUTO_ID, QStringLiteral("P2"));
    ASSERT_TRUE(pedido->Cliente());
    EXPECT_EQ(pedido->Cliente()->CLIENTE_ID, QStringLiteral("C1"));
    ASSERT_TRUE(pedido->Tabela());
    EXPECT_EQ(pedido->Tabela()->TABELA_ID, QStringLiteral("T1"));
}

TEST_F(FinalizacaoTela, CancelarPerguntaComNaoPadraoEEsvaziaOPedido) {
    Executa(QStringLiteral("update produtos set quantidade=4 where produto_id='P2'"));
    Executa(QStringLiteral("insert into pedido (pedido_id, status) values (9, 'A')"));
    Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    mensageiro.mensagens.clear();
    mensageiro.respostas = {orvik::Botao::Sim};
    QTest::mouseClick(Botao(*pedido, "Cancelar"), Qt::LeftButton);
    // The question and the success notice make two messages, though only one answer was queued.
    ASSERT_EQ(mensageiro.mensagens.size(), 2);
    EXPECT_EQ(mensageiro.mensagens[0].texto, QStringLiteral("Deseja cancelar a edição do pedido?"));
    // The default is Nao although the test answers Sim: accepting the default would keep the
    // order.
    EXPECT_EQ(mensageiro.mensagens[0].padrao, orvik::Botao::Nao);
    EXPECT_EQ(mensageiro.mensagens[1].texto, QStringLiteral("Edição cancelada com sucesso!"));
    EXPECT_EQ(Valor(QStringLiteral("select status from pedido where pedido_id=9")).toString(),
              QStringLiteral("B"));
    // Cancelling reaches both places: order 9 went from A to B, and the 4 units of P2 are cleared.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from produtos where quantidade is not null")).toInt(), 0);
}

} // namespace
