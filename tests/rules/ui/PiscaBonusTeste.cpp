#include "rules/ui/PiscaBonus.h"

#include "order/ui/PedidoTeste.h"
#include "rules/ui/ModeloArvore.h"
#include "rules/ui/RegistroDescontosCupons.h"
#include "rules/ui/UDescBonus.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace orvik;
using namespace orvik::testes;

namespace {

// An order for ALFA on 10/03/2026 with a bonus tier in force: the form shows its bonus button.
class PiscaBonusTela : public PedidoTeste {
protected:
    void SetUp() override {
        PedidoTeste::SetUp();
        RegistraDescontosCupons();
        Executa(QStringLiteral(
            "insert into desc_adicional (desc_id, desconto, todos_requisitos, data_inicial, "
            "data_final, pedido_minimo) values (1, 7.5, 'S', '2026-03-01', '2026-03-31', 100)"));
        Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
        pedido = AbrePedido();
        ASSERT_TRUE(pedido);
        pisca = pedido->findChild<PiscaBonus*>();
        ASSERT_TRUE(pisca);
        botao = pedido->BotaoBonus();
    }
    // One beat of the blink, as its timer gives it.
    void Bate() const { ASSERT_TRUE(QMetaObject::invokeMethod(pisca->Tempo(), "timeout")); }
    qint64 Figura() const { return botao->icon().cacheKey(); }

    TFEmissaoPedido* pedido = nullptr;
    PiscaBonus* pisca = nullptr;
    QPushButton* botao = nullptr;
};

TEST_F(PiscaBonusTela, PiscaEntreAsDuasFigurasERecomecaAoReaparecer) {
    ASSERT_TRUE(botao->isVisible());
    EXPECT_EQ(pisca->Tempo()->interval(), 500);
    EXPECT_TRUE(pisca->Tempo()->isActive());
    EXPECT_EQ(pisca->Estado(), QStringLiteral("0"));
    EXPECT_EQ(Figura(), pisca->Figura(0).cacheKey());

    // Each beat shows the other picture and flips the state; the timer keeps running.
    const struct {
        const char* estado;
        int figura;
    } batidas[] = {{"1", 1}, {"0", 0}, {"1", 1}};
    for (const auto& batida : batidas) {
        Bate();
        EXPECT_EQ(pisca->Estado(), QLatin1String(batida.estado));
        EXPECT_EQ(Figura(), pisca->Figura(batida.figura).cacheKey());
        EXPECT_TRUE(pisca->Tempo()->isActive());
    }

    // Hidden, the button stands still; shown again by the refresh, it starts over from "0".
    botao->hide();
    Bate();
    EXPECT_EQ(pisca->Estado(), QStringLiteral("1"));
    botao->show();
    EXPECT_EQ(pisca->Estado(), QStringLiteral("0"));
    Bate();
    EXPECT_EQ(pisca->Estado(), QStringLiteral("1"));
}

TEST_F(PiscaBonusTela, BotaoAbreOuTrazAFrenteODescontoBonus) {
    QTest::mouseClick(botao, Qt::LeftButton);
    auto* tela = qobject_cast<TFDescBonus*>(home->Tela(QStringLiteral("DescontoAdicional")));
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->Requisitos()->rowCount(), 1);
    home->AreaFilhas()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(pedido->parentWidget()));
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(home->Tela(QStringLiteral("DescontoAdicional")), tela);
    EXPECT_EQ(home->AreaFilhas()->activeSubWindow()->widget(), tela);
}

} // namespace
