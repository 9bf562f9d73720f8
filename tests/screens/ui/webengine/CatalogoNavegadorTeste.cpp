/*
 * Runs the catalogue window with a web engine view and the demo page of the test server, from the
 * click on a card to the quantity in the database. Loading and scripts are asynchronous, so the
 * steps keep their order: wait for the address, wait for the finished document, click the card,
 * then select in the window. Espera and RodaScript turn those answers into plain waits that keep
 * the event loop running.
 */
#include "app/ParametrosTrabalho.h"
#include "screens/ui/PainelDetalhesCatalogo.h"
#include "screens/ui/TelasConsultaTeste.h"
#include "screens/ui/UMainForm.h"
#include "support/ServidorTeste.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace orvik::testes {
namespace {

// The catalogue page of orvik-devserver in a real browser view: a card clicked on the page is the product
// the window selects and puts into the open order.
class CatalogoNavegadorTeste : public TelasConsultaTeste {
protected:
    void SetUp() override {
        TelasConsultaTeste::SetUp();
        trabalhoAntes = Trabalho();
        Trabalho().link_catalogo = servidor.Base() + QStringLiteral("/catalogo");
        Trabalho().perc_emb_padrao = QStringLiteral("100");
        relogio.Define(QDateTime(QDate(2026, 12, 22), QTime(10, 0)));
        // Waits for real while events run: the page source comes from the browser, which needs
        // time and the event loop to answer.
        relogio.aoEsperar = [](int milissegundos) { QTest::qWait(milissegundos); };
        Executa(QStringLiteral("insert into estados (uf, estado) values ('SP', 'SAO PAULO')"));
        Executa(QStringLiteral("insert into clientes (cliente_id, cnpj, razao_social, uf, tipo_preco) values "
                               "('C1', '11', 'FARMACIA UM', 'SP', 1)"));
        Executa(QStringLiteral(
            "insert into tabela_preco (tabela_id, nome_tabela, condicao_pgto) values ('T1', 'A', 'V')"));
        Executa(
            QStringLiteral("insert into categoria (categoria_id, nome_categoria) values ('CAT1', 'GERAL')"));
        // The first card of the demo page.
        Executa(
            QStringLiteral("insert into produtos (produto_id, nome_produto, categoria_id, embalagem_padrao) "
                           "values ('0010001', 'PRODUTO DO PRIMEIRO CARTAO', 'CAT1', 12)"));
        Executa(QStringLiteral("insert into estoque (produto_id, quantidade) values ('0010001', 500)"));
        Executa(QStringLiteral(
            "insert into tabela_preco_item (tabela_id, produto_id, tipo_preco, preco, desconto1, "
            "desconto2, desconto3, prazo) values ('T1', '0010001', 1, 7.25, 0, 0, 0, 28)"));
        instalacao.EscreveArquivo(QStringLiteral("Config.ini"), "[Padrao]\nCNPJ=11\nTabela=T1\n");
    }
    void TearDown() override {
        Trabalho() = trabalhoAntes;
        TelasConsultaTeste::TearDown();
    }

    // Looks before waiting, so a condition already met costs no pause, and once more at the end,
    // so a success is tested at least twice: feito must bear repeated calls. limiteMs counts the
    // 50 ms pauses, not the time spent inside feito.
    static bool Espera(const std::function<bool()>& feito, int limiteMs = 30000) {
        for (int passado = 0; !feito() && passado < limiteMs; passado += 50)
            QTest::qWait(50);
        return feito();
    }
    // Returns when the script has run and drops its result; when no answer comes within the
    // default limit it records a failure.
    static void RodaScript(QWebEngineView& vista, const QString& script) {
        // Shared with the callback, which may come after a failed wait.
        auto rodou = std::make_shared<bool>(false);
        vista.page()->runJavaScript(script, [rodou](const QVariant&) { *rodou = true; });
        EXPECT_TRUE(Espera([&] { return *rodou; }));
    }

    ServidorTeste servidor;
    ParametrosTrabalho trabalhoAntes;
};

TEST_F(CatalogoNavegadorTeste, CartaoClicadoESelecionadoEAdicionadoAoPedido) {
    TMainForm* tela = Abre<TMainForm>("Catalogo");
    ASSERT_TRUE(tela);
    auto* vista = tela->findChild<QWebEngineView*>();
    ASSERT_TRUE(vista);
    ASSERT_TRUE(Espera([&] {
        return vista->url() == QUrl(Trabalho().link_catalogo) && !vista->title().isEmpty();
    })) << vista->url().toString().toStdString();
    // Shared with the callbacks, as one of them may come after the wait has given up.
    auto estado = std::make_shared<QString>();
    ASSERT_TRUE(Espera([&] {
        // Asked again in each round; an answer that comes late is still seen by the next one.
        vista->page()->runJavaScript(QStringLiteral("document.readyState"),
                                     [estado](const QVariant& lido) { *estado = lido.toString(); });
        QTest::qWait(100);
        return *estado == QLatin1String("complete");
    })) << estado->toStdString();

    // The card's id has no leading zeros, while the product is stored as 0010001. The click is
    // made inside the page, so the page itself notes which product is selected before the window
    // asks.
    RodaScript(*vista, QStringLiteral("document.getElementById('produto-10001').click()"));
    QTest::mouseClick(tela->BotaoSelecionar(), Qt::LeftButton);
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(tela->Detalhes()->isVisible());
    EXPECT_EQ(tela->Detalhes()->Texto()->text(),
              QStringLiteral("PRODUTO DO PRIMEIRO CARTAO\nPreço da Tabela: R$ 7,25"));

    QTest::keyClicks(tela->Quantidade(), QStringLiteral("3"));
    QTest::keyClick(tela->Quantidade(), Qt::Key_Return);
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select quantidade from produtos where produto_id = '0010001'")).toInt(),
              3);
    // The focus goes back to the page, and the details of the product with it.
    EXPECT_TRUE(vista->isAncestorOf(QApplication::focusWidget()) || vista->hasFocus());
    // The focus change reaches the window through the event loop, so the hiding is waited for, up
    // to five seconds, and not checked at once.
    EXPECT_TRUE(Espera([&] { return !tela->Detalhes()->isVisible(); }, 5000));
}

} // namespace
} // namespace orvik::testes
