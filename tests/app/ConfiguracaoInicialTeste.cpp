/*
 * Checks the first configuration: how a typed CNPJ or user number is validated, what reaches the
 * connection state and the parametros table, and that writes respect the process-wide lock. The
 * fixture's Confirma passes the test database, a fresh connection state and a scripted messenger
 * to the code under test. The tests then read the outcome from all three.
 */
#include "app/ConfiguracaoInicial.h"
#include "app/ValidacaoParametros.h"
#include "db/TravaEscrita.h"
#include "sync/EstadoComunicacao.h"

#include "app/BancoAppTeste.h"
#include "support/MensageiroRoteirizado.h"

#include <QMutexLocker>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

using namespace orvik;
using namespace orvik::testes;

namespace {

// Punctuation is dropped and exactly 14 digits must remain. A missing digit, an unfilled mask
// place or a letter gives no value.
TEST(ConfiguracaoInicial, CnpjDaMascara) {
    EXPECT_EQ(ConfiguracaoInicial::CnpjDigitos(QStringLiteral("12.345.678/0001-90")),
              QStringLiteral("12345678000190"));
    EXPECT_EQ(ConfiguracaoInicial::CnpjDigitos(QStringLiteral("12345678000190")),
              QStringLiteral("12345678000190"));
    EXPECT_FALSE(ConfiguracaoInicial::CnpjDigitos(QStringLiteral("12.345.678/0001-9")));
    EXPECT_FALSE(ConfiguracaoInicial::CnpjDigitos(QStringLiteral("12.345.678/0001-9_")));
    EXPECT_FALSE(ConfiguracaoInicial::CnpjDigitos(QStringLiteral("12.345.678/0001-9A")));
    EXPECT_FALSE(ConfiguracaoInicial::CnpjDigitos(QStringLiteral("  .   .   /    -  ")));
}

// The text is read as a number and written back, so leading zeros vanish; the number must be above
// zero.
TEST(ConfiguracaoInicial, UsuarioComoNumeroInteiro) {
    EXPECT_EQ(ConfiguracaoInicial::UsuarioValido(QStringLiteral("0042")), QStringLiteral("42"));
    EXPECT_FALSE(ConfiguracaoInicial::UsuarioValido(QString()));
    EXPECT_FALSE(ConfiguracaoInicial::UsuarioValido(QStringLiteral("0")));
    EXPECT_FALSE(ConfiguracaoInicial::UsuarioValido(QStringLiteral("-3")));
}

class ConfirmaConfInicio : public BancoAppTeste {
protected:
    // The flag says whether the text is a CNPJ or a user number. The connection type is fixed as
    // "Interna", the value the tests later look for in tipo_conexao.
    ConfiguracaoInicial::Resultado Confirma(bool cnpj, const QString& texto) {
        return ConfiguracaoInicial::Confirma(banco, estado, mensageiro, cnpj, QStringLiteral("Interna"),
                                             texto);
    }
    MensageiroRoteirizado mensageiro;
    EstadoComunicacao estado;
};

TEST_F(ConfirmaConfInicio, EntregaOCnpjOuOUsuarioAoEstadoDaConexao) {
    // A session user is set beforehand, so the test can show that handing over a CNPJ clears it.
    estado.AlteraConexao([](DadosConexao& c) { c.UsuarioSessao = QStringLiteral("7"); });
    EXPECT_EQ(Confirma(true, QStringLiteral("12.345.678/0001-90")), ConfiguracaoInicial::Resultado::Entregue);
    EXPECT_EQ(estado.Conexao().CnpjPendente, QStringLiteral("12345678000190"));
    EXPECT_TRUE(estado.Conexao().UsuarioSessao.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select tipo_conexao from parametros")).toString(),
              QStringLiteral("Interna"));

    EXPECT_EQ(Confirma(false, QStringLiteral("42")), ConfiguracaoInicial::Resultado::Entregue);
    EXPECT_EQ(estado.Conexao().UsuarioSessao, QStringLiteral("42"));
    // The two identifications exclude each other: the user number has replaced the pending CNPJ
    // from the first call.
    EXPECT_TRUE(estado.Conexao().CnpjPendente.isEmpty());
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
}

TEST_F(ConfirmaConfInicio, CnpjInvalidoOuUsuarioZeroNaoEntregamNada) {
    EXPECT_EQ(Confirma(true, QStringLiteral("12.345.678/0001-9")),
              ConfiguracaoInicial::Resultado::CnpjInvalido);
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(mensageiro.mensagens[0].texto, QStringLiteral("Informe um CNPJ válido!"));
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Erro);
    EXPECT_EQ(Confirma(false, QStringLiteral("0")), ConfiguracaoInicial::Resultado::UsuarioInvalido);
    EXPECT_EQ(Confirma(false, QString()), ConfiguracaoInicial::Resultado::UsuarioInvalido);
    EXPECT_TRUE(estado.Conexao().CnpjPendente.isEmpty());
    EXPECT_TRUE(estado.Conexao().UsuarioSessao.isEmpty());
    // Still the one message from the CNPJ: an invalid user number is reported by the result alone.
    EXPECT_EQ(mensageiro.mensagens.size(), 1);
}

// The first configuration's write and the inactive representative's clean-up wait for whoever holds the
// process-wide write lock, like every other write.
TEST_F(ConfirmaConfInicio, EscritasEsperamATravaDeEscrita) {
    // Without this row, the count of 0 expected after the clean-up would prove nothing.
    Executa(QStringLiteral("insert into estoque (produto_id, quantidade) values ('P1', 10)"));
    const struct {
        const char* nome;
        std::function<void()> escreve;
        const char* conferencia;
        const char* esperado;
    } casos[] = {
        {"tipo_conexao", [&] { Confirma(false, QStringLiteral("42")); },
         "select tipo_conexao from parametros", "Interna"},
        {"representante inativo", [&] { ValidacaoParametros::LimpaRepresentanteInativo(banco); },
         "select count(*) from estoque", "0"},
    };
    for (const auto& caso : casos) {
        QSemaphore travada;
        std::atomic_bool liberada = false;
        std::unique_ptr<QThread> dono(QThread::create([&] {
            // Declared first, so it is released last, after liberada is set. A write that waited
            // for the lock therefore finds the flag true.
            QMutexLocker trava(&TravaEscrita());
            travada.release();
            // Leaves time for a write that ignored the lock to return while the flag is still
            // false.
            QThread::msleep(300);
            liberada = true;
        }));
        dono->start();
        // Waits until the other thread really holds the lock; otherwise the write could get in
        // first and fail the check.
        travada.acquire();
        caso.escreve();
        EXPECT_TRUE(liberada) << caso.nome << ": wrote while another writer held the lock";
        // The thread uses this round's local variables and its QThread must not be destroyed while
        // running, so it has to end before the round does.
        dono->wait();
        EXPECT_EQ(Valor(QString::fromLatin1(caso.conferencia)).toString(), QLatin1String(caso.esperado))
            << caso.nome;
    }
}

} // namespace
