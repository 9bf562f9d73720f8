/*
 * Runs the search for the required program files against the substitute server and checks what it
 * writes, deletes, refuses and reports. A test publishes files or text lists on the server, lets
 * Executa run the search over a temporary program folder, and then looks at the files left there
 * and at the recorded steps. Names that lead out of the folder or were not asked for must leave
 * the disk untouched and end up together in one error dialog.
 */
#include "AmbienteArquivos.h"

#include "app/ArquivosInstalacao.h"
#include "sync/ArquivosNecessarios.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

// The complete recorded step, compared as a whole: a change to the wait, the accents or the line
// break fails the test.
const QString Reinicio = QStringLiteral(
    "MensagemTempo:10:É necessário reiniciar o aplicativo!.\rNada do que está sendo feito será perdido!");

class Necessarios : public ::testing::Test {
protected:
    // True means the run ended with nothing to restart for, false that files were written and a
    // restart was asked for.
    bool Executa(const QStringList& lista = ArquivosInstalacao::Necessarios()) {
        ArquivosNecessarios busca(lista, QStringLiteral("/programa/Orvik"));
        return busca.Executa(*arquivos.ambiente->contexto, QStringLiteral("BuscaArquivos"));
    }
    // File names only, so an overwritten file doesn't show here. Sorted because QDirIterator
    // promises no order, and two listings are compared as lists.
    QStringList Conteudo() const {
        QStringList nomes;
        QDirIterator i(arquivos.ambiente->instalacao.Raiz(), QDir::Files, QDirIterator::Subdirectories);
        while (i.hasNext())
            nomes.append(i.next());
        nomes.sort();
        return nomes;
    }
    QStringList Passos(const QString& inicio) const { return arquivos.ambiente->passos.Com(inicio); }

    AmbienteArquivos arquivos;
};

TEST_F(Necessarios, OkForEveryFileWritesNothingAndDoesNotRestart) {
    const QStringList antes = Conteudo();
    EXPECT_TRUE(Executa());
    EXPECT_EQ(Conteudo(), antes);
    EXPECT_TRUE(Passos(QStringLiteral("ReiniciaAplicacao")).isEmpty());
    // The last request carries the list: as many entries as there are required files, the first
    // being cef.pak with N, as it isn't in the folder.
    const QJsonArray pedido = arquivos.ambiente->Requisicoes()
                                  .last()
                                  .toObject()
                                  .value(QLatin1String("Json"))
                                  .toObject()
                                  .value(QLatin1String("Arquivos"))
                                  .toArray();
    ASSERT_EQ(pedido.size(), ArquivosInstalacao::Necessarios().size());
    EXPECT_EQ(pedido.first().toObject(),
              (QJsonObject{{QStringLiteral("NomeArquivo"), QStringLiteral("cef.pak")},
                           {QStringLiteral("Existe"), QStringLiteral("N")}}));
}

TEST_F(Necessarios, DeletingTheIconAloneDoesNotRestart) {
    arquivos.ambiente->instalacao.EscreveArquivo(QStringLiteral("logo/Icone.ico"), "icone");
    // The server's list writes the path with a backslash; the file deleted is the one under logo/
    // in the local folder.
    arquivos.Publica(QStringLiteral("arquivos"), QStringLiteral("Deletar.txt"), "logo\\Icone.ico\n");
    EXPECT_TRUE(Executa());
    EXPECT_FALSE(arquivos.Existe(QStringLiteral("logo/Icone.ico")));
    EXPECT_TRUE(Passos(QStringLiteral("ReiniciaAplicacao")).isEmpty());
}

TEST_F(Necessarios, AWrittenFileRestarts) {
    arquivos.Publica(QStringLiteral("arquivos"), QStringLiteral("Helvaro.exe"), "suporte");
    arquivos.Publica(QStringLiteral("arquivos"), QStringLiteral("logo/logo.png"), "logo");
    arquivos.ambiente->instalacao.EscreveArquivo(QStringLiteral("logo/outro.png"), "x"); // the folder exists
    EXPECT_FALSE(Executa());
    EXPECT_EQ(arquivos.ambiente->instalacao.LeArquivo(QStringLiteral("Helvaro.exe")), QByteArray("suporte"));
    EXPECT_EQ(arquivos.ambiente->instalacao.LeArquivo(QStringLiteral("logo/logo.png")), QByteArray("logo"));
    // One text for each of the two files written, but a single message and a single restart.
    EXPECT_EQ(Passos(QStringLiteral("TextoAtualizacao:Processando arquivos!")).size(), 2);
    EXPECT_EQ(Passos(QStringLiteral("MensagemTempo")), QStringList{Reinicio});
    EXPECT_EQ(Passos(QStringLiteral("ReiniciaAplicacao")),
              QStringList{QStringLiteral("ReiniciaAplicacao:/programa/Orvik")});
}

TEST_F(Necessarios, ANameOutsideTheProgramFolderIsRefusedAndNothingIsWritten) {
    QTemporaryDir fora;
    const QString absoluto = fora.path() + QStringLiteral("/x");
    // These names are themselves the requested list, so a check against the list can't be what
    // keeps them out: the refusal has to come from where the path leads.
    const QStringList nomes = {QStringLiteral("..\\..\\etc\\x"), absoluto, QStringLiteral("logo\\..\\..\\y"),
                               QStringLiteral("C:\\Windows\\x"), QStringLiteral("\\raiz")};
    QByteArray apelidos;
    for (const QString& nome : nomes)
        apelidos += nome.toUtf8() + "=Helvaro.exe\n";
    arquivos.Publica(QStringLiteral("arquivos"), QStringLiteral("Helvaro.exe"), "suporte");
    arquivos.Publica(QStringLiteral("arquivos"), QStringLiteral("Apelidos.txt"), apelidos);
    const QStringList antes = Conteudo();

    EXPECT_TRUE(Executa(nomes));
    EXPECT_EQ(Conteudo(), antes);
    EXPECT_FALSE(QFileInfo::exists(absoluto));
    // Conteudo sees only the program folder, so places outside it that the names lead to are
    // checked directly.
    EXPECT_FALSE(QFileInfo::exists(arquivos.ambiente->instalacao.Caminho(QStringLiteral("../../etc/x"))));
    EXPECT_FALSE(QFileInfo::exists(arquivos.ambiente->instalacao.Caminho(QStringLiteral("../y"))));
    EXPECT_EQ(Passos(QStringLiteral("ExibeErro:")).size(), 1); // one dialog for every refused name
    EXPECT_TRUE(Passos(QStringLiteral("ExibeErro:")).value(0).contains(QStringLiteral("logo\\..\\..\\y")));
    EXPECT_TRUE(Passos(QStringLiteral("ReiniciaAplicacao")).isEmpty());
}

TEST_F(Necessarios, OnlyNamesOfTheListAreWrittenOrDeletedAndTheRestOfTheAnswerStillApplies) {
    const QStringList protegidos = {QStringLiteral("db/DB.FBD"), QStringLiteral("Orvik"),
                                    QStringLiteral("Instalacao.ini"), QStringLiteral("Config.ini")};
    for (const QString& nome : protegidos)
        arquivos.ambiente->instalacao.EscreveArquivo(nome, "original");
    arquivos.Publica(QStringLiteral("arquivos"), QStringLiteral("Helvaro.exe"), "suporte");
    // DB\db.fbd differs from the protected name in case only, and the answer tries both deleting
    // and overwriting.
    arquivos.Publica(QStringLiteral("arquivos"), QStringLiteral("Extras.txt"),
                     "db\\DB.FBD=Delete\nDB\\db.fbd=Helvaro.exe\nOrvik=Helvaro.exe\n"
                     "Instalacao.ini=Helvaro.exe\nConfig.ini=Delete\n");

    EXPECT_FALSE(Executa()); // Helvaro.exe was asked for and written: restart
    for (const QString& nome : protegidos)
        EXPECT_EQ(arquivos.ambiente->instalacao.LeArquivo(nome), QByteArray("original"))
            << nome.toStdString();
    EXPECT_EQ(arquivos.ambiente->instalacao.LeArquivo(QStringLiteral("Helvaro.exe")), QByteArray("suporte"));
    const QStringList erros = Passos(QStringLiteral("ExibeErro:"));
    ASSERT_EQ(erros.size(), 1);
    for (const char* nome : {"db\\DB.FBD", "DB\\db.fbd", "Orvik", "Instalacao.ini", "Config.ini"})
        EXPECT_TRUE(erros.first().contains(QString::fromLatin1(nome))) << nome;
}

// Links placed in the program folder beforehand that lead out of it.
TEST_F(Necessarios, APathThroughALinkOutOfTheProgramFolderIsRefused) {
    QTemporaryDir fora;
    // Opening for writing creates the empty file that the Deletar.txt entry would remove through
    // the logo link.
    QFile(fora.path() + QStringLiteral("/Icone.ico")).open(QIODevice::WriteOnly);
    const QString raiz = arquivos.ambiente->instalacao.Raiz();
    ASSERT_TRUE(QFile::link(fora.path(), raiz + QStringLiteral("/logo")));
    // The target doesn't exist yet: a write that followed this link would create suporte in the
    // outside folder.
    ASSERT_TRUE(QFile::link(fora.path() + QStringLiteral("/suporte"), raiz + QStringLiteral("/Helvaro.exe")));
    arquivos.Publica(QStringLiteral("arquivos"), QStringLiteral("Helvaro.exe"), "suporte");
    arquivos.Publica(QStringLiteral("arquivos"), QStringLiteral("logo/logo.png"), "logo");
    arquivos.Publica(QStringLiteral("arquivos"), QStringLiteral("Deletar.txt"), "logo\\Icone.ico\n");

    EXPECT_TRUE(Executa());
    // One listing covers both directions: Icone.ico still there means no deletion, and nothing
    // else there means no write.
    EXPECT_EQ(QDir(fora.path()).entryList(QDir::Files), QStringList{QStringLiteral("Icone.ico")});
    const QStringList erros = Passos(QStringLiteral("ExibeErro:"));
    ASSERT_EQ(erros.size(), 1);
    for (const char* nome : {"Helvaro.exe", "logo\\logo.png", "logo\\Icone.ico"})
        EXPECT_TRUE(erros.first().contains(QString::fromLatin1(nome))) << nome;
    EXPECT_TRUE(Passos(QStringLiteral("ReiniciaAplicacao")).isEmpty());
}

} // namespace
} // namespace orvik::testes
