/*
 * Checks how PastaPrograma::Caminho turns documented paths with backslashes into paths under the
 * installation folder, using the letter case found on disk.
 */
#include "platform/PastaPrograma.h"

#include "support/InstalacaoTeste.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace orvik;

TEST(PastaPrograma, NomesDocumentadosSemDistinguirMaiusculas) {
    testes::InstalacaoTeste instalacao;
    // Created with a capital, so that logo\logo.png has to come back with the folder's spelling on
    // disk.
    QDir(instalacao.Raiz()).mkpath(QStringLiteral("Logo"));
    instalacao.EscreveArquivo(QStringLiteral("db/DB.FBD"), "x");

    // A file not there yet, such as DB_BACKUP.FBD, keeps its documented spelling inside the folder
    // that was matched. Leading .. parts are dropped, so the result stays under the root.
    const struct {
        const char* documentado;
        const char* esperado;
    } casos[] = {
        {"db\\DB.FBD", "db/DB.FBD"},
        {"DB\\DB.FBD", "db/DB.FBD"},
        {"DB\\db.fbd", "db/DB.FBD"},
        {"DB\\DB_BACKUP.FBD", "db/DB_BACKUP.FBD"},
        {"logo\\logo.png", "Logo/logo.png"},
        {"Conexoes\\Enviar\\Backup", "Conexoes/Enviar/Backup"},
        {"..\\..\\etc\\passwd", "etc/passwd"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(PastaPrograma::Caminho(QString::fromLatin1(caso.documentado)),
                  instalacao.Caminho(QString::fromLatin1(caso.esperado)))
            << caso.documentado;
}

TEST(PastaPrograma, PastaDoBancoAindaInexistenteEhDb) {
    testes::InstalacaoTeste instalacao;
    QDir(instalacao.Caminho(QStringLiteral("db"))).removeRecursively();
    EXPECT_EQ(PastaPrograma::Caminho(QStringLiteral("DB\\DB_BACKUP.FBD")), instalacao.Caminho(QStringLiteral("db/DB_BACKUP.FBD")));
}
