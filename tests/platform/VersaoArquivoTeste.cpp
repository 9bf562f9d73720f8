/*
 * Checks that VersaoArquivo reads the version the build compiled into the running test program,
 * and returns an empty string for files without a readable record.
 */
#include "platform/VersaoArquivo.h"

#include "support/InstalacaoTeste.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

using namespace orvik;

TEST(VersaoArquivo, LeORegistroDoProprioExecutavel) {
    EXPECT_EQ(VersaoArquivo(QCoreApplication::applicationFilePath()), QStringLiteral(ORVIK_VERSAO_PROJETO));
}

TEST(VersaoArquivo, VaziaParaArquivosSemRegistro) {
    testes::InstalacaoTeste instalacao;
    QFile executavel(QCoreApplication::applicationFilePath());
    ASSERT_TRUE(executavel.open(QIODevice::ReadOnly));
    const QByteArray conteudo = executavel.readAll();
    // The first half of a real executable: it starts like a valid program but breaks off.
    instalacao.EscreveArquivo(QStringLiteral("cortado.exe"), conteudo.left(conteudo.size() / 2));
    instalacao.EscreveArquivo(QStringLiteral("texto.txt"), "apenas texto\n");
    instalacao.EscreveArquivo(QStringLiteral("vazio.exe"), QByteArray());

    // Covers a cut, a text, an empty and a missing file, and a complete program that has no such
    // record.
    for (const QString& arquivo : {instalacao.Caminho(QStringLiteral("cortado.exe")), instalacao.Caminho(QStringLiteral("texto.txt")),
                                   instalacao.Caminho(QStringLiteral("vazio.exe")), instalacao.Caminho(QStringLiteral("nao-existe.exe")),
                                   QStringLiteral("/bin/sh")})
        EXPECT_EQ(VersaoArquivo(arquivo), QString()) << arquivo.toStdString();
}
