/*
 * Tests the screen of products back in stock inside a real home window: what it lists, what its
 * copy commands put on the clipboard, and how its load button passes on to the order screen. SetUp
 * inserts one product inside the listing period and one outside it, then each test opens the
 * screen with Abre. The handover runs through the shared EntregaPedido values, whose flag TearDown
 * resets.
 */
#include "screens/ui/UFaltas.h"

#include "app/ValoresEntregaPedido.h"
#include "screens/ui/TelasConsultaTeste.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace orvik::testes {
namespace {

class FaltasTeste : public TelasConsultaTeste {
protected:
    void SetUp() override {
        TelasConsultaTeste::SetUp();
        Executa(QStringLiteral(
            "insert into fabricante (fabricante_id, nome_fabricante) values ('F1', 'LAB UM')"));
        Produto("P1", "DIPIRONA", "-1");
        // 4000 minutes are 2 days, 18 hours and 40 minutes, which puts this arrival at 14:20 on 7
        // March.
        Produto("P2", "AMOXICILINA", "-4000"); // three days ago: no longer listed
    }
    void TearDown() override {
        // EntregaPedido is shared, so a flag left set here would carry over into later tests.
        EntregaPedido().AbrirFaltas = false;
        TelasConsultaTeste::TearDown();
    }
    // A product whose stock rose the given seconds before the clock's 10/03/2026 09:00.
    void Produto(const char* id, const char* nome, const char* minutos) const {
        Executa(QStringLiteral("insert into produtos (produto_id, nome_produto, codigo_barra, fabricante_id) "
                               "values ('%1', '%2', '789%1', 'F1')")
                    .arg(QLatin1String(id), QLatin1String(nome)));
        // dateadd counts in minutes, so -1 gives 08:59 and 0 gives 09:00 exactly.
        Executa(
            QStringLiteral("insert into estoque_novo (produto_id, quantidade, data_hora_atualizacao) values "
                           "('%1', 5, dateadd(%2 minute to timestamp '2026-03-10 09:00:00'))")
                .arg(QLatin1String(id), QLatin1String(minutos)));
    }
};

TEST_F(FaltasTeste, ListaOsQueChegaramEReabrirRecarrega) {
    auto* tela = Abre<TFFaltas>("Faltas");
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Produtos que estavam em falta"));
    ASSERT_EQ(tela->Modelo()->rowCount(), 1);
    EXPECT_EQ(tela->Modelo()->index(0, 0).data().toString(), QStringLiteral("789P1"));
    EXPECT_EQ(tela->Modelo()->index(0, 1).data().toString(), QStringLiteral("DIPIRONA"));
    EXPECT_EQ(tela->Modelo()->index(0, 2).data().toString(), QStringLiteral("LAB UM"));

    // A later refresh finds another product back in stock and asks for the screen again.
    Produto("P3", "CAPTOPRIL", "0");
    home->AbreTela(QStringLiteral("Faltas"));
    // The same widget is kept and its rows are read again, so the pointer stays valid.
    EXPECT_EQ(home->Tela(QStringLiteral("Faltas")), tela);
    ASSERT_EQ(tela->Modelo()->rowCount(), 2);
    EXPECT_EQ(tela->Modelo()->index(0, 1).data().toString(), QStringLiteral("CAPTOPRIL"));
}

TEST_F(FaltasTeste, CopiaOsCodigosDaLinhaFocadaOuAvisaSemLinha) {
    auto* tela = Abre<TFFaltas>("Faltas");
    ASSERT_TRUE(tela);
    // A known text shows whether the call without a row leaves the clipboard alone.
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    tela->Grade()->setCurrentIndex({});
    tela->CopiaCodigoBarras();
    ASSERT_EQ(mensageiro.Textos(), QStringList({"Nenhum produto foi selecionado!"}));
    EXPECT_EQ(mensageiro.mensagens.at(0).tipo, TipoMensagem::Informacao);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("antes"));

    // Column 1 holds the name, yet the barcode is copied: the row counts, not the focused cell.
    tela->Grade()->setCurrentIndex(tela->Modelo()->index(0, 1));
    tela->CopiaCodigoBarras();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("789P1"));
    tela->CopiaCodigoProduto();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("P1"));
    EXPECT_EQ(mensageiro.mensagens.size(), 1);
}

TEST_F(FaltasTeste, CarregarItensAbreOPedidoComOFiltroDeFaltasEFecha) {
    Executa(QStringLiteral("update parametros set data_hora_atualizacao='2026-03-10 07:00:00'"));
    Executa(QStringLiteral("insert into clientes (cliente_id, razao_social) values ('C1', 'ALFA FARMA')"));
    bool faltasAoAbrir = false;
    // Replaces the order screen with a bare widget and records AbrirFaltas while it is being
    // created, which proves the flag is set before the screen opens, not after.
    TelasHome()[QStringLiteral("EmissaoPedido")] = {[&](TFHome&) -> QWidget* {
                                                        faltasAoAbrir = EntregaPedido().AbrirFaltas;
                                                        return new QWidget;
                                                    },
                                                    {}};
    QPointer<TFFaltas> tela = Abre<TFFaltas>("Faltas");
    ASSERT_TRUE(tela);
    tela->BotaoCarregar()->click();
    EXPECT_TRUE(faltasAoAbrir);
    EXPECT_TRUE(home->Tela(QStringLiteral("EmissaoPedido")));
    // Deferred deletes wait for an event loop, which the test does not run, so they are sent by
    // hand before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tela);
    EXPECT_FALSE(home->Tela(QStringLiteral("Faltas")));
}

} // namespace
} // namespace orvik::testes
