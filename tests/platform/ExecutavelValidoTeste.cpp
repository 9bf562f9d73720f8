/*
 * Runs ExecutavelValido on copies made from the running test program, so the accepted baseline is
 * a real build with a real version record. One test cuts or alters the file; the other varies only
 * the signature at its end. Each copy is written through InstalacaoTeste and judged by its path.
 */
#include "platform/ExecutavelValido.h"

#include "support/AssinaturaTeste.h"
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
    // Losing a single byte is enough for refusal, so a copy or download that stops just short of
    // the end is caught too.
    instalacao.EscreveArquivo(QStringLiteral("sem-o-final"), conteudo.left(conteudo.size() - 1));
    instalacao.EscreveArquivo(QStringLiteral("metade"), conteudo.left(conteudo.size() / 2));
    instalacao.EscreveArquivo(QStringLiteral("cabecalho"), conteudo.left(64));
    // Signed again after the change, so a stale signature can't be what refuses it: only the
    // processor field is wrong.
    QByteArray outroProcessador = conteudo;
    outroProcessador[18] = '\x28'; // e_machine: ARM
    instalacao.EscreveArquivo(QStringLiteral("outro-processador"),
                              testes::AssinadoPelaChaveDoBuild(outroProcessador));
    instalacao.EscreveArquivo(QStringLiteral("texto"), "MZ isto não é um executável");

    EXPECT_TRUE(ExecutavelValido(instalacao.Caminho(QStringLiteral("inteiro"))));
    for (const char* invalido :
         {"sem-o-final", "metade", "cabecalho", "outro-processador", "texto", "nao-existe"})
        EXPECT_FALSE(ExecutavelValido(instalacao.Caminho(QString::fromLatin1(invalido)))) << invalido;
    EXPECT_FALSE(ExecutavelValido(QStringLiteral("/bin/sh"))); // complete, but not ours: no version record
}

// A program of someone else's that carries our version record: only the signature tells it apart.
TEST(ExecutavelValido, SoComAAssinaturaDaChaveDoBuildSobreORestoDoArquivo) {
    testes::InstalacaoTeste instalacao;
    QFile proprio(QCoreApplication::applicationFilePath());
    ASSERT_TRUE(proprio.open(QIODevice::ReadOnly));
    const QByteArray semAssinatura = testes::SemAssinatura(proprio.readAll());
    QByteArray estrangeiro = semAssinatura;
    // XOR with a nonzero value changes the byte whatever it was and keeps the size, so only the
    // content differs from the signed original.
    estrangeiro[estrangeiro.size() / 2] = static_cast<char>(estrangeiro[estrangeiro.size() / 2] ^ 0x5a);
    QByteArray assinaturaTrocada = testes::AssinadoPelaChaveDoBuild(semAssinatura);
    // The signature block is the last 72 bytes, of which the final 8 are the mark. Size minus 40
    // lands on byte 32 of that block, so the mark stays intact and the signature itself is wrong.
    assinaturaTrocada[assinaturaTrocada.size() - 40] ^= 1;

    const struct {
        const char* nome;
        QByteArray conteudo;
        bool valido;
    } casos[] = {
        {"assinado pelo build", testes::AssinadoPelaChaveDoBuild(semAssinatura), true},
        {"alterado e assinado de novo pelo build", testes::AssinadoPelaChaveDoBuild(estrangeiro), true},
        {"sem assinatura", semAssinatura, false},
        {"estrangeiro sem assinatura", estrangeiro, false},
        {"estrangeiro com a assinatura do original",
         estrangeiro + testes::AssinadoPelaChaveDoBuild(semAssinatura).right(72), false},
        {"estrangeiro assinado por outra chave", testes::AssinadoPorOutraChave(estrangeiro), false},
        {"assinatura com um bit trocado", assinaturaTrocada, false},
        {"assinatura sem a marca", testes::AssinadoPelaChaveDoBuild(semAssinatura).chopped(8), false},
    };
    for (const auto& caso : casos) {
        // The same name is written again for each case, so the answer has to follow the content
        // and not the path.
        instalacao.EscreveArquivo(QStringLiteral("programa"), caso.conteudo);
        EXPECT_EQ(ExecutavelValido(instalacao.Caminho(QStringLiteral("programa"))), caso.valido) << caso.nome;
    }
}
