/*
 * Drives Finalizar through its checks, questions and save, and looks at both the dialogs shown and
 * what is left in the database. The fixture builds the finaliser over a form made of lambdas that
 * read its members, so a test changes pedido_, the shared parameters or the Prazos() callbacks
 * first and calls Finalizar afterwards. Answers to the questions are scripted in the messenger
 * before the call, and the texts it recorded are compared afterwards. Tests that expect a refusal
 * also check that order 5 was not written.
 */
#include "order/PedidoGravacaoTeste.h"

#include "app/ParametrosTrabalho.h"
#include "app/ValoresEntregaPedido.h"
#include "order/AtualizacaoTotais.h"
#include "order/FinalizacaoPedido.h"
#include "support/MensageiroRoteirizado.h"
#include "support/RelogioTeste.h"
#include "sync/EstadoComunicacao.h"

using namespace orvik;
using namespace orvik::testes;

namespace {

// Compared as a whole, so the \r breaks, the spaces and the punctuation are all part of the
// expectation.
const QString AvisoDados = QStringLiteral(
    "Antes de gravar este pedido, precisamos atualizar os dados!\rFique tranquilo seu pedido ficará salvo, "
    "assim que finalizar,\rlembre-se de conferir os preços, algum item pode ter sido alterado!");

// Holds everything the finaliser is given, because the form's lambdas capture this and read the
// members at the moment they are called.
class Finalizacao : public PedidoGravacaoTeste {
protected:
    // The base SetUp runs first because the update below needs its database. The update time is
    // put on the clock's own day, so the check for data updated today passes unless a test changes
    // it.
    void SetUp() override {
        PedidoGravacaoTeste::SetUp();
        Executa(QStringLiteral("update parametros set data_hora_atualizacao='2026-03-02 06:00:00'"));
        // Trabalho() gives access to shared state that outlives the test. The copy lets TearDown
        // undo what Minimo changes, which would otherwise reach the tests that follow.
        trabalhoAntes_ = Trabalho();
        pedido_ = Pedido(5);
        // A second copy of the table: the form hands out a pointer to this one, while the order it
        // returns carries pedido_.tabela. Changing one later does not change the other.
        tabela_ = pedido_.tabela;
        FormularioFinalizacao formulario;
        formulario.tabela = [this] { return &tabela_; };
        formulario.atualizarPedidos = [this] { ++refrescos; };
        // Returns a copy of pedido_ as it is at the call, which is why Totais still has an effect
        // after the finaliser has been built.
        formulario.pedido = [this] { return pedido_; };
        formulario.fecha = [this] { ++fechamentos; };
        TelaTotais tela;
        tela.cliente = [this] { return &pedido_.cliente; };
        // Must come before the finaliser, which is built from *totais_. The members are declared
        // in the same order, so the finaliser is also destroyed first.
        totais_ = std::make_unique<AtualizacaoTotais>(NomeConexao, mensageiro, tela);
        finalizacao_ = std::make_unique<FinalizacaoPedido>(NomeConexao, mensageiro, estado, *totais_,
                                                           formulario, PrazosGravacao());
    }
    // Puts back the shared state before the base closes down. The customer note is cleared here
    // because some tests fill it and a refused or failed save leaves it filled.
    void TearDown() override {
        Trabalho() = trabalhoAntes_;
        EntregaPedido().ObsClientePedido.clear();
        PedidoGravacaoTeste::TearDown();
    }

    // Sets the two sums the minimum checks depend on: the net total of the order and the part of
    // it that stock can cover. The items themselves stay as they are, so the sums need not agree
    // with them.
    void Totais(double pedido, double disponivel) {
        pedido_.somas[SomaTotalLiquido] = pedido;
        pedido_.somas[SomaTotalLiqEstoque] = disponivel;
    }
    // The "S" switches the minimum on and the value says how much. Minimo(0) therefore leaves the
    // check on with nothing to reach, which the case without products relies on.
    void Minimo(double valor) {
        Trabalho().valor_minimo_ped_param = QStringLiteral("S");
        Trabalho().valor_minimo_pedido = Fixo4::DeDouble(valor);
    }
    // Adds only a header row, without lines, for C1, the customer of the order being finished. The
    // date is the fixed clock's day, so the row is one of today's orders.
    void PedidoDeHoje(int id, const char* status, double total) {
        Executa(
            QStringLiteral("insert into pedido (pedido_id, cliente_id, data_pedido, status, total_liquido) "
                           "values (%1, 'C1', '2026-03-02', '%2', %3)")
                .arg(id)
                .arg(QLatin1String(status))
                .arg(total));
    }
    // Counts order 5 alone, so the other orders a test inserts do not disturb the result: 0 means
    // not saved, 1 saved.
    int Gravados() const {
        return Valor(QStringLiteral("select count(*) from pedido where pedido_id=5")).toInt();
    }

    // The dates written in the SQL of these tests depend on this day: 2026-03-02 is today and
    // 2026-03-01 is yesterday. Move the clock and those literals must move with it.
    RelogioTeste relogio{QDateTime(QDate(2026, 3, 2), QTime(9, 41, 7))};
    MensageiroRoteirizado mensageiro;
    EstadoComunicacao estado;
    PedidoParaGravar pedido_;
    TabelaPedido tabela_;
    std::unique_ptr<AtualizacaoTotais> totais_;
    std::unique_ptr<FinalizacaoPedido> finalizacao_;
    // Counts the calls to the form's atualizarPedidos, as fechamentos does for fecha, so a test
    // can tell a single call from a repeated one.
    int refrescos = 0;
    int fechamentos = 0;

private:
    ParametrosTrabalho trabalhoAntes_;
};

// One set of totals and earlier sales, with the dialog they must lead to. An empty aviso stands
// for a run that passes the checks and reaches the save question.
struct CasoVerificacao {
    const char* nome;
    double minimo;
    double totalPedido;
    double totalDisp;
    const char* statusHoje; // today's order of 250.00 for the customer, or ""
    double pendente;        // VENDAS_PENDENTES of the customer
    const char* aviso;      // the first dialog; "" when the checks pass and the save is asked for
};
// GoogleTest finds this by argument lookup and uses it in failure messages; without it the
// parameter would be printed as raw bytes.
void PrintTo(const CasoVerificacao& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class VerificacoesFinalizacao : public Finalizacao, public ::testing::WithParamInterface<CasoVerificacao> {};

TEST_P(VerificacoesFinalizacao, ParaNaPrimeiraQueFalhaSemGravar) {
    const CasoVerificacao& caso = GetParam();
    Minimo(caso.minimo);
    Totais(caso.totalPedido, caso.totalDisp);
    // Looks at the first character, so "" adds no order.
    if (*caso.statusHoje)
        PedidoDeHoje(40, caso.statusHoje, 250);
    PedidoDeHoje(41, "I", 900);
    PedidoDeHoje(42, "A", 900);
    Executa(QStringLiteral("insert into pedido (pedido_id, cliente_id, data_pedido, status, total_liquido) "
                           "values (43, 'C1', '2026-03-01', 'D', 900)"));
    Executa(QStringLiteral("insert into vendas_pendentes (cliente_id, valor) values ('C2', 900)"));
    if (caso.pendente > 0)
        Executa(QStringLiteral("insert into vendas_pendentes (cliente_id, valor) values ('C1', %1)")
                    .arg(caso.pendente));
    // A "no" to the save question lets the passing cases share the assertions of the failing ones:
    // Finalizar returns false, one dialog is shown and nothing is written.
    mensageiro.respostas = {Botao::Nao};

    EXPECT_FALSE(finalizacao_->Finalizar());
    ASSERT_FALSE(mensageiro.mensagens.isEmpty());
    const QString esperado =
        *caso.aviso ? QString::fromUtf8(caso.aviso) : QStringLiteral("Deseja gravar o pedido.:5?");
    EXPECT_EQ(mensageiro.mensagens.first().texto, esperado);
    // A single message proves that the run ended at the first failed check and did not go on to
    // report others.
    EXPECT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(Gravados(), 0);
    EXPECT_EQ(fechamentos, 0);
    // The open order lives in the products table; its three lines with quantity 3 must still be
    // there for the user to go on with.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from produtos where quantidade=3")).toInt(), 3);
}

// With a minimum of 500, 300 plus today's 250 makes 550 and passes; 300 plus 200 pending makes
// exactly 500, which is also enough. With only 150 in stock, even adding the 250 gives 400, so the
// stock warning appears although the order itself reaches 550. Status B adds nothing, leaving 300.
// The last case has a minimum of 0, so it is the zero total that stops it.
INSTANTIATE_TEST_SUITE_P(
    Finalizacao, VerificacoesFinalizacao,
    ::testing::Values(
        CasoVerificacao{"JaPedidoHojeCompletaOMinimo", 500, 300, 300, "D", 0, ""},
        CasoVerificacao{"PendenteCompletaOMinimo", 500, 300, 300, "", 200, ""},
        CasoVerificacao{
            "EstoqueNaoAlcancaOMinimo", 500, 300, 150, "D", 0,
            "O total pedido atingiu o valor mínimo, mas alguns produtos estão com estoque zerado ou "
            "baixo.\rValor mínimo do pedido R$ 500,00.\rValor do pedido com estoque  R$ 150,00."},
        CasoVerificacao{"SalvoSemEnviarNaoConta", 500, 300, 300, "B", 0,
                        "O total do pedido, não atingiu o valor mínimo.\rValor mínimo do pedido R$ 500,00.\r"
                        "Valor do pedido R$ 300,00."},
        CasoVerificacao{
            "MilharesNoFormatoBrasileiro", 1500, 1234.5, 1234.5, "", 0,
            "O total do pedido, não atingiu o valor mínimo.\rValor mínimo do pedido R$ 1.500,00.\r"
            "Valor do pedido R$ 1.234,50."},
        CasoVerificacao{"SemProdutos", 0, 0, 0, "", 0, "Nenhum produto foi inserido no pedido!"}),
    [](const ::testing::TestParamInfo<CasoVerificacao>& info) { return std::string(info.param.nome); });

// Each text the callback returns becomes a message of its own, in the same order, while the focus
// moves just once. The minimum of a million would give a different text if it were checked first.
TEST_F(Finalizacao, PrazoExcedidoMostraOsAvisosEFocaAPrimeiraParcela) {
    int focos = 0;
    finalizacao_->Prazos().avisosPrazoExcedido = [] {
        return QStringList{QStringLiteral("primeiro aviso"), QStringLiteral("segundo aviso")};
    };
    finalizacao_->Prazos().focaPrimeiraParcela = [&] { ++focos; };
    Minimo(1e6); // the term check comes before the minimum
    EXPECT_FALSE(finalizacao_->Finalizar());
    EXPECT_EQ(mensageiro.Textos(),
              (QStringList{QStringLiteral("primeiro aviso"), QStringLiteral("segundo aviso")}));
    EXPECT_EQ(focos, 1);
    EXPECT_EQ(Gravados(), 0);
}

// A text from this callback stops the run before the save question, whereas an empty one lets it
// go on. The total it receives must be the net total of the order, not the part covered by stock.
TEST_F(Finalizacao, ValorMinimoDaParcelaVemDepoisDosMinimosDoPedido) {
    double totalRecebido = 0;
    finalizacao_->Prazos().avisoValorMinimoParcela = [&](double total) {
        totalRecebido = total;
        return QStringLiteral("parcela pequena");
    };
    EXPECT_FALSE(finalizacao_->Finalizar());
    EXPECT_EQ(mensageiro.Textos(), QStringList{QStringLiteral("parcela pequena")});
    EXPECT_DOUBLE_EQ(totalRecebido, pedido_.somas[SomaTotalLiquido]);
    EXPECT_EQ(Gravados(), 0);
}

// 23:59 of the day before is less than ten hours before the clock's 09:41, so the calendar day is
// what counts, not the time elapsed. A null date is treated like an old one.
TEST_F(Finalizacao, DadosNaoAtualizadosHojePedemAtualizacaoUmaVezENaoGravam) {
    // The quotes belong to the date value, so that null can go into the same statement as a real
    // SQL null.
    for (const char* atualizacao : {"'2026-03-01 23:59:00'", "null"}) {
        Executa(
            QStringLiteral("update parametros set data_hora_atualizacao=%1").arg(QLatin1String(atualizacao)));
        // Cleared on each pass, so that the count of one holds for each run by itself.
        mensageiro.mensagens.clear();
        EXPECT_FALSE(finalizacao_->Finalizar());
        ASSERT_EQ(mensageiro.mensagens.size(), 1);
        EXPECT_EQ(mensageiro.mensagens[0].texto, AvisoDados);
        EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Aviso);
    }
    // Both runs ask for the update, yet the task is listed once: asking again while it is waiting
    // adds no second entry.
    EXPECT_EQ(estado.Tarefas(), QStringList{QStringLiteral("AtualizaGeral")});
    EXPECT_EQ(Gravados(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from produtos where quantidade=3")).toInt(), 3);
}

struct CasoPerguntas {
    Botao gravar;
    Botao enviar;
    const char* status; // "" when nothing is saved
};

class PerguntasFinalizacao : public Finalizacao, public ::testing::WithParamInterface<CasoPerguntas> {};

// Walks through the two questions and ties each effect to the save: the sending task, the closing
// of the form and the clearing of the customer note happen only when the order was written.
TEST_P(PerguntasFinalizacao, GravaComOStatusDaRespostaEEnviaSoDepoisDeGravado) {
    const CasoPerguntas& caso = GetParam();
    EntregaPedido().ObsClientePedido = QStringLiteral("entregar cedo");
    // Queues the task and empties the queue again, so an EnviaPedidos found at the end was added
    // by Finalizar, even though the same task had been queued before.
    estado.AdicionaTarefa(QStringLiteral("EnviaPedidos"));
    estado.LimpaFila();
    mensageiro.respostas = {caso.gravar, caso.enviar};
    const bool gravado = *caso.status != 0;
    EXPECT_EQ(finalizacao_->Finalizar(), gravado);
    ASSERT_GE(mensageiro.mensagens.size(), 1);
    const MensagemRegistrada& gravar = mensageiro.mensagens[0];
    EXPECT_EQ(gravar.texto, QStringLiteral("Deseja gravar o pedido.:5?"));
    EXPECT_EQ(gravar.tipo, TipoMensagem::Confirmacao);
    EXPECT_EQ(gravar.botoes, Botao::Sim | Botao::Nao);
    EXPECT_EQ(gravar.padrao, Botao::Sim);
    if (caso.gravar == Botao::Sim) {
        ASSERT_EQ(mensageiro.mensagens.size(), 2);
        // Sending is asked before the save because the answer decides the status written: yes
        // gives C, no gives B.
        EXPECT_EQ(mensageiro.mensagens[1].texto, QStringLiteral("Enviar o pedido.:5?"));
        EXPECT_EQ(mensageiro.mensagens[1].padrao, Botao::Sim);
    }
    EXPECT_EQ(Gravados(), gravado ? 1 : 0);
    if (gravado) {
        EXPECT_EQ(Valor(QStringLiteral("select status from pedido where pedido_id=5")).toString(),
                  QLatin1String(caso.status));
    }
    // A "yes" to sending is not enough by itself: in the third case it is scripted too, but the
    // order was refused and no task may appear.
    const bool enviar = gravado && caso.enviar == Botao::Sim;
    EXPECT_EQ(estado.Tarefas(), enviar ? QStringList{QStringLiteral("EnviaPedidos")} : QStringList());
    EXPECT_EQ(fechamentos, gravado ? 1 : 0);
    EXPECT_EQ(EntregaPedido().ObsClientePedido.isEmpty(), gravado);
}

INSTANTIATE_TEST_SUITE_P(Finalizacao, PerguntasFinalizacao,
                         ::testing::Values(CasoPerguntas{Botao::Sim, Botao::Sim, "C"},
                                           CasoPerguntas{Botao::Sim, Botao::Nao, "B"},
                                           CasoPerguntas{Botao::Nao, Botao::Sim, ""}));

// The note of 101 characters is too long for its column, so the save fails after both questions
// were answered yes. The error is therefore the third message, and the wish to send must not leave
// a task behind.
TEST_F(Finalizacao, FalhaAoGravarMostraOErroENadaMuda) {
    EntregaPedido().ObsClientePedido = QString(101, QLatin1Char('x'));
    mensageiro.respostas = {Botao::Sim, Botao::Sim};
    EXPECT_FALSE(finalizacao_->Finalizar());
    ASSERT_EQ(mensageiro.mensagens.size(), 3);
    EXPECT_EQ(mensageiro.mensagens[2].tipo, TipoMensagem::Erro);
    EXPECT_FALSE(mensageiro.mensagens[2].texto.isEmpty());
    EXPECT_EQ(Gravados(), 0);
    EXPECT_TRUE(estado.Tarefas().isEmpty());
    EXPECT_EQ(fechamentos, 0);
    EXPECT_EQ(EntregaPedido().ObsClientePedido.size(), 101);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from produtos where quantidade=3")).toInt(), 3);
}

// An empty "Qtd." is completed before the checks, and the instalments saved are those after it.
TEST_F(Finalizacao, QtdVaziaECompletadaAntesDasVerificacoesEGravada) {
    QString qtd;
    std::array<QString, 12> parcelas{};
    QStringList ordem;
    finalizacao_->Prazos().completaQtd = [&] {
        ordem << QStringLiteral("completa");
        if (qtd.isEmpty()) {
            qtd = QStringLiteral("1");
            parcelas[0] = QStringLiteral("28");
        }
    };
    finalizacao_->Prazos().verificaPrazo = [&] { ordem << QStringLiteral("verifica"); };
    finalizacao_->Prazos().avisoValorMinimoParcela = [&](double) {
        // Records the quantity as seen at this step: "parcela:1" shows it was filled in before the
        // instalment check ran.
        ordem << QStringLiteral("parcela:") + qtd;
        return QString();
    };
    // Read through a callback, so the save gets the 28 filled in during the run; instalments taken
    // earlier would still be empty.
    finalizacao_->Prazos().parcelas = [&] { return parcelas; };
    mensageiro.respostas = {Botao::Sim, Botao::Nao};
    ASSERT_TRUE(finalizacao_->Finalizar());
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("completa"), QStringLiteral("verifica"),
                                  QStringLiteral("parcela:1")}));
    EXPECT_EQ(refrescos, 1);
    EXPECT_EQ(Valor(QStringLiteral("select prazo1 from pedido where pedido_id=5")).toString(),
              QStringLiteral("28"));
}

} // namespace
