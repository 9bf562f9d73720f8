/*
 * Checks ValidaUsuario against a scripted server: what it queues, what it shows and what becomes
 * of the server token. LogaSemFila supplies the token by a real Login and then wipes the traces of
 * that login, so the assertions see the work of ValidaUsuario alone.
 */
#include "AmbienteComunicacao.h"

#include "sync/LoginServidor.h"

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

// Login may queue jobs and record steps of its own, so both are cleared. The assertion here leaves
// only this helper on failure; the calling test goes on.
void LogaSemFila(AmbienteComunicacao& ambiente) {
    ASSERT_TRUE(Login(*ambiente.contexto, QStringLiteral("N"), QStringLiteral("1001")));
    ambiente.estado.LimpaFila();
    ambiente.passos.Limpa();
    ambiente.passos.telas = {};
}

TEST(ValidaUsuario, NewerServerDataQueueTheFullRefreshAndTheTokenIsAlwaysDropped) {
    struct Caso {
        const char* nome;
        // A QVariant, so that the case without a local stamp can bind a null to the column.
        QVariant ultimaAtualizacao;
        QStringList fila;
    };
    // The server answers 09:15 on the same day. A local 08:00 is older and queues AtualizaGeral, a
    // local 09:30 is newer and queues nothing, and a missing local stamp does not count as older.
    const QList<Caso> casos = {
        {"servidor mais novo", QDateTime(QDate(2026, 3, 2), QTime(8, 0)), {QStringLiteral("AtualizaGeral")}},
        {"local mais novo", QDateTime(QDate(2026, 3, 2), QTime(9, 30)), {}},
        {"sem carimbo local", QVariant(), {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        AmbienteComunicacao ambiente;
        ambiente.SessaoDe(QStringLiteral("1001"));
        LogaSemFila(ambiente);
        ambiente.servidor.Controle("POST", QStringLiteral("/controle/atualizacao"),
                                   {{QStringLiteral("Atualizacao"), QStringLiteral("2026-03-02T09:15:00")}});
        ambiente.Sql(QStringLiteral("update parametros set data_hora_atualizacao=:g"),
                     {{QStringLiteral("g"), caso.ultimaAtualizacao}});
        // Set after LogaSemFila, which resets telas; the two texts expected below belong to this
        // screen.
        ambiente.passos.telas.atualizacao = true;
        EXPECT_TRUE(ValidaUsuario(*ambiente.contexto));
        EXPECT_EQ(ambiente.estado.Tarefas(), caso.fila);
        EXPECT_TRUE(ambiente.estado.Conexao().TokenServidor.isEmpty());
        EXPECT_EQ(ambiente.passos.Com(QStringLiteral("TextoAtualizacao")),
                  QStringList({QStringLiteral("TextoAtualizacao:Validando Usuário!"),
                               QStringLiteral("TextoAtualizacao:Validação concluída!")}));
    }
}

TEST(ValidaUsuario, AnExpiredTokenAnswerShowsTheReasonWithTheContact) {
    AmbienteComunicacao ambiente;
    ambiente.SessaoDe(QStringLiteral("1001"));
    LogaSemFila(ambiente);
    ambiente.LigaFalha(QStringLiteral("ValidaUsuario"),
                       {{QStringLiteral("Tipo"), QStringLiteral("401")},
                        {QStringLiteral("Obs"), QStringLiteral("token expirado")},
                        {QStringLiteral("Contato"), QStringLiteral("Suporte 0800")}});
    // True although the token was refused: the check itself is complete, and the user learns the
    // outcome from the message.
    EXPECT_TRUE(ValidaUsuario(*ambiente.contexto));
    // Compares the whole list of steps, so an extra step fails the test too.
    EXPECT_EQ(
        ambiente.passos.passos,
        QStringList({QStringLiteral("Indicador:Branco"),
                     QStringLiteral("MensagemConfiguracao:Token expirado, entre em contato com o suporte!!\r"
                                    "Suporte 0800.")}));
    EXPECT_TRUE(ambiente.estado.Conexao().TokenServidor.isEmpty());
    EXPECT_TRUE(ambiente.estado.FilaVazia());
}

// LogaSemFila is left out on purpose, so there is a representative but no token.
TEST(ValidaUsuario, WithoutATokenNothingIsSentAndTheJobFails) {
    AmbienteComunicacao ambiente;
    ambiente.SessaoDe(QStringLiteral("1001"));
    EXPECT_FALSE(ValidaUsuario(*ambiente.contexto));
    EXPECT_TRUE(ambiente.CaminhosPedidos().isEmpty());
}

} // namespace
} // namespace orvik::testes
