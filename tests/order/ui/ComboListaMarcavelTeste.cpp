#include "order/ui/ComboListaMarcavel.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace orvik;

TEST(ComboListaMarcavel, MostraOsMarcadosTodosLimparECtrlN) {
    ComboListaMarcavel lista(QStringLiteral("Selecionar Fabricantes"));
    lista.DefineItens({QStringLiteral("LAB UM"), QStringLiteral("LAB DOIS"), QStringLiteral("LAB TRES")});
    lista.show();
    EXPECT_EQ(lista.TextoExibido(), QStringLiteral("Selecionar Fabricantes"));
    lista.Marca(QStringLiteral("LAB TRES"), true);
    lista.Marca(QStringLiteral("LAB UM"), true);
    EXPECT_EQ(lista.TextoExibido(), QStringLiteral("LAB UM - LAB TRES"));
    EXPECT_EQ(lista.Marcados(), (QStringList{QStringLiteral("LAB UM"), QStringLiteral("LAB TRES")}));

    QSignalSpy alterado(&lista, &ComboListaMarcavel::Alterado);
    lista.BotaoTodos()->click();
    EXPECT_EQ(lista.Marcados(), lista.Itens());
    lista.BotaoLimpar()->click();
    EXPECT_TRUE(lista.Marcados().isEmpty());
    lista.MarcaTodos();
    lista.activateWindow();
    lista.Lista()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));
    QTest::keyClick(lista.Lista(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(lista.Marcados().isEmpty());
    EXPECT_EQ(alterado.size(), 4);
    lista.DefineItens({QStringLiteral("OUTRO")}); // a new list starts unchecked
    EXPECT_TRUE(lista.Marcados().isEmpty());
}
