/*
 * Exercises the first-configuration screen through its CNPJ and user fields. A confirmed entry is
 * checked and handed to the home's connection state, where these tests read it, and the home's
 * menu stays disabled while the screen is open.
 */
#include "app/ui/HomeTeste.h"

#include "app/ui/UConfInicio.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace orvik;
using namespace orvik::testes;

namespace {

class ConfInicio : public HomeTeste {
protected:
    void SetUp() override {
        HomeTeste::SetUp();
        home->show();
        tela = home->AbreConfInicio();
        ASSERT_TRUE(tela);
    }
    QPointer<TFConfInicio> tela;
};

TEST_F(ConfInicio, CnpjDigitadoNaMascaraViraSeusQuatorzeDigitos) {
    EXPECT_EQ(tela->Rotulo()->text(), QStringLiteral("Informe seu CNPJ!"));
    EXPECT_EQ(tela->TipoConexao()->currentText(), QStringLiteral("Externa"));
    EXPECT_FALSE(home->PainelMenu()->isEnabled());
    tela->Cnpj()->setFocus();
    // Typing into a masked field starts at the cursor.
    tela->Cnpj()->setCursorPosition(0);
    QTest::keyClicks(tela->Cnpj(), QStringLiteral("12345678000190"));
    // The mask supplies the dots, slash and dash, and the value handed over further down is the
    // same fourteen digits without them.
    EXPECT_EQ(tela->Cnpj()->text(), QStringLiteral("12.345.678/0001-90"));
    QTest::keyClick(tela->Cnpj(), Qt::Key_Return);
    EXPECT_EQ(home->Estado().Conexao().CnpjPendente, QStringLiteral("12345678000190"));
    EXPECT_EQ(tela->Status()->text(), QStringLiteral("..."));
    // Confirming also stores the connection type shown in the combo.
    EXPECT_EQ(Valor(QStringLiteral("select tipo_conexao from parametros")).toString(),
              QStringLiteral("Externa"));
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
}

// With the last digit missing nothing is handed over, and the text is left selected so that typing
// again replaces it.
TEST_F(ConfInicio, TrezeDigitosPedemUmCnpjValido) {
    tela->Cnpj()->setCursorPosition(0);
    QTest::keyClicks(tela->Cnpj(), QStringLiteral("1234567800019"));
    QTest::keyClick(tela->Cnpj(), Qt::Key_Return);
    EXPECT_EQ(mensageiro.Textos(), QStringList{QStringLiteral("Informe um CNPJ válido!")});
    EXPECT_TRUE(home->Estado().Conexao().CnpjPendente.isEmpty());
    EXPECT_TRUE(tela->Cnpj()->hasSelectedText());
}

TEST_F(ConfInicio, ModoUsuarioPeloCliqueDuplo) {
    // A session user is set beforehand so that clearing it with id 0 can be seen.
    home->Estado().AlteraConexao([](DadosConexao& c) { c.UsuarioSessao = QStringLiteral("9"); });
    QTest::mouseDClick(tela->Rotulo(), Qt::LeftButton);
    EXPECT_EQ(tela->Rotulo()->text(), QStringLiteral("Informe o usuário!"));
    EXPECT_TRUE(tela->Usuario()->isVisibleTo(tela));
    EXPECT_FALSE(tela->Cnpj()->isVisibleTo(tela));
    QTest::keyClicks(tela->Usuario(), QStringLiteral("0a"));
    EXPECT_EQ(tela->Usuario()->text(), QStringLiteral("0")); // digits only
    QTest::keyClick(tela->Usuario(), Qt::Key_Return);
    EXPECT_TRUE(home->Estado().Conexao().UsuarioSessao.isEmpty()); // id 0 hands nothing over
    // Leading zeros are dropped on confirmation: "0042" becomes "42" in both the field and the
    // state.
    tela->Usuario()->setText(QStringLiteral("0042"));
    QTest::keyClick(tela->Usuario(), Qt::Key_Return);
    EXPECT_EQ(tela->Usuario()->text(), QStringLiteral("42"));
    EXPECT_EQ(home->Estado().Conexao().UsuarioSessao, QStringLiteral("42"));
    // The double click switches back to the CNPJ, under a label that differs from the opening one.
    QTest::mouseDClick(tela->Rotulo(), Qt::LeftButton);
    EXPECT_EQ(tela->Rotulo()->text(), QStringLiteral("Informe o CNPJ!"));
}

TEST_F(ConfInicio, SairPelaTelaPerguntaEDevolveOMenu) {
    // Answering no makes close() fail and keeps the screen, and no is also the question's default.
    mensageiro.respostas = {Botao::Nao};
    EXPECT_FALSE(tela->close());
    EXPECT_EQ(mensageiro.Textos(), QStringList{QStringLiteral("Deseja sair do aplicativo?")});
    EXPECT_EQ(mensageiro.mensagens[0].padrao, Botao::Nao);
    bool encerrou = false;
    // Replaces the action that ends the program, so a yes sets the flag and the test process goes
    // on. It must be in place before the second close.
    tela->EncerraPrograma = [&] { encerrou = true; };
    mensageiro.respostas = {Botao::Sim};
    EXPECT_TRUE(tela->close());
    EXPECT_TRUE(encerrou);
    EXPECT_TRUE(home->PainelMenu()->isEnabled());
}

} // namespace
