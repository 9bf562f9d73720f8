/*
 * Checks that the portfolio window keeps filling the area of the child windows, and that while it
 * exists a turn of the mouse wheel reaches the focused widget as an arrow key. Receptor counts
 * what arrives and GiraRoda sends the turns straight to it, so no real mouse is needed.
 */
#include "screens/ui/UPortifolio.h"

#include "app/ui/UHome.h"
#include "screens/ui/TelasConsultaTeste.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QWheelEvent>

namespace orvik::testes {
namespace {

// Counts the arrow keys and the wheel turns it receives.
class Receptor final : public QWidget {
public:
    Receptor() { setFocusPolicy(Qt::StrongFocus); }
    QList<int> teclas;
    int rodas = 0;

protected:
    void keyPressEvent(QKeyEvent* evento) override { teclas << evento->key(); }
    void wheelEvent(QWheelEvent* evento) override {
        ++rodas;
        evento->accept();
    }
};

// passo is in eighths of a degree, positive away from the user; one notch of a common wheel is
// 120.
void GiraRoda(QWidget& alvo, int passo) {
    QWheelEvent roda(QPointF(5, 5), QPointF(alvo.mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, passo),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&alvo, &roda);
}

using PortifolioTeste = TelasConsultaTeste;

TEST_F(PortifolioTeste, OcupaAAreaDasJanelasNaAberturaEEmCadaRedimensionamento) {
    auto* tela = Abre<TFPortifolio>("Portifolio");
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->Titulo()->text(), QStringLiteral("Portifólio"));
    EXPECT_TRUE(tela->Titulo()->font().bold());
    EXPECT_EQ(tela->Titulo()->font().pointSize(), 20);
    auto* janela = qobject_cast<QMdiSubWindow*>(tela->parentWidget());
    ASSERT_TRUE(janela);
    EXPECT_EQ(janela->geometry(), RetanguloCliente());

    // A new place or size given to the window must not stick: it is back at the full area at once,
    // with no event loop in between.
    janela->setGeometry(10, 10, 200, 150);
    EXPECT_EQ(janela->geometry(), RetanguloCliente());
    home->resize(home->width() - 120, home->height() - 80);
    QApplication::processEvents();
    EXPECT_EQ(janela->geometry(), RetanguloCliente());
}

TEST_F(PortifolioTeste, EnquantoExisteARodaDoMouseViraSetas) {
    Receptor receptor;
    receptor.show();
    receptor.activateWindow();
    receptor.setFocus();
    QApplication::setActiveWindow(&receptor);
    ASSERT_EQ(QApplication::focusWidget(), &receptor);

    QPointer<TFPortifolio> tela = Abre<TFPortifolio>("Portifolio");
    ASSERT_TRUE(tela);
    receptor.activateWindow();
    QApplication::setActiveWindow(&receptor);
    receptor.setFocus();
    GiraRoda(receptor, 120);
    GiraRoda(receptor, -120);
    GiraRoda(receptor, -240);
    // One key for each turn whatever its size: -240 gives one Key_Down, not two.
    EXPECT_EQ(receptor.teclas, QList<int>({Qt::Key_Up, Qt::Key_Down, Qt::Key_Down}));
    EXPECT_EQ(receptor.rodas, 0);

    tela->close();
    // close() merely schedules the deletion; this carries it out, so the QPointer becomes null and
    // the wheel can be tried without the screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(tela);
    GiraRoda(receptor, 120);
    EXPECT_EQ(receptor.rodas, 1);
    EXPECT_EQ(receptor.teclas.size(), 3);
}

} // namespace
} // namespace orvik::testes
