/*
 * Checks the housekeeping done on the program folder: removing what an update or an older Firebird
 * layout left behind, and creating the work folders. The functions take no path, so an
 * InstalacaoTeste must be alive before they are called. Removal of the updater is retried with
 * waits between attempts, which RelogioTeste records and lets a test react to.
 */
#include "app/PreparacaoInstalacao.h"

#include "support/InstalacaoTeste.h"
#include "support/RelogioTeste.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orvik;

TEST(PreparacaoInstalacao, ApagaSobrasEMantemOsArquivosEmUso) {
    testes::InstalacaoTeste instalacao;
    // The marker "Deletar" counts at the start or the end of a name, in capitals too, and in
    // subfolders. DB.FBD is a leftover in the program folder itself but the live database under
    // db, so the two must be told apart by path.
    for (const char* arquivo : {"Deletarfbclient.dll", "fbclient.dll", "intl/Deletarfbintl.conf", "intl/fbintl.conf",
                                "OrvikDeletar.exe", "Deletardatabases.conf", "plugins/udr/Deletarudrcpp_example.dll",
                                "Quirocli.exe", "DB.FBD", "db/DB.FBD", "OrvikAntigoDELETAR.exe", "Orvik.exe"})
        instalacao.EscreveArquivo(QString::fromLatin1(arquivo), "x");

    PreparacaoInstalacao::ApagaSobrasAtualizacao();
    PreparacaoInstalacao::ApagaSobrasFirebird();

    for (const char* apagado : {"Deletarfbclient.dll", "intl/Deletarfbintl.conf", "OrvikDeletar.exe", "Deletardatabases.conf",
                                "plugins/udr/Deletarudrcpp_example.dll", "Quirocli.exe", "DB.FBD", "OrvikAntigoDELETAR.exe"})
        EXPECT_FALSE(QFileInfo::exists(instalacao.Caminho(QString::fromLatin1(apagado)))) << apagado;
    for (const char* mantido : {"fbclient.dll", "intl/fbintl.conf", "db/DB.FBD", "Orvik.exe"})
        EXPECT_TRUE(QFileInfo::exists(instalacao.Caminho(QString::fromLatin1(mantido)))) << mantido;
}

TEST(PreparacaoInstalacao, AtualizadorPresoEhTentadoDeNovo) {
    testes::InstalacaoTeste instalacao;
    testes::RelogioTeste relogio;
    const QString atualizador = instalacao.Caminho(QStringLiteral("OrvikDeletar.exe"));
    QDir().mkpath(atualizador + QStringLiteral("/em-uso")); // cannot be removed as a file
    // The hook receives the number of the wait, counted from 1. Attempts 1 and 2 meet the folder;
    // during the second wait it is replaced by a plain file, which attempt 3 can remove. That
    // gives two waits of 1000 ms.
    relogio.aoEsperar = [&](int espera) {
        if (espera == 2) {
            QDir(atualizador).removeRecursively();
            instalacao.EscreveArquivo(QStringLiteral("OrvikDeletar.exe"), "x");
        }
    };
    PreparacaoInstalacao::ApagaSobrasAtualizacao();
    EXPECT_EQ(relogio.esperas, QList<int>({1000, 1000}));
    EXPECT_FALSE(QFileInfo::exists(atualizador));
}

TEST(PreparacaoInstalacao, AtualizadorQueNuncaSaiDesisteApos10Tentativas) {
    testes::InstalacaoTeste instalacao;
    testes::RelogioTeste relogio;
    QDir().mkpath(instalacao.Caminho(QStringLiteral("OrvikDeletar.exe/em-uso")));
    PreparacaoInstalacao::ApagaSobrasAtualizacao();
    // The parentheses matter: they build nine elements of 1000, while braces would build the two
    // elements 9 and 1000.
    EXPECT_EQ(relogio.esperas, QList<int>(9, 1000)); // ten attempts, a wait between each two
}

TEST(PreparacaoInstalacao, CriaAsPastasDeTrabalho) {
    testes::InstalacaoTeste instalacao;
    PreparacaoInstalacao::CriaPastas();
    // Nested paths also require their parents to be created, such as Conexoes/Versoes/Atualizador
    // for its Backup folder.
    for (const char* pasta : {"Conexoes/Enviar/Backup", "Conexoes/Receber/Backup", "Pedidos/Envio/Backup", "Dicionarios/Backup",
                              "Conexoes/Receber/Atualizacao", "Conexoes/Receber/Arquivos", "Conexoes/Receber/Retorno",
                              "Conexoes/Versoes/Atualizador/Backup", "Banners", "Banners Promocionais", "Logo"})
        EXPECT_TRUE(QFileInfo(instalacao.Caminho(QString::fromLatin1(pasta))).isDir()) << pasta;
}
