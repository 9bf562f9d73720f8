/*
 * Checks the order list window: its columns and colours, the item panel opened under an order, the
 * menu that depends on the order, and the reload. The fixture stores four orders dated from the
 * test clock and three items of order 2, and the tests find a row by order number with LinhaDo,
 * because its place depends on the sorting. An order is expanded before Itens is asked for its
 * panel, and made current before PreparaMenuPedido decides the menu.
 */
#include "screens/ui/UPedidos.h"

#include "app/ui/HomeTeste.h"
#include "app/ui/RegistroTelas.h"
#include "screens/ui/ModeloItensPedido.h"
#include "screens/ui/ModeloPedidos.h"
#include "screens/ui/PainelItensPedido.h"
#include "screens/ui/RegistroPedidos.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QTableView>
#include <QTreeView>

namespace orvik::testes {
namespace {

class UPedidosTeste : public HomeTeste {
protected:
    void SetUp() override {
        HomeTeste::SetUp();
        RegistraPedidos();
        Executa(
            QStringLiteral("insert into fabricante (fabricante_id, nome_fabricante) values ('F1', 'LAB')"));
        for (const char* produto : {"P1", "P2", "P3"})
            Executa(
                QStringLiteral("insert into produtos (produto_id, nome_produto, codigo_barra, fabricante_id)"
                               " values ('%1', 'PRODUTO %1', '789%1', 'F1')")
                    .arg(QLatin1String(produto)));
        Pedido(1, "G", -3);
        Pedido(2, "G", -1);
        Pedido(3, "H", -5);
        Pedido(4, "B", 0);
        // With quantidade_retorno of 0, 4 and 10 out of 10, the three items cover nothing, part
        // and the full quantity, one for each colour case.
        Linha(2, "P1", "10", "0");
        Linha(2, "P2", "10", "4");
        Linha(2, "P3", "10", "10");
        home->show();
    }
    // The list of screens filled by RegistraPedidos outlives the fixture and is emptied here, so
    // the next test starts without it.
    void TearDown() override {
        TelasHome().clear();
        HomeTeste::TearDown();
    }
    // dias is counted from the test clock, negative for the past. The first arg puts id at both
    // places of %1, the second fills %2 and %3: Pedido(2, "G", -1) stores order 2 of FARMA 2,
    // status G, dated the day before.
    void Pedido(int id, const char* status, int dias) const {
        Executa(QStringLiteral(
                    "insert into pedido (pedido_id, status, data_pedido, razao_social, total_liquido,"
                    " prazo1, prazo2, prazo3, prazo4, prazo5, prazo6, prazo7, prazo8, prazo9, prazo10,"
                    " prazo11, prazo12) values (%1, '%2', '%3', 'FARMA %1', 1234.5, '28', '0', '0', '0',"
                    " '0', '0', '0', '0', '0', '0', '0', '0')")
                    .arg(id)
                    .arg(QLatin1String(status), relogio.Agora().date().addDays(dias).toString(Qt::ISODate)));
    }
    void Linha(int pedido, const char* produto, const char* quantidade, const char* retorno) const {
        Executa(
            QStringLiteral("insert into pedido_item (pedido_id, produto_id, quantidade, quantidade_retorno)"
                           " values (%1, '%2', %3, %4)")
                .arg(pedido)
                .arg(QLatin1String(produto), QLatin1String(quantidade), QLatin1String(retorno)));
    }
    // A failed lookup is recorded here without leaving the method, since a fatal assertion needs a
    // void function; the tests therefore assert the returned pointer before using it.
    TFPedidos* Abre() {
        home->AbreTela(QStringLiteral("Pedidos"));
        auto* tela = qobject_cast<TFPedidos*>(home->Tela(QStringLiteral("Pedidos")));
        EXPECT_TRUE(tela);
        return tela;
    }
    QModelIndex LinhaDo(TFPedidos& tela, int pedidoId) const {
        for (int linha = 0; linha < tela.Modelo()->rowCount(); ++linha)
            if (tela.Modelo()->PedidoDe(tela.Modelo()->index(linha, 0))->PEDIDO_ID == pedidoId)
                return tela.Modelo()->index(linha, 0);
        ADD_FAILURE() << pedidoId;
        return {};
    }
};

TEST_F(UPedidosTeste, ModelosPassamNoVerificadorDoQt) {
    TFPedidos* tela = Abre();
    ASSERT_TRUE(tela);
    // Attached before Reabre so that the reload itself is watched; in Fatal mode an inconsistent
    // signal or index ends the program. The item model is emptied at the end for the same reason.
    QAbstractItemModelTester verificador(tela->Modelo(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal);
    tela->Reabre();
    tela->Arvore()->expand(LinhaDo(*tela, 2));
    PainelItensPedido* itens = tela->Itens(2);
    ASSERT_TRUE(itens);
    QAbstractItemModelTester verificadorItens(itens->Modelo(),
                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
    itens->Modelo()->Carrega({});
}

TEST_F(UPedidosTeste, ListaComStatusCoresItensEMenuPorStatus) {
    TFPedidos* tela = Abre();
    ASSERT_TRUE(tela);
    ModeloPedidos& modelo = *tela->Modelo();
    ASSERT_EQ(modelo.rowCount(), 4);
    EXPECT_EQ(modelo.index(0, ModeloPedidos::Pedido).data().toString(), QStringLiteral("4")); // highest first
    const QModelIndex faturado = LinhaDo(*tela, 2);
    EXPECT_EQ(faturado.siblingAtColumn(ModeloPedidos::Situacao).data().toString(),
              QStringLiteral("Faturado"));
    EXPECT_EQ(faturado.siblingAtColumn(ModeloPedidos::TotalLiquido).data().toString(),
              QStringLiteral("1.234,50"));
    EXPECT_EQ(
        LinhaDo(*tela, 3).siblingAtColumn(ModeloPedidos::Situacao).data(Qt::BackgroundRole).value<QColor>(),
        QColor(57, 164, 251));
    EXPECT_TRUE(tela->Arvore()->isColumnHidden(ModeloPedidos::StatusId));

    tela->Arvore()->expand(faturado);
    EXPECT_EQ(tela->Arvore()->currentIndex(), faturado);
    PainelItensPedido* itens = tela->Itens(2);
    ASSERT_TRUE(itens);
    EXPECT_LE(itens->height(), 300);
    const ModeloItensPedido& linhas = *itens->Modelo();
    ASSERT_EQ(linhas.rowCount(), 3);
    // A cell without a background gives an empty QVariant, which turns into an invalid QColor;
    // that is how the fully returned item is recognised.
    const auto cor = [&](int linha) {
        return linhas.index(linha, ModeloItensPedido::QuantidadeRetorno)
            .data(Qt::BackgroundRole)
            .value<QColor>();
    };
    EXPECT_EQ(cor(0), QColor(255, 117, 117));
    EXPECT_EQ(cor(1), QColor(255, 228, 149));
    EXPECT_FALSE(cor(2).isValid());

    struct Caso {
        int pedido;
        bool buscar;
        bool editar;
    };
    // Orders 1 and 2 share status G, but the one from yesterday, which also has items, offers the
    // search for returns and the older one does not. Order 4, status B and dated today, can be
    // edited.
    for (const Caso caso : {Caso{1, false, false}, Caso{2, true, false}, Caso{4, false, true}}) {
        tela->Arvore()->setCurrentIndex(LinhaDo(*tela, caso.pedido));
        tela->PreparaMenuPedido();
        EXPECT_EQ(tela->AcaoBuscarRetornos()->isVisible(), caso.buscar) << caso.pedido;
        EXPECT_EQ(tela->AcaoEditar()->isVisible(), caso.editar) << caso.pedido;
    }

    tela->Arvore()->setCurrentIndex(LinhaDo(*tela, 2));
    tela->AcaoBuscarRetornos()->trigger();
    // A search already queued is not queued again, so the count stays at 1 after the second
    // trigger.
    tela->AcaoBuscarRetornos()->trigger();
    EXPECT_EQ(home->Estado().Tarefas().count(QStringLiteral("BuscaRetornos")), 1);

    tela->CopiaDoItem(itens, true);
    EXPECT_EQ(mensageiro.Textos().value(0), QStringLiteral("Nenhum produto foi selecionado!"));
}

TEST_F(UPedidosTeste, RecarregaQuandoOsPedidosMudamNoTrabalhador) {
    TFPedidos* tela = Abre();
    ASSERT_TRUE(tela);
    tela->Arvore()->expand(LinhaDo(*tela, 2));
    Pedido(9, "D", 0);
    emit home->PedidosAlterados();
    EXPECT_EQ(tela->Modelo()->rowCount(), 5);
    // The rows were built anew, so the index is looked up again, and the order that was expanded
    // now stands closed.
    EXPECT_FALSE(tela->Arvore()->isExpanded(LinhaDo(*tela, 2)));
}

} // namespace
} // namespace orvik::testes
