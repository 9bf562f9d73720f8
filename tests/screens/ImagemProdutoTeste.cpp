/*
 * Checks the logic behind the product image window without opening it: how a product id becomes
 * the last part of the image address, which keys and texts the quantity field takes, and what
 * confirming or clearing writes into ValoresEntregaPedido. The last test reads the base address
 * from an ini file in a test installation. Each test builds its own values, so their order does
 * not matter.
 */
#include "screens/EnderecoImagens.h"
#include "screens/ImagemProduto.h"

#include "app/ValoresEntregaPedido.h"
#include "support/InstalacaoTeste.h"

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

TEST(ImagemProduto, IdNormalizadoNoEndereco) {
    const QString base = QStringLiteral("http://imagens.exemplo/files/images/"
                                        "0123456789abcdef0123456789abcdef01234567/produto/");
    // Leading zeros go, so 000123 becomes 123, while 0 and -7 stay as they are. Text that is not a
    // whole number, empty text and twenty nines, which overflow 64 bits, all become 9999999999.
    const std::pair<const char*, const char*> casos[] = {
        {"000123", "123"},
        {"123", "123"},
        {"0", "0"},
        {"-7", "-7"},
        {"12A", "9999999999"},
        {"ABC", "9999999999"},
        {"", "9999999999"},
        {"99999999999999999999", "9999999999"},
    };
    for (const auto& [id, normalizado] : casos) {
        EXPECT_EQ(NormalizaIdProduto(QLatin1String(id)), QLatin1String(normalizado)) << id;
        EXPECT_EQ(EnderecoImagemProduto(base, QLatin1String(id)), base + QLatin1String(normalizado)) << id;
    }
}

TEST(ImagemProduto, CampoQuantidade) {
    // Backspace and Enter must pass along with the digits, or the field could not be corrected or
    // confirmed by keyboard.
    for (const char tecla : {'0', '5', '9', '\b', '\r'})
        EXPECT_TRUE(TeclaQuantidadeImagem(QLatin1Char(tecla))) << int(tecla);
    for (const char tecla : {'a', '-', ',', '.', ' ', '+'})
        EXPECT_FALSE(TeclaQuantidadeImagem(QLatin1Char(tecla))) << tecla;
    EXPECT_EQ(TextoQuantidadeImagem(QStringLiteral("0")), QString());
    EXPECT_EQ(TextoQuantidadeImagem(QStringLiteral("10")), QStringLiteral("10"));
    EXPECT_EQ(TextoQuantidadeImagem(QString()), QString());
}

TEST(ImagemProduto, ConfirmarEntregaAQuantidadeEXLimpaOProduto) {
    ValoresEntregaPedido entrega;
    ConfirmaQuantidadeImagem(entrega, QStringLiteral("15"));
    EXPECT_EQ(entrega.QuantidadeImagem, 15);
    ConfirmaQuantidadeImagem(entrega, QString()); // an empty field hands over nothing
    EXPECT_EQ(entrega.QuantidadeImagem, 0);

    entrega.NomeProdutoImagem = QStringLiteral("DIPIRONA");
    entrega.ProdutoIdImagem = QStringLiteral("000123");
    entrega.QuantidadeAtualImagem = QStringLiteral("4");
    LimpaProdutoImagem(entrega);
    EXPECT_TRUE(entrega.NomeProdutoImagem.isEmpty());
    EXPECT_TRUE(entrega.ProdutoIdImagem.isEmpty());
    EXPECT_TRUE(entrega.QuantidadeAtualImagem.isEmpty());
}

TEST(EnderecoImagens, LidoDaInstalacaoOuVazio) {
    InstalacaoTeste instalacao;
    const QString arquivo = instalacao.Caminho(QStringLiteral("Instalacao.ini"));
    EXPECT_TRUE(EnderecoImagens(arquivo).isEmpty());
    // Both sections have a key named Endereco, so the result shows that the one under [Imagens] is
    // read, not the [Central] one.
    instalacao.EscreveArquivo(QStringLiteral("Instalacao.ini"),
                              "[Central]\nEndereco=http://127.0.0.1:1\n[Imagens]\n"
                              "Endereco=http://127.0.0.1:40001/files/images/abc/produto/\n");
    EXPECT_EQ(EnderecoImagens(arquivo), QStringLiteral("http://127.0.0.1:40001/files/images/abc/produto/"));
}

} // namespace
} // namespace orvik::testes
