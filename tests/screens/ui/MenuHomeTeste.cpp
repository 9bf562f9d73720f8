/*
 * Clicks the Titulos and Portifolio menu buttons twice each, checking that the first click opens a
 * screen of the right class and the second brings the same one back. It relies on
 * TelasConsultaTeste to register the screens and show the home window.
 */
#include "screens/ui/TelasConsultaTeste.h"
#include "screens/ui/UPortifolio.h"
#include "screens/ui/UTitulos.h"

#include <QMdiArea>
#include <QToolButton>

namespace orvik::testes {
namespace {

using MenuHomeTeste = TelasConsultaTeste;

TEST_F(MenuHomeTeste, TitulosEPortfolioAbremOuTrazemSuaTelaParaFrente) {
    struct Caso {
        const char* item;
        const char* tela;
        const char* classe;
    };
    const Caso casos[] = {{"dxLayoutItemTitulos", "Titulos", "orvik::TFTitulos"},
                          {"dxLayoutItemPortifolio", "Portifolio", "orvik::TFPortifolio"}};
    for (const Caso& caso : casos) {
        auto* botao = qobject_cast<QToolButton*>(home->ItemMenu(QLatin1String(caso.item)));
        ASSERT_TRUE(botao) << caso.item;
        botao->click();
        QWidget* tela = home->Tela(QLatin1String(caso.tela));
        ASSERT_TRUE(tela) << caso.tela;
        EXPECT_STREQ(tela->metaObject()->className(), caso.classe);
        // Counted after the first click, so a duplicate window from the second would change it.
        const auto janelas = home->AreaFilhas()->subWindowList().size();
        botao->click();
        EXPECT_EQ(home->Tela(QLatin1String(caso.tela)), tela);
        EXPECT_EQ(home->AreaFilhas()->subWindowList().size(), janelas);
        EXPECT_EQ(home->AreaFilhas()->activeSubWindow(), tela->parentWidget());
    }
}

} // namespace
} // namespace orvik::testes
