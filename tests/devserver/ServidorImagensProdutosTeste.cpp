/*
 * Puts one picture inside the served folder and another outside it, then checks that a product's
 * picture is found by its number and that other addresses get 404.
 */
#include "support/ClienteHttpTeste.h"
#include "support/ServidorTeste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

TEST(ServidorImagensProdutos, FotoDoProdutoPeloIdNaPastaDeImagens) {
    const QTemporaryDir pasta;
    QDir().mkpath(pasta.filePath(QStringLiteral("imagens")));
    QFile foto(pasta.filePath(QStringLiteral("imagens/123.png")));
    ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
    const QByteArray bytes("\x89PNG\r\n\x1a\n foto", 14);
    foto.write(bytes);
    // Closing writes the buffered bytes to disk, so the server can read the complete picture.
    foto.close();
    // With this file in place, an address that climbed to ../segredo would find a picture, so its
    // 404 shows a refusal and not just a missing file.
    QFile fora(pasta.filePath(QStringLiteral("segredo.png")));
    ASSERT_TRUE(fora.open(QIODevice::WriteOnly));
    fora.write("fora");
    fora.close();
    const ServidorTeste servidor({"--pasta-imagens-produtos", pasta.filePath(QStringLiteral("imagens"))});
    const QString base =
        servidor.Base() + QStringLiteral("/files/images/4f9c2a7e1b8d3c6a5e0f9b2d7c4a1e8b3f6d0c5a/produto/");

    const RespostaHttp achada = Requisita("GET", base + QStringLiteral("123"));
    EXPECT_EQ(achada.status, 200);
    EXPECT_EQ(achada.corpo, bytes);
    struct Caso {
        QString endereco;
        int status;
    };
    // The last address asks for 123, which exists, so only the folder part of the address can be
    // the reason for the 404.
    const Caso casos[] = {
        {base + QStringLiteral("124"), 404},          // no picture of that product
        {base + QStringLiteral("..%2Fsegredo"), 404}, // only digits name a picture
        {servidor.Base() + QStringLiteral("/files/images/abc/produto/123"), 404}, // not the folder's form
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(Requisita("GET", caso.endereco).status, caso.status) << caso.endereco.toStdString();
}

} // namespace
} // namespace orvik::testes
