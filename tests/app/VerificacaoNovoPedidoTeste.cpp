/*
 * Checks the conditions for opening a new order: there must be customers, and the data should have
 * been updated today. Outdated data queues the AtualizaGeral task, shows a notice and waits before
 * the decision is made. The fixture shares one messenger, task queue and clock among these steps,
 * so a test can see what was said, requested and waited for.
 */
#include "app/VerificacaoNovoPedido.h"
#include "sync/EstadoComunicacao.h"

#include "app/BancoAppTeste.h"
#include "support/MensageiroRoteirizado.h"
#include "support/RelogioTeste.h"

using namespace orvik;
using namespace orvik::testes;

namespace {

const QString AvisoAtualizacao =
    QStringLiteral("Antes de iniciar iremos atualizar os dados, por favor aguarde!");

class NovoPedido : public BancoAppTeste {
protected:
    bool Verifica() { return VerificaNovoPedido(banco, mensageiro, estado, relogio); }

    MensageiroRoteirizado mensageiro;
    EstadoComunicacao estado;
    // The clock starts at 09:00 on 10 March 2026, so the dates written by the tests are
    // "yesterday" or "today" regardless of the real date.
    RelogioTeste relogio{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
};

TEST_F(NovoPedido, SemClientesAvisaEPara) {
    EXPECT_FALSE(Verifica());
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(mensageiro.mensagens[0].texto,
              QStringLiteral(
                  "Não existe nenhum cliente para esse usuario, por favor entre em contato com suporte!"));
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Aviso);
    EXPECT_EQ(mensageiro.mensagens[0].botoes, Botoes(Botao::Fechar));
    // The missing customers end the check before the age of the data is looked at, so no update is
    // requested.
    EXPECT_TRUE(estado.FilaVazia());
}

TEST_F(NovoPedido, DadosNuncaAtualizadosPedemAtualizacaoENaoAbrem) {
    Executa(QStringLiteral("insert into clientes (cliente_id) values ('C1')"));
    // Nothing carries out the queued task here, so after the wait the data still has no update
    // date and the order stays closed.
    EXPECT_FALSE(Verifica());
    EXPECT_EQ(estado.Tarefas(), QStringList{QStringLiteral("AtualizaGeral")});
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(mensageiro.mensagens[0].texto, AvisoAtualizacao);
    EXPECT_EQ(mensageiro.mensagens[0].segundos, 10);
    EXPECT_EQ(mensageiro.mensagens[0].botoes, Botoes(Botao::Sim));
    // The wait of 10000 ms matches the 10 seconds given to the notice.
    EXPECT_EQ(relogio.esperas, QList<int>{10000});
}

TEST_F(NovoPedido, DadosDeOntemAtualizamEAbrem) {
    Executa(QStringLiteral("insert into clientes (cliente_id) values ('C1')"));
    // This is just over nine hours before the clock's 09:00, and the 00:00:01 in the next test
    // just under. The calendar day decides, not the hours passed.
    Executa(QStringLiteral("update parametros set data_hora_atualizacao='2026-03-09 23:59:00'"));
    estado.AdicionaTarefa(QStringLiteral("AtualizaGeral")); // already waiting: not added twice
    // Old data does not block the order: it opens after the wait even though the stored date has
    // not changed, unlike data that was never updated.
    EXPECT_TRUE(Verifica());
    EXPECT_EQ(estado.Tarefas(), QStringList{QStringLiteral("AtualizaGeral")});
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(mensageiro.mensagens[0].texto, AvisoAtualizacao);
    EXPECT_EQ(relogio.esperas, QList<int>{10000});
}

TEST_F(NovoPedido, DadosDeHojeAbremSemPerguntar) {
    Executa(QStringLiteral("insert into clientes (cliente_id) values ('C1')"));
    Executa(QStringLiteral("update parametros set data_hora_atualizacao='2026-03-10 00:00:01'"));
    EXPECT_TRUE(Verifica());
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
    EXPECT_TRUE(estado.FilaVazia());
}

TEST(FilaTarefas, AdicionaSoQuandoONomeNaoApareceNaFila) {
    EstadoComunicacao estado;
    EXPECT_TRUE(estado.AdicionaTarefa(QStringLiteral("BuscaRetornosNotas")));
    // "BuscaRetornos" was never added, but it is part of the queued "BuscaRetornosNotas" and is
    // therefore refused. Task names contained in one another can thus keep each other out of the
    // queue.
    EXPECT_FALSE(estado.AdicionaTarefa(QStringLiteral("BuscaRetornos")));
    EXPECT_TRUE(estado.AdicionaTarefa(QStringLiteral("AtualizaGeral")));
    EXPECT_FALSE(estado.AdicionaTarefa(QStringLiteral("AtualizaGeral")));
    EXPECT_EQ(estado.Tarefas(),
              (QStringList{QStringLiteral("BuscaRetornosNotas"), QStringLiteral("AtualizaGeral")}));
}

} // namespace
