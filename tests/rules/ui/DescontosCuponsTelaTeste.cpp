#include "app/ui/ComunicacaoHome.h"
#include "app/ui/HomeTeste.h"
#include "order/ui/PedidoTeste.h"
#include "rules/ui/ModeloArvore.h"
#include "rules/ui/PiscaBonus.h"
#include "rules/ui/RegistroDescontosCupons.h"
#include "rules/ui/UCupons.h"
#include "rules/ui/UDescBonus.h"
#include "sync/PassosAtualizacaoTrabalhador.h"
#include "sync/SeguimentosTabela.h"
#include "sync/ui/PassosTela.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

using namespace orvik;
using namespace orvik::testes;

namespace {

// Today is 10/03/2026: two tiers in force (one listing its items), one ended yesterday; a coupon for all
// products, one for a product and a manufacturer.
class DescontosCuponsTela : public HomeTeste {
protected:
    void SetUp() override {
        HomeTeste::SetUp();
        RegistraDescontosCupons();
        Executa(QStringLiteral(
            "insert into fabricante (fabricante_id, nome_fabricante) values ('F1', 'LAB UM')"));
        Executa(QStringLiteral("insert into produtos (produto_id, nome_produto) values ('P1', 'DIPIRONA')"));
        Executa(
            QStringLiteral("insert into clientes (cliente_id, razao_social) values ('C1', 'FARMA ZETA')"));
        Executa(
            QStringLiteral("insert into desc_adicional (desc_id, desconto, todos_requisitos, data_inicial, "
                           "data_final, pedido_minimo) values (1, 7.5, 'S', '2026-03-01', '2026-03-31', "
                           "1500)"));
        Executa(
            QStringLiteral("insert into desc_adicional (desc_id, desconto, todos_requisitos, data_inicial, "
                           "data_final, pedido_minimo) values (2, 3, 'N', '2026-03-01', '2026-03-31', 800)"));
        Executa(
            QStringLiteral("insert into desc_adicional (desc_id, desconto, todos_requisitos, data_inicial, "
                           "data_final, pedido_minimo) values (3, 9, 'S', '2026-03-01', '2026-03-09', 10)"));
        Executa(QStringLiteral("insert into desc_adicional_item (desc_id, tipo, codigo_id, desconto) values "
                               "(2, 'PRO', 'P1', 0)"));
        Executa(QStringLiteral("insert into cupons (cupons_id, valor, data_inicial, data_final) values "
                               "(1, 25.50, '2026-01-01', '2026-01-31')"));
        Executa(QStringLiteral("insert into cupons (cupons_id, valor, data_inicial, data_final) values "
                               "(2, 50, '2026-03-01', '2026-03-31')"));
        Executa(QStringLiteral(
            "insert into cupons_itens (cupons_id, tipo, codigo_id) values (2, 'PRODUTO', 'P1')"));
        Executa(QStringLiteral(
            "insert into cupons_itens (cupons_id, tipo, codigo_id) values (2, 'FABRICANTE', 'F1')"));
        Executa(QStringLiteral("insert into cupons_usuario (cupons_id, cliente_id) values (2, 'C1')"));
        home->show();
    }
    template <typename Tela> Tela* Abre(const char* nome) {
        home->AbreTela(QLatin1String(nome));
        return qobject_cast<Tela*>(home->Tela(QLatin1String(nome)));
    }
};

TEST_F(DescontosCuponsTela, DescontosBonusListaAsFaixasEExpandeAPrimeira) {
    auto* tela = Abre<TFDescBonus>("DescontoAdicional");
    ASSERT_TRUE(tela);
    ModeloArvore* modelo = tela->Requisitos();
    QAbstractItemModelTester verificador(modelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(tela->Paginas()->currentIndex(), 0);
    EXPECT_EQ(tela->Paginas()->tabText(0), QStringLiteral("Requisitos"));
    ASSERT_EQ(modelo->rowCount(), 2);
    const auto texto = [&](int linha, int coluna) { return modelo->index(linha, coluna).data().toString(); };
    EXPECT_EQ(texto(0, TFDescBonus::Descricao), QStringLiteral("Desconto nos detalhes (+)"));
    EXPECT_EQ(texto(0, TFDescBonus::TodosProdutos), QStringLiteral("Não"));
    EXPECT_EQ(texto(0, TFDescBonus::PedidoMinimo), QStringLiteral("R$ 800,00"));
    EXPECT_EQ(texto(1, TFDescBonus::Descricao), QStringLiteral("Desconto de até 7,5%"));
    EXPECT_EQ(texto(1, TFDescBonus::Inicio), QStringLiteral("01/03/2026"));
    EXPECT_EQ(texto(1, TFDescBonus::PedidoMinimo), QStringLiteral("R$ 1.500,00"));
    EXPECT_EQ(modelo->rowCount(modelo->index(1, 0)), 0);
    EXPECT_TRUE(tela->GradeRequisitos()->isColumnHidden(TFDescBonus::DescId));
    // The tier that lists its items: a caption row, then the product with the tier's percentage.
    const QModelIndex detalhada = modelo->index(0, 0);
    ASSERT_EQ(modelo->rowCount(detalhada), 2);
    EXPECT_EQ(modelo->index(1, 2, detalhada).data().toString(), QStringLiteral("DIPIRONA"));
    EXPECT_EQ(modelo->index(1, 3, detalhada).data().toString(), QStringLiteral("3,00"));
    EXPECT_TRUE(tela->GradeRequisitos()->isExpanded(detalhada));
    EXPECT_EQ(tela->GradeRequisitos()->currentIndex().row(), 0);

    // Asked again (as the refresh does), the open window comes to the front: no second one.
    home->AbreTela(QStringLiteral("DescontoAdicional"));
    EXPECT_EQ(home->Tela(QStringLiteral("DescontoAdicional")), tela);
    EXPECT_EQ(home->AreaFilhas()->subWindowList().size(), 1);
}

TEST_F(DescontosCuponsTela, CuponsComRodapeEUmAbertoPorVez) {
    auto* tela = Abre<TFCupons>("Cupons");
    ASSERT_TRUE(tela);
    ModeloArvore* modelo = tela->Cupons();
    QAbstractItemModelTester verificador(modelo, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(modelo->rowCount(), 2);
    EXPECT_EQ(tela->Rodape()->text(), QStringLiteral("R$ 75,50"));
    EXPECT_EQ(modelo->index(0, TFCupons::Valor).data().toString(), QStringLiteral("R$ 50,00"));
    EXPECT_EQ(modelo->index(0, TFCupons::TodosProdutos).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // The expired coupon for all products: listed, checked, only its (absent) customers under it.
    EXPECT_EQ(modelo->index(1, TFCupons::Final).data().toString(), QStringLiteral("31/01/2026"));
    EXPECT_EQ(modelo->index(1, TFCupons::TodosProdutos).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(modelo->rowCount(modelo->index(1, 0)), 0);

    const QModelIndex cupom = modelo->index(0, 0);
    EXPECT_TRUE(tela->GradeCupons()->isExpanded(cupom));
    ASSERT_EQ(modelo->rowCount(cupom), 2);
    const QModelIndex itens = modelo->index(0, 0, cupom);
    EXPECT_EQ(itens.data().toString(), QStringLiteral("Itens Envolvidos"));
    ASSERT_EQ(modelo->rowCount(itens), 3);
    EXPECT_EQ(modelo->index(1, 0, itens).data().toString(), QStringLiteral("Produto"));
    EXPECT_EQ(modelo->index(2, 2, itens).data().toString(), QStringLiteral("LAB UM"));
    const QModelIndex clientes = modelo->index(1, 0, cupom);
    EXPECT_EQ(clientes.data().toString(), QStringLiteral("Clientes"));
    EXPECT_EQ(modelo->index(1, 1, clientes).data().toString(), QStringLiteral("FARMA ZETA"));
    EXPECT_TRUE(tela->GradeCupons()->isExpanded(itens));

    Executa(QStringLiteral("insert into cupons_usuario (cupons_id, cliente_id) values (1, 'C1')"));
    tela->close();
    tela = Abre<TFCupons>("Cupons");
    ASSERT_TRUE(tela);
    tela->GradeCupons()->expand(tela->Cupons()->index(1, 0));
    EXPECT_FALSE(tela->GradeCupons()->isExpanded(tela->Cupons()->index(0, 0)));
    EXPECT_EQ(tela->GradeCupons()->currentIndex().row(), 1);
    EXPECT_FALSE(tela->GradeDesconsiderados()->isVisibleTo(tela));
}

// The refresh's follow-up of a table that brought something new in force, its steps carried out by the
// home window as the worker's are: the window of that table opens on the home window.
TEST_F(DescontosCuponsTela, AtualizacaoComNovidadeVigenteAbreSuaJanelaNaHome) {
    const struct {
        const char* tabela;
        const char* novidade;
        const char* tela;
    } casos[] = {
        {"DESC_ADICIONAL", "update desc_adicional set novo='S' where desc_id=2", "DescontoAdicional"},
        {"CUPONS", "update cupons set novo='S' where cupons_id=2", "Cupons"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tabela);
        for (QMdiSubWindow* janela : home->AreaFilhas()->subWindowList())
            delete janela;
        Executa(QLatin1String(caso.novidade));
        QString reinicio;
        PassosTela passosTela(AcoesDaHome(*home, &reinicio));
        PassosAtualizacaoTrabalhador passos(passosTela);
        SeguimentosTabela(home->DM().conexao(), passos, mensageiro).Conclui(QLatin1String(caso.tabela), true);
        EXPECT_TRUE(mensageiro.mensagens.isEmpty());
        QWidget* tela = home->Tela(QLatin1String(caso.tela));
        ASSERT_TRUE(tela);
        EXPECT_TRUE(tela->isVisible());
        EXPECT_EQ(home->AreaFilhas()->subWindowList().size(), 1);
    }
}

} // namespace
