#include "platform/ExecutavelValido.h"

#include "support/InstalacaoTeste.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

using namespace orvik;

TEST(ExecutavelValido, SoUmExecutavelCompletoComRegistroDeVersao) {
    testes::InstalacaoTeste instalacao;
    QFile proprio(QCoreApplication::applicationFilePath());
    ASSERT_TRUE(proprio.open(QIODevice::ReadOnly));
    const QByteArray conteudo = proprio.readAll();
    instalacao.EscreveArquivo(QStringLiteral("inteiro"), conteudo);
    instalacao.EscreveArquivo(QStringLiteral("sem-o-final"), conteudo.left(conteudo.size() - 1));
    instalacao.EscreveArquivo(QStringLiteral("metade"), conteudo.left(conteudo.size() / 2));
    instalacao.EscreveArquivo(QStringLiteral("cabecalho"), conteudo.left(64));
    QByteArray outroProcessador = conteudo;
    outroProcessador[18] = '\x28'; // e_machine: ARM
    instalacao.EscreveArquivo(QStringLiteral("outro-processador"), outroProcessador);
    instalacao.EscreveArquivo(QStringLiteral("texto"), "MZ isto não é um executável");

    EXPECT_TRUE(ExecutavelValido(instalacao.Caminho(QStringLiteral("inteiro"))));
    for (const char* invalido : {"sem-o-final", "metade", "cabecalho", "outro-processador", "texto", "nao-existe"})
        EXPECT_FALSE(ExecutavelValido(instalacao.Caminho(QString::fromLatin1(invalido)))) << invalido;
    EXPECT_FALSE(ExecutavelValido(QStringLiteral("/bin/sh"))); // complete, but not ours: no version record
}
