/*
 * Drives a checkable combo list through its own methods, its two buttons, Ctrl+N and real mouse
 * events, and reads the result back as checked entries and displayed text. The first test follows
 * the state through each way of changing it while a spy counts the notifications. The second
 * separates the press and release that open the popup from later clicks inside it.
 */
#include "order/ui/ComboListaMarcavel.h"

#include <QAbstractItemView>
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
    // LAB TRES was checked first, yet text and list both follow the order given to DefineItens.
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

// The release of the click that opens the list lands on the entry under the pointer: it checks nothing.
TEST(ComboListaMarcavel, SoUmCliqueDentroDaListaAbertaMarca) {
    ComboListaMarcavel lista(QStringLiteral("Selecionar Categorias"));
    lista.DefineItens({QStringLiteral("ANALGESICOS"), QStringLiteral("VITAMINAS")});
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
    QTest::mousePress(lista.Lista(), Qt::LeftButton);
    QAbstractItemView* vista = lista.Lista()->view();
    ASSERT_TRUE(QTest::qWaitFor([vista] { return vista->isVisible(); }));
    // The row's rectangle is taken once the popup is visible, so the release lands on a laid-out
    // entry.
    const QPoint segunda = vista->visualRect(vista->model()->index(1, 0)).center();
    QTest::mouseRelease(vista->viewport(), Qt::LeftButton, {}, segunda);
    EXPECT_TRUE(lista.Marcados().isEmpty());
    EXPECT_TRUE(vista->isVisible());

    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, segunda);
    EXPECT_EQ(lista.Marcados(), QStringList{QStringLiteral("VITAMINAS")});
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, segunda);
    EXPECT_TRUE(lista.Marcados().isEmpty());
    EXPECT_TRUE(vista->isVisible());
}
