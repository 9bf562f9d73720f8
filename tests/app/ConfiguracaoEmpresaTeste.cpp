/*
 * Checks how the company name is read from the first line of db/config.txt and how the application
 * title is built from it. Both are read again on each call, so the tests rewrite the file between
 * calls.
 */
#include "app/ConfiguracaoEmpresa.h"
#include "app/EntradaPrograma.h"

#include "support/InstalacaoTeste.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace orvik;

TEST(ConfiguracaoEmpresa, PrimeiraLinhaEmUtf8OuWindows1252) {
    testes::InstalacaoTeste instalacao;
    // Bytes that are not valid UTF-8, such as a lone FA, are read as Windows-1252. Literals are
    // split after some escapes because a following "d" or "B" would count as another hex digit.
    const struct {
        QByteArray conteudo;
        QString esperado;
    } casos[] = {
        {"Marvet Sa\xc3\xba" "de\r\nsegunda linha\r\n", QStringLiteral("Marvet Saúde")},
        {"Marvet Sa\xfa" "de\r\n", QStringLiteral("Marvet Saúde")},
        {"\xef\xbb\xbf" "Brenal Distribuidora\n", QStringLiteral("Brenal Distribuidora")},
        {"  Brenal  \n", QStringLiteral("  Brenal  ")},
        {"Sem fim de linha", QStringLiteral("Sem fim de linha")},
        {"Pre\x80o\r\n", QStringLiteral("Pre€o")},
        {"\r\nBrenal\r\n", QString()},
        {"", QString()},
    };
    for (const auto& caso : casos) {
        instalacao.EscreveArquivo(QStringLiteral("db/config.txt"), caso.conteudo);
        const auto nome = LeNomeEmpresa();
        // An empty first line or an empty file still gives a value, an empty name.
        ASSERT_TRUE(nome.has_value()) << caso.conteudo.toStdString();
        EXPECT_EQ(*nome, caso.esperado) << caso.conteudo.toStdString();
    }
}

TEST(ConfiguracaoEmpresa, TituloDaAplicacao) {
    testes::InstalacaoTeste instalacao;
    EXPECT_EQ(EntradaPrograma::TituloAplicacao(), QString()); // no db/config.txt

    instalacao.EscreveArquivo(QStringLiteral("db/config.txt"), "\r\n");
    EXPECT_EQ(EntradaPrograma::TituloAplicacao(), QStringLiteral("Torvane "));

    instalacao.DefineEmpresa(QStringLiteral("Brenal Distribuidora"));
    EXPECT_EQ(EntradaPrograma::TituloAplicacao(), QStringLiteral("Torvane Brenal Distribuidora"));

    // The file must go first, or the folder could not take its name.
    QFile::remove(instalacao.Caminho(QStringLiteral("db/config.txt")));
    QDir(instalacao.Raiz()).mkpath(QStringLiteral("db/config.txt")); // unreadable: a folder
    EXPECT_EQ(EntradaPrograma::TituloAplicacao(), QString());
}
