/*
 * Runs the schema update form on a copy of the model database and checks what it asks, which
 * callbacks it calls and what it leaves in PARAMETROS. The callbacks append words to one shared
 * list, so a test compares the whole sequence of calls at once. Closing is tested directly; the
 * update itself runs when the form is shown, and the test waits until the form has destroyed
 * itself.
 */
#include "db/ui/UAtualizaEsquema.h"

#include "db/ConexaoFirebird.h"
#include "db/ProgressoRegistrado.h"
#include "support/InstalacaoTeste.h"
#include "support/MensageiroRoteirizado.h"

#include <QPointer>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testes;

namespace {

void executa(const QSqlDatabase& banco, const QString& sql) {
    EXPECT_TRUE(QSqlQuery(banco).exec(sql)) << sql.toStdString();
}

// A failed statement or an empty result is recorded as a failure without stopping the test, and
// the caller then gets an invalid QVariant, which also counts as null.
QVariant valor(const QSqlDatabase& banco, const QString& sql) {
    QSqlQuery consulta(banco);
    EXPECT_TRUE(consulta.exec(sql) && consulta.next()) << sql.toStdString();
    return consulta.value(0);
}

class TelaAtualizaEsquema : public ::testing::Test {
protected:
    void SetUp() override {
        instalacao.CopiaBancoModelo();
        banco = ConexaoFirebird::Abre(QStringLiteral("tela_teste"),
                                      instalacao.Caminho(QStringLiteral("db/DB.FBD")));
        tela = new TFAtualizaEsquema(banco, mensageiro, barra);
        tela->DefineVersaoPrograma(QStringLiteral(ORVIK_VERSAO_PROJETO));
        tela->AbreConfInicio = [this] { passos.append(QStringLiteral("ConfInicio")); };
        tela->AbreAtualizacao = [this] { passos.append(QStringLiteral("Atualizacao")); };
        tela->AcrescentaTarefa = [this](const QString& tarefa) { passos.append(tarefa); };
        tela->HabilitaMenuHome = [this](bool sim) {
            passos.append(sim ? QStringLiteral("menu+") : QStringLiteral("menu-"));
        };
        tela->EncerraPrograma = [this] { passos.append(QStringLiteral("encerra")); };
    }
    void TearDown() override {
        // The QPointer is already null if the form deleted itself, and deleting null does nothing.
        // Form, handle and named connection go in this order because Qt expects no user of a
        // connection to be left when it is removed.
        delete tela.data();
        banco = QSqlDatabase();
        ConexaoFirebird::Fecha(QStringLiteral("tela_teste"));
    }
    void Mostra() {
        tela->show();
        // qWaitFor keeps the event loop running, so the form can work and be deleted meanwhile;
        // after 60 seconds the wait counts as a failure.
        EXPECT_TRUE(QTest::qWaitFor([this] { return tela.isNull(); }, 60000));
    }

    InstalacaoTeste instalacao;
    MensageiroRoteirizado mensageiro;
    ProgressoRegistrado barra;
    QSqlDatabase banco;
    QPointer<TFAtualizaEsquema> tela;
    QStringList passos;
};

TEST_F(TelaAtualizaEsquema, FecharComTerminoObrigatorioPerguntaSeSaiDoAplicativo) {
    tela->DefineNaoFecharForm(true);
    mensageiro.respostas = {Botao::Nao};
    EXPECT_FALSE(tela->close());
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(mensageiro.mensagens.first().texto, QStringLiteral("Deseja sair do aplicativo?"));
    EXPECT_EQ(mensageiro.mensagens.first().tipo, TipoMensagem::Confirmacao);
    EXPECT_EQ(mensageiro.mensagens.first().botoes, Botao::Sim | Botao::Nao);
    EXPECT_EQ(mensageiro.mensagens.first().padrao, Botao::Nao);
    // Answering no must leave the form open without calling any callback.
    EXPECT_TRUE(passos.isEmpty());

    mensageiro.respostas = {Botao::Sim};
    EXPECT_TRUE(tela->close());
    EXPECT_EQ(passos, (QStringList{QStringLiteral("encerra"), QStringLiteral("menu+")}));
}

TEST_F(TelaAtualizaEsquema, FecharSemTerminoObrigatorioNaoPergunta) {
    EXPECT_TRUE(tela->close());
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
    EXPECT_EQ(passos, QStringList{QStringLiteral("menu+")});
}

TEST_F(TelaAtualizaEsquema, VersaoEmDiaSemUsuarioVaiParaAConfiguracaoInicial) {
    // A date is set first so that the null found afterwards proves the run cleared it.
    executa(banco, QStringLiteral("UPDATE PARAMETROS SET DATA_HORA_ATUALIZACAO = CURRENT_TIMESTAMP"));
    Mostra();
    EXPECT_EQ(passos,
              (QStringList{QStringLiteral("menu-"), QStringLiteral("ConfInicio"), QStringLiteral("menu+")}));
    EXPECT_TRUE(valor(banco, QStringLiteral("SELECT DATA_HORA_ATUALIZACAO FROM PARAMETROS")).isNull());
    EXPECT_TRUE(barra.faixas.isEmpty());
}

TEST_F(TelaAtualizaEsquema, VersaoAntigaMigraEComUsuarioPedeAAtualizacaoGeral) {
    executa(banco, QStringLiteral("UPDATE PARAMETROS SET VERSAO = '0.9', USUARIO_ID = 5"));
    Mostra();
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
    EXPECT_EQ(passos, (QStringList{QStringLiteral("menu-"), QStringLiteral("AtualizaGeral"),
                                   QStringLiteral("Atualizacao"), QStringLiteral("menu+")}));
    EXPECT_EQ(valor(banco, QStringLiteral("SELECT VERSAO FROM PARAMETROS")).toString(),
              QStringLiteral(ORVIK_VERSAO_PROJETO));
    // Stops here if the bar never moved, since last() needs a non-empty list. The final position 0
    // means the bar was put back after the migration.
    ASSERT_FALSE(barra.posicoes.isEmpty());
    EXPECT_GT(barra.faixas.value(0), 0);
    EXPECT_EQ(barra.posicoes.last(), 0);
}

} // namespace
