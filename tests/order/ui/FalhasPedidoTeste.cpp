/*
 * Breaks something the order form relies on, the Config.ini path or a database table, and checks
 * what the user is told. Two tests break it before the form opens, so the failure happens during
 * opening; the other two open a healthy form first and break it afterwards. The messages gathered
 * by mensageiro are the evidence, and mostly the start of the text is compared.
 */
#include "order/ui/PedidoTeste.h"

#include "order/ui/ComboLookup.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace orvik;
using namespace orvik::testes;

namespace {

// A failure inside one of the order form's handlers ends in the error dialog and the form goes on.
class FalhasPedido : public PedidoTeste {
protected:
    // Config.ini that cannot be written: a folder stands where the file should be.
    void ConfigSemGravacao() const {
        const QString arquivo = instalacao.Caminho(QStringLiteral("Config.ini"));
        // A file left at this path would make mkpath fail, so it goes first. The result of the
        // removal is not checked, since there may be no file; the assertion on mkpath decides.
        QFile::remove(arquivo);
        ASSERT_TRUE(QDir().mkpath(arquivo));
    }
    // Keeps the errors whose only button is Fechar, in the order they were shown, so index 0 is
    // the first one. Questions and other notices are left out.
    QStringList Erros() const {
        QStringList erros;
        for (const MensagemRegistrada& mensagem : mensageiro.mensagens)
            if (mensagem.tipo == TipoMensagem::Erro && mensagem.botoes == Botoes(Botao::Fechar))
                erros << mensagem.texto;
        return erros;
    }
    // The assertions here leave only this helper when they fail, not the calling test. The
    // emptiness check must stay ahead of Erros()[0], which needs at least one entry.
    void AbreComErro(const QString& inicioDoErro) {
        TFEmissaoPedido* pedido = AbrePedido();
        ASSERT_TRUE(pedido);
        ASSERT_FALSE(Erros().isEmpty()) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(Erros()[0].startsWith(inicioDoErro)) << Erros()[0].toStdString();
        EXPECT_TRUE(pedido->isVisible());
    }
};

TEST_F(FalhasPedido, ConfigIniSemGravacaoAoAbrirMostraOErroEAFormaFicaAberta) {
    Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    ConfigSemGravacao();
    AbreComErro(QStringLiteral("Não foi possível gravar o arquivo Config.ini: "));
}

TEST_F(FalhasPedido, LeituraQueFalhaAoAbrirMostraOErroEAFormaFicaAberta) {
    Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    Executa(QStringLiteral("drop table tabela_preco_cliente"));
    AbreComErro(QStringLiteral("Não foi possível ler "));
}

TEST_F(FalhasPedido, FalhaNumaAcaoDoPedidoMostraOErroEOPedidoSegue) {
    Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido && pedido->Tabela());
    // Proves the opening was free of messages, so the errors below come from the folder put in
    // place of Config.ini next.
    ASSERT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();
    ConfigSemGravacao();
    // The order matters: "fechar" closes the window that holds pedido, and the other actions still
    // use that pointer. A new action belongs before it.
    const struct {
        const char* acao;
        std::function<void()> faz;
    } acoes[] = {
        {"saída da tabela", [&] { emit pedido->LookupTabela()->Saida(); }},
        {"Fonte Grid", [&] { QTest::keyClick(pedido->FonteGrid(), Qt::Key_Down); }},
        {"fechar", [&] { pedido->parentWidget()->close(); }},
    };
    for (const auto& acao : acoes) {
        SCOPED_TRACE(acao.acao);
        // Each action is counted alone. Without the clear, the second action would find two errors
        // and fail the check for exactly one.
        mensageiro.mensagens.clear();
        acao.faz();
        ASSERT_EQ(Erros().size(), 1) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(Erros()[0].startsWith(QStringLiteral("Não foi possível gravar o arquivo Config.ini: ")));
    }
    // Closing loses only the choices: the form is gone and the home window takes the next order.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !home->Tela(QStringLiteral("EmissaoPedido")); }));
}

TEST_F(FalhasPedido, PesquisaQueFalhaMostraSoOErro) {
    Lembra(QStringLiteral("11.111.111/0001-11"), QStringLiteral("T1"));
    TFEmissaoPedido* pedido = AbrePedido();
    ASSERT_TRUE(pedido && pedido->Tabela());
    Executa(QStringLiteral("drop table estoque_novo"));
    QTest::keyClicks(pedido->Pesquisa(), QStringLiteral("dipirona"));
    QTest::keyClick(pedido->Pesquisa(), Qt::Key_Return);
    // Counts messages of every type, including any from the opening, so an extra notice after the
    // failed search would fail here too.
    ASSERT_EQ(mensageiro.mensagens.size(), 1) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Erro);
    EXPECT_TRUE(mensageiro.mensagens[0].texto.startsWith(QStringLiteral("Erro ao carregar os produtos: ")));
}

} // namespace
