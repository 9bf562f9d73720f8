/*
 * Checks how the support program is handled: a pure decision from its running version and its
 * files, then the same decision carried out against a real process. Starting from nothing, the
 * action queues a task to fetch the files; with a process of another version running, it ends that
 * process.
 */
#include "app/SuporteRemoto.h"
#include "platform/ProcessosSistema.h"
#include "sync/EstadoComunicacao.h"

#include "support/InstalacaoTeste.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace orvik;
using Acao = SuporteRemoto::Acao;

TEST(SuporteRemoto, DecideEntreEncerrarMostrarIniciarOuBuscar) {
    // No value for the version means that the program is not running, while an empty text means
    // that it runs without a version record. The flag changes the outcome here just when nothing
    // is running.
    EXPECT_EQ(SuporteRemoto::Decide(QStringLiteral("11.2.0.1"), true), Acao::Mostra);
    EXPECT_EQ(SuporteRemoto::Decide(QStringLiteral("110.0.0.0"), false), Acao::Mostra);
    EXPECT_EQ(SuporteRemoto::Decide(QStringLiteral("10.9.0.0"), true), Acao::Encerra);
    EXPECT_EQ(SuporteRemoto::Decide(QString(), true), Acao::Encerra); // no version record
    EXPECT_EQ(SuporteRemoto::Decide(std::nullopt, true), Acao::Inicia);
    EXPECT_EQ(SuporteRemoto::Decide(std::nullopt, false), Acao::BuscaArquivos);
}

TEST(SuporteRemoto, EncerraOProgramaDeOutraVersaoOuPedeOsArquivos) {
    testes::InstalacaoTeste instalacao;
    EstadoComunicacao estado;
    EXPECT_EQ(SuporteRemoto::Executa(estado), Acao::BuscaArquivos);
    EXPECT_EQ(estado.Tarefas(), QStringList{QStringLiteral("BuscaArquivos")});

    // A stand-in program under the support program's name, without a version record.
    const QString imagem = instalacao.Caminho(QStringLiteral("outra/Helvaro.exe"));
    // The empty file is written for the sake of its folder and then removed, because QFile::copy
    // refuses an existing target.
    instalacao.EscreveArquivo(QStringLiteral("outra/Helvaro.exe"), {});
    QFile::remove(imagem);
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), imagem));
    QProcess programa;
    programa.start(imagem, {QStringLiteral("30")});
    ASSERT_TRUE(programa.waitForStarted());
    const auto achado = ProcessosSistema::ProcuraPorImagem(QStringLiteral("Helvaro.exe"));
    ASSERT_TRUE(achado.has_value());
    EXPECT_EQ(achado->pid, programa.processId());
    EXPECT_EQ(achado->executavel, imagem);

    EXPECT_EQ(SuporteRemoto::Executa(estado), Acao::Encerra);
    // Waiting also reaps the child, which would otherwise stay in the process table and could
    // disturb the lookup below.
    EXPECT_TRUE(programa.waitForFinished(5000));
    EXPECT_FALSE(ProcessosSistema::ProcuraPorImagem(QStringLiteral("Helvaro")).has_value());
}
