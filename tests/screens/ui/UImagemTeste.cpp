/*
 * Tests the product image window as the user meets it: opened modally by AbreImagemProduto, driven
 * by keys and clicks, and leaving its result in the shared EntregaPedido values. ImagemTeste
 * installs NavegadorRegistrado in place of a browser and writes the image address into the ini
 * file, so no page is loaded. ImagemSemNavegadorTeste installs none and checks that the window
 * then stays closed and a message appears.
 */
#include "screens/ui/UImagem.h"

#include "app/ValoresEntregaPedido.h"
#include "screens/ui/JanelaModalTeste.h"
#include "screens/ui/ModuloNavegador.h"
#include "screens/ui/NavegadorProduto.h"
#include "screens/ui/NavegadorRegistrado.h"
#include "screens/ui/TelasConsultaTeste.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace orvik::testes {
namespace {

constexpr char Base[] =
    "http://127.0.0.1:40001/files/images/0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c/produto/";

class ImagemTeste : public TelasConsultaTeste {
protected:
    void SetUp() override {
        TelasConsultaTeste::SetUp();
        instalacao.EscreveArquivo(QStringLiteral("Instalacao.ini"),
                                  QByteArray("[Imagens]\nEndereco=") + Base + "\n");
        // Cleared before and after, since EntregaPedido outlives each test and an old quantity
        // could pass for a new one.
        EntregaPedido().QuantidadeImagem = 0;
    }
    void TearDown() override {
        EntregaPedido().QuantidadeImagem = 0;
        TelasConsultaTeste::TearDown();
    }

    NavegadorRegistrado::Instalado navegador;

    // Opens the window as the "Img" drop-down does and runs passos while it is shown modally.
    bool AbreERoda(const std::function<void(TFImagem&)>& passos) {
        // The call blocks until the window closes, so passos runs from inside its event loop; a
        // false result means no window came up and the checks in passos did not run.
        return RodaNaJanelaModal<TFImagem>(
            [this] {
                AbreImagemProduto(*home, QStringLiteral("DIPIRONA 500MG"), QStringLiteral("000123"),
                                  QStringLiteral("4"));
            },
            passos);
    }
};

TEST_F(ImagemTeste, MostraOProdutoNoTopoCentradoENavegaParaAImagemDoIdNormalizado) {
    ASSERT_TRUE(AbreERoda([&](TFImagem& janela) {
        EXPECT_TRUE(janela.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(janela.isModal());
        EXPECT_EQ(janela.Nome()->text(), QStringLiteral("DIPIRONA 500MG"));
        EXPECT_EQ(janela.Quantidade()->text(), QStringLiteral("4"));
        // The id was handed over as 000123; the leading zeros are gone from the address.
        EXPECT_EQ(janela.Navegador().Endereco(), QUrl(QLatin1String(Base) + QLatin1String("123")));
        EXPECT_EQ(janela.y(), home->screen()->availableGeometry().top());
        // One pixel of slack covers the rounding when the two widths differ in parity.
        EXPECT_LE(std::abs(janela.geometry().center().x() - home->geometry().center().x()), 1);
    }));
}

TEST_F(ImagemTeste, SoDigitosZeroLimpaEEnterEntregaAQuantidade) {
    ASSERT_TRUE(AbreERoda([&](TFImagem& janela) {
        QLineEdit& campo = *janela.Quantidade();
        campo.clear();
        // A lone 0 is wiped as it is typed, so the next keys start from an empty field.
        QTest::keyClicks(&campo, QStringLiteral("0"));
        EXPECT_EQ(campo.text(), QString());
        // The a, the minus and the comma are dropped, leaving 12; Backspace makes it 1, the 5
        // makes it 15, and Return confirms.
        QTest::keyClicks(&campo, QStringLiteral("1a-2,"));
        EXPECT_EQ(campo.text(), QStringLiteral("12"));
        QTest::keyClick(&campo, Qt::Key_Backspace);
        QTest::keyClicks(&campo, QStringLiteral("5"));
        QTest::keyClick(&campo, Qt::Key_Return);
    }));
    EXPECT_EQ(EntregaPedido().QuantidadeImagem, 15);
    EXPECT_TRUE(EntregaPedido().NomeProdutoImagem.isEmpty());
    EXPECT_TRUE(EntregaPedido().ProdutoIdImagem.isEmpty());
    EXPECT_TRUE(EntregaPedido().QuantidadeAtualImagem.isEmpty());
}

TEST_F(ImagemTeste, ConfirmarVazioNaoEntregaQuantidadeEXFechaSemEntregar) {
    EntregaPedido().QuantidadeImagem = 9; // left over from an earlier window
    bool fechou = false;
    ASSERT_TRUE(AbreERoda([&](TFImagem& janela) {
        janela.Quantidade()->clear();
        janela.BotaoConfirmar()->click();
        // Read inside passos, because afterwards the helper would close the window itself.
        fechou = !janela.isVisible();
    }));
    EXPECT_TRUE(fechou);
    // Confirming writes 0 over the 9 instead of leaving it.
    EXPECT_EQ(EntregaPedido().QuantidadeImagem, 0);

    ASSERT_TRUE(AbreERoda([&](TFImagem& janela) {
        QTest::keyClicks(janela.Quantidade(), QStringLiteral("7"));
        janela.BotaoFechar()->click();
    }));
    // The typed 7 is dropped and the quantity stays at the 0 from the first window.
    EXPECT_EQ(EntregaPedido().QuantidadeImagem, 0);
    EXPECT_TRUE(EntregaPedido().NomeProdutoImagem.isEmpty());
    EXPECT_TRUE(EntregaPedido().ProdutoIdImagem.isEmpty());
}

} // namespace
} // namespace orvik::testes

namespace orvik::testes {
namespace {

// The test program does not load the browser module: as on a computer without it.
class ImagemSemNavegadorTeste : public TelasConsultaTeste {};

TEST_F(ImagemSemNavegadorTeste, DizQueONavegadorNaoEstaDisponivelENaoAbre) {
    ASSERT_FALSE(NavegadorDisponivel());
    AbreImagemProduto(*home, QStringLiteral("DIPIRONA 500MG"), QStringLiteral("000123"), QStringLiteral("4"));
    EXPECT_EQ(mensageiro.Textos(),
              QStringList{QStringLiteral("O navegador embutido não está disponível neste computador.")});
    EXPECT_TRUE(home->findChildren<TFImagem*>().isEmpty());
    EXPECT_TRUE(EntregaPedido().NomeProdutoImagem.isEmpty());
}

// What the program's start does when the module file is missing, no module, or a module of another
// interface (left behind by a self-update of the program alone): the entry then says the browser is missing.
TEST_F(ImagemSemNavegadorTeste, ModuloAusenteQueNaoCarregaOuDeOutraInterfaceDeixaAEntradaDizerQueFalta) {
    const QString modulo = instalacao.Caminho(QStringLiteral("OrvikNavegador.so"));
    EXPECT_EQ(CarregaModuloNavegador(modulo), nullptr);
    // The file starts with the ELF mark but holds nothing loadable. The literal is split because E
    // is a hex digit and would otherwise join the \x7f escape.
    instalacao.EscreveArquivo(QStringLiteral("OrvikNavegador.so"), QByteArray("\x7f"
                                                                              "ELF lixo"));
    EXPECT_EQ(CarregaModuloNavegador(modulo), nullptr);
    EXPECT_EQ(CarregaModuloNavegador(QStringLiteral(ORVIK_MODULO_NAVEGADOR_ANTIGO)), nullptr);
    // None of the three attempts may leave a browser registered.
    EXPECT_FALSE(NavegadorDisponivel());
    AbreImagemProduto(*home, QStringLiteral("DIPIRONA 500MG"), QStringLiteral("000123"), QStringLiteral("4"));
    EXPECT_EQ(mensageiro.Textos(),
              QStringList{QStringLiteral("O navegador embutido não está disponível neste computador.")});
    EXPECT_TRUE(home->findChildren<TFImagem*>().isEmpty());
}

} // namespace
} // namespace orvik::testes
