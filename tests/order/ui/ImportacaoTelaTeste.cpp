#include "order/ui/PedidoTeste.h"

#include "order/ui/ModeloLinhasProduto.h"

#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace orvik;
using namespace orvik::testes;

namespace {

struct CasoTela {
    const char* nome;
    const char* cnpjLembrado;
    int linhasNaGrade;
};

class ImportacaoTela : public PedidoTeste, public ::testing::WithParamInterface<CasoTela> {};

// "Imp. Arq" with the answer "&Texto": the form's file dialog offers the text filter and the chosen file's
// quantities go into the open order, with or without a customer chosen; with one, the order grid shows them
// at once.
TEST_P(ImportacaoTela, TextoEscolhidoNoDialogoVaiParaOPedido) {
    Lembra(QString::fromUtf8(GetParam().cnpjLembrado), QStringLiteral("T1"));
    instalacao.EscreveArquivo(QStringLiteral("pedido.txt"),
                              "Codigo;Qtde\n7891000000011;3\n7891000000035=2\n");
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido);
    auto* dialogo = pedido->findChild<QFileDialog*>(QStringLiteral("OpenDialog1"));
    ASSERT_TRUE(dialogo);
    QStringList filtros;
    QTimer::singleShot(0, dialogo, [&] {
        filtros = dialogo->nameFilters();
        dialogo->selectFile(instalacao.Caminho(QStringLiteral("pedido.txt")));
        QMetaObject::invokeMethod(dialogo, "accept");
    });
    mensageiro.respostas = {Botao::Todos};
    QPushButton* botao = nullptr;
    for (QPushButton* candidato : pedido->findChildren<QPushButton*>())
        if (candidato->text() == QStringLiteral("Imp. Arq"))
            botao = candidato;
    ASSERT_TRUE(botao);
    QTest::mouseClick(botao, Qt::LeftButton);
    EXPECT_EQ(filtros, QStringList{QStringLiteral("Texto (*txt)")});
    EXPECT_EQ(Valor(QStringLiteral("select quantidade from produtos where produto_id='P1'")).toInt(), 3);
    EXPECT_EQ(Valor(QStringLiteral("select quantidade from produtos where produto_id='P3'")).toInt(), 2);
    EXPECT_EQ(pedido->Cliente() != nullptr, GetParam().linhasNaGrade > 0);
    EXPECT_EQ(pedido->ModeloPedido()->rowCount(), GetParam().linhasNaGrade);
    EXPECT_EQ(mensageiro.mensagens.size(), 1) << mensageiro.Textos().join(u'|').toStdString();
}

// Two customers and a remembered CNPJ that is neither: the form starts with no customer chosen.
INSTANTIATE_TEST_SUITE_P(Casos, ImportacaoTela,
                         ::testing::Values(CasoTela{"ClienteEscolhido", "11.111.111/0001-11", 2},
                                           CasoTela{"SemCliente", "99.999.999/0001-99", 0}),
                         [](const auto& info) { return info.param.nome; });

} // namespace
