#include "screens/ProdutoPagina.h"
#include "support/ClienteHttpTeste.h"
#include "support/ServidorTeste.h"

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

TEST(ServidorCatalogo, PaginaComOsProdutosDaDemoENenhumSelecionado) {
    const ServidorTeste servidor;
    const RespostaHttp resposta = Requisita("GET", servidor.Base() + QStringLiteral("/catalogo"));
    ASSERT_EQ(resposta.status, 200);
    const QString pagina = QString::fromUtf8(resposta.corpo);
    // The first demo product, by its code without the leading zeros.
    EXPECT_TRUE(pagina.contains(QStringLiteral("data-codigo=\"10001\""))) << pagina.left(2000).toStdString();
    EXPECT_GE(pagina.count(QStringLiteral("class=\"cartao\"")), 20);
    EXPECT_EQ(ProdutoSelecionadoPagina(pagina), std::nullopt);
    // What a click writes is what the program reads.
    QString clicada = pagina;
    clicada.replace(QStringLiteral("name=\"produto\" value=\"\""),
                    QStringLiteral("name=\"produto\" value=\"10001\""));
    EXPECT_EQ(ProdutoSelecionadoPagina(clicada), QStringLiteral("0010001"));
}

} // namespace
} // namespace orvik::testes
