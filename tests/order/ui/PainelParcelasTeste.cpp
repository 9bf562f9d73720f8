#include "order/ui/PedidoTeste.h"

#include "order/ui/PainelParcelas.h"

#include <QLineEdit>
#include <QTest>

using namespace orvik;
using namespace orvik::testes;

namespace {

// The order form over the small catalogue, its window active so that leaving a field runs its handler.
// "Pm Pedido" is written here as the totals would write it, and the totals stay out of the way: on the
// empty order they would put back their own 7.
class Parcelas : public PedidoTeste {
protected:
    PainelParcelas* AbreParcelas(const char* pmPedido) {
        Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
        home->show();
        home->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(home.get()));
        TFEmissaoPedido* pedido = AbrePedido();
        if (!pedido)
            return nullptr;
        pedido->Extensoes().AtualizaTotais = [] {};
        pedido->Parcelas()->PmPedido()->setText(QString::fromLatin1(pmPedido));
        return pedido->Parcelas();
    }
    static QStringList Campos(const PainelParcelas& parcelas) {
        QStringList campos;
        for (std::size_t i = 0; i < 12; ++i)
            campos << parcelas.Parcela(i)->text();
        return campos;
    }
    static QColor CorPmParcelas(const PainelParcelas& parcelas) {
        return parcelas.PmParcelas()->palette().color(QPalette::Base);
    }
};

TEST_F(Parcelas, DiasIguaisDigitadosFicamCrescentesEAMediaAcimaDoPedidoFicaLaranja) {
    Executa(QStringLiteral("update parametros set prazo_multiplo=1, prazo_limite=0"));
    PainelParcelas* parcelas = AbreParcelas("45");
    ASSERT_TRUE(parcelas);
    parcelas->Parcela(0)->setFocus(Qt::TabFocusReason);
    for (const char* dias : {"30", "30", "30"}) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(dias));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(QApplication::focusWidget(), parcelas->Parcela(3));
    EXPECT_EQ(Campos(*parcelas).mid(0, 4), (QStringList{"30", "31", "32", "0"}));
    EXPECT_EQ(parcelas->Qtd()->text(), QStringLiteral("3"));
    EXPECT_EQ(parcelas->PmParcelas()->text(), QStringLiteral("31"));
    EXPECT_FALSE(parcelas->PrazoExcedido());
    EXPECT_EQ(CorPmParcelas(*parcelas), QColor(131, 141, 153));

    // Letters are dropped; (30 + 31 + 32 + 100) / 4 = 48 is above 45.
    QTest::keyClicks(parcelas->Parcela(3), QStringLiteral("1x0a0"));
    QTest::keyClick(parcelas->Parcela(3), Qt::Key_Tab);
    EXPECT_EQ(Campos(*parcelas).mid(0, 5), (QStringList{"30", "31", "32", "100", "0"}));
    EXPECT_EQ(parcelas->PmParcelas()->text(), QStringLiteral("48"));
    EXPECT_TRUE(parcelas->PrazoExcedido());
    EXPECT_EQ(CorPmParcelas(*parcelas), QColor(220, 115, 10));
}

// Each keystroke in "Qtd." proposes a layout: 15 instalments, twelve fields.
TEST_F(Parcelas, QuinzeParcelasComMaximoVinteEQuatroMostramDoze) {
    Executa(QStringLiteral("update parametros set prazo_multiplo=1, prazo_limite=0, qtde_parcelas=24"));
    PainelParcelas* parcelas = AbreParcelas("45");
    ASSERT_TRUE(parcelas);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_TRUE(parcelas->Parcela(i)->isEnabled()) << i;
    parcelas->Qtd()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(parcelas->Qtd(), QStringLiteral("15"));
    EXPECT_EQ(parcelas->Qtd()->text(), QStringLiteral("12"));
    EXPECT_EQ(Campos(*parcelas),
              (QStringList{"5", "10", "15", "20", "25", "30", "35", "40", "45", "50", "55", "60"}));
    EXPECT_EQ(parcelas->PmParcelas()->text(), QStringLiteral("32"));
}

// In the second field a key first turns an empty field into "0"; Enter with a multiple above "Pm Pedido"
// leaves one instalment of "Pm Pedido" days.
TEST_F(Parcelas, SegundaParcelaVaziaEMultiploAcimaDoPmPedido) {
    Executa(QStringLiteral("update parametros set prazo_multiplo=30, prazo_limite=0"));
    PainelParcelas* parcelas = AbreParcelas("20");
    ASSERT_TRUE(parcelas);
    parcelas->Parcela(1)->setFocus(Qt::TabFocusReason);
    parcelas->Parcela(1)->clear();
    QTest::keyClick(parcelas->Parcela(1), Qt::Key_5);
    EXPECT_EQ(parcelas->Parcela(1)->text(), QStringLiteral("05"));

    parcelas->Parcela(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(parcelas->Parcela(2), QStringLiteral("45"));
    QTest::keyClick(parcelas->Parcela(2), Qt::Key_Return);
    EXPECT_EQ(Campos(*parcelas).mid(0, 3), (QStringList{"20", "0", "0"}));
    EXPECT_EQ(parcelas->Qtd()->text(), QStringLiteral("1"));
    EXPECT_EQ(parcelas->PmParcelas()->text(), QStringLiteral("20"));
}

} // namespace
