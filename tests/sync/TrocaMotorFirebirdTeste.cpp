/*
 * Runs TrocaMotorFirebird against a Firebird database in a test installation and checks the files,
 * rows and user-interface steps it leaves behind. The replacement has two stages. Executa makes
 * the backup, sets old files aside and leaves a restored copy beside the live database;
 * ProdutosNaProximaPartida then plays the following start, which either takes that copy over or
 * keeps the live file. The number of rows in PRODUTOS shows which database ended up in use. The
 * tests expect false from Executa when a restart is due and true when nothing had to be replaced.
 */
#include "AmbienteArquivos.h"

#include "app/PreparacaoInstalacao.h"
#include "db/ConexaoFirebird.h"
#include "db/RestauracaoPendente.h"
#include "db/TDM.h"
#include "support/MensageiroRoteirizado.h"
#include "sync/TrocaMotorFirebird.h"

#include <QFileInfo>
#include <QSqlQuery>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

// Names with Windows separators, as TrocaMotorFirebird receives them. The first test turns the
// separators into slashes to publish the files but leaves them in the contents, which the byte
// comparisons there rely on.
const QStringList ArquivosMotor = {QStringLiteral("plugins\\engine12.dll"), QStringLiteral("fbclient.dll"),
                                   QStringLiteral("intl\\fbintl.conf")};

// Asks the running engine, so that a test can request exactly the version in use without a fixed
// number. A failed query gives an empty string.
QString VersaoDoMotor(const AmbienteComunicacao& ambiente) {
    QSqlQuery consulta(ambiente.contexto->Banco());
    consulta.exec(QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE"));
    return consulta.next() ? consulta.value(0).toString() : QString();
}

// Counts under a connection of its own, apart from the worker's. The result -1 means that the file
// could not be read, which keeps a broken copy distinct from an empty table.
int Produtos(const QString& arquivo) {
    const QString nome = QStringLiteral("contagem");
    int linhas = -1;
    {
        // The block ends the query's life before Fecha: Qt does not allow a connection to be
        // removed while a query still uses it.
        QSqlQuery consulta(ConexaoFirebird::Abre(nome, arquivo));
        if (consulta.exec(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")) && consulta.next())
            linhas = consulta.value(0).toInt();
    }
    ConexaoFirebird::Fecha(nome);
    return linhas;
}

// Qt reports the rights of the current user beside those of the owner. For a file of mode 0600
// owned by the runner it gives ReadOwner, WriteOwner, ReadUser and WriteUser; without the user
// bits the first two remain and can be compared with SoDono.
QFileDevice::Permissions Permissoes(const QString& arquivo) {
    return QFile(arquivo).permissions() &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// Mode 0600: nothing for the group or others, and no execute bit.
const QFileDevice::Permissions SoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A rename within a file system keeps the inode and a copy gets a new one, so this tells a moved
// file from a copied one. The result is 0 when the file cannot be examined.
ino_t Inode(const QString& arquivo) {
    struct stat dados {};
    return ::stat(QFile::encodeName(arquivo).constData(), &dados) == 0 ? dados.st_ino : 0;
}

// The next start of the program, after the end of this run: the worker's connection is the last one.
int ProdutosNaProximaPartida(AmbienteComunicacao& ambiente, MensageiroRoteirizado& mensageiro,
                             bool fimDaExecucao = true) {
    // Needs the worker's connection, so it comes before Fecha. Passing false leaves it out and
    // plays a run that was cut off before it could record its end.
    if (fimDaExecucao)
        RestauracaoPendente::Conclui(ambiente.contexto->Banco());
    // The steps below may put another file in the place of db/DB.FBD, so the worker must no longer
    // hold it open.
    ConexaoFirebird::Fecha(QStringLiteral("comunica_teste"));
    PreparacaoInstalacao::ApagaSobrasAtualizacao();
    PreparacaoInstalacao::ApagaSobrasFirebird();
    TDM dm(mensageiro);
    if (!dm.DataModuleCreate())
        return -1;
    // Declared after dm and therefore destroyed before it, so the query never outlives the
    // connection it uses.
    QSqlQuery consulta(dm.conexao());
    return consulta.exec(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")) && consulta.next()
               ? consulta.value(0).toInt()
               : -1;
}

// Follows a complete replacement through both stages. Two products are inserted first, so 2 is the
// expected count in DB25.FBD, in the restored copy and at last in the live database.
TEST(TrocaMotor, AnotherEngineVersionIsBackedUpReplacedRestoredAndTakenOverAtTheNextStart) {
    AmbienteArquivos arquivos;
    AmbienteComunicacao& ambiente = *arquivos.ambiente;
    ambiente.Sql(QStringLiteral("insert into produtos (produto_id) values (1)"));
    ambiente.Sql(QStringLiteral("insert into produtos (produto_id) values (2)"));
    ambiente.instalacao.EscreveArquivo(QStringLiteral("plugins/engine12.dll"), "antigo");
    // This library is not in ArquivosMotor and no successor is published, so it shows that old
    // files are set aside even when nothing new takes their name.
    ambiente.instalacao.EscreveArquivo(QStringLiteral("icudt30.dll"), "icu antigo");
    // Each file carries its own name as content, so a file written to the wrong place fails the
    // comparison.
    for (const QString& nome : ArquivosMotor)
        arquivos.Publica(QStringLiteral("firebird"),
                         QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/')), "novo " + nome.toUtf8());

    // The requested version differs from that of the running engine, which is what starts the
    // replacement. The last argument comes back in the ReiniciaAplicacao step checked below.
    TrocaMotorFirebird troca(QStringLiteral("0.0.1"), ArquivosMotor, QStringLiteral("/programa/Orvik"));
    EXPECT_FALSE(troca.Executa(*ambiente.contexto, QStringLiteral("AtualizaGeral")));

    EXPECT_TRUE(arquivos.Existe(QStringLiteral("db/DB.FBK")));
    // These files hold the data of the live database, so they must be as closed to other accounts
    // as SoDono says.
    for (const char* arquivo : {"db/DB.FBK", "db/DB25.FBD", "db/DB_RESTAURADO.FBD"})
        EXPECT_EQ(Permissoes(ambiente.instalacao.Caminho(QLatin1String(arquivo))), SoDono) << arquivo;
    EXPECT_EQ(Produtos(ambiente.instalacao.Caminho(QStringLiteral("db/DB25.FBD"))), 2);
    // The prefix goes on the file name and not on the path: plugins/engine12.dll becomes
    // plugins/Deletarengine12.dll, in the same folder.
    EXPECT_EQ(ambiente.instalacao.LeArquivo(QStringLiteral("plugins/Deletarengine12.dll")),
              QByteArray("antigo"));
    EXPECT_EQ(ambiente.instalacao.LeArquivo(QStringLiteral("plugins/engine12.dll")),
              QByteArray("novo plugins\\engine12.dll"));
    EXPECT_EQ(ambiente.instalacao.LeArquivo(QStringLiteral("intl/fbintl.conf")),
              QByteArray("novo intl\\fbintl.conf"));
    EXPECT_EQ(ambiente.instalacao.LeArquivo(QStringLiteral("Deletaricudt30.dll")), QByteArray("icu antigo"));
    EXPECT_EQ(Produtos(ambiente.instalacao.Caminho(QStringLiteral("db/DB_RESTAURADO.FBD"))), 2);
    EXPECT_TRUE(ambiente.passos.Com(QStringLiteral("ExibeErro")).isEmpty());
    EXPECT_EQ(ambiente.passos.Com(QStringLiteral("ReiniciaAplicacao")),
              QStringList{QStringLiteral("ReiniciaAplicacao:/programa/Orvik")});

    // The next start: the restored database is taken over and what was set aside is deleted.
    const ino_t restaurado = Inode(ambiente.instalacao.Caminho(QStringLiteral("db/DB_RESTAURADO.FBD")));
    MensageiroRoteirizado mensageiro;
    EXPECT_EQ(ProdutosNaProximaPartida(ambiente, mensageiro), 2);
    // Nothing was written after the backup, so the takeover happens without a word to the user.
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
    // Both databases hold two rows, so the count alone could not tell them apart. The equal inode
    // proves that the restored file itself now bears the live name.
    EXPECT_EQ(Inode(ambiente.instalacao.Caminho(QStringLiteral("db/DB.FBD"))), restaurado);
    EXPECT_FALSE(arquivos.Existe(QStringLiteral("db/DB.FBK")));
    EXPECT_FALSE(arquivos.Existe(QStringLiteral("db/DB_RESTAURADO.FBD")));
    EXPECT_FALSE(arquivos.Existe(QStringLiteral("db/DB_BACKUP.FBD")));
    EXPECT_FALSE(arquivos.Existe(QStringLiteral("plugins/Deletarengine12.dll")));
    EXPECT_FALSE(arquivos.Existe(QStringLiteral("Deletaricudt30.dll")));
    // The clean-up removes the names with the prefix and must leave the new engine file alone.
    EXPECT_TRUE(arquivos.Existe(QStringLiteral("plugins/engine12.dll")));
}

// A server with no engine files replaces nothing: no copy is made that a later start could take for the
// live database.
TEST(TrocaMotor, WithoutEngineFilesNothingIsRestoredAndLaterWritesStay) {
    AmbienteArquivos arquivos;
    AmbienteComunicacao& ambiente = *arquivos.ambiente;
    ambiente.Sql(QStringLiteral("insert into produtos (produto_id) values (1)"));
    TrocaMotorFirebird troca(QStringLiteral("0.0.1"), ArquivosMotor, QStringLiteral("/programa/Orvik"));
    // The versions differ here too, but nothing is published, so the job ends as done and without
    // a restart.
    EXPECT_TRUE(troca.Executa(*ambiente.contexto, QStringLiteral("AtualizaGeral")));
    EXPECT_TRUE(ambiente.passos.Com(QStringLiteral("ReiniciaAplicacao")).isEmpty());
    for (const char* arquivo : {"db/DB.FBK", "db/DB25.FBD", "db/DB_BACKUP.FBD", "db/DB_RESTAURADO.FBD"})
        EXPECT_FALSE(arquivos.Existe(QLatin1String(arquivo))) << arquivo;
    // Written after Executa. If a copy made by it were taken over at the next start, the count
    // would fall back to 1 instead of reaching 3.
    ambiente.Sql(QStringLiteral("insert into produtos (produto_id) values (2)"));
    ambiente.Sql(QStringLiteral("insert into produtos (produto_id) values (3)"));
    MensageiroRoteirizado mensageiro;
    EXPECT_EQ(ProdutosNaProximaPartida(ambiente, mensageiro), 3);
}

// Names the program did not ask for are refused and told once: the database, the program and its
// settings stay as they were, and with no engine file written nothing is replaced.
TEST(TrocaMotor, OnlyTheEngineFilesOfTheListAreWritten) {
    AmbienteArquivos arquivos;
    AmbienteComunicacao& ambiente = *arquivos.ambiente;
    arquivos.Publica(QStringLiteral("firebird"), QStringLiteral("estranho"), "de fora");
    // Each line pairs a target in the installation with the published file that would fill it. The
    // three targets are outside ArquivosMotor and point at the bytes "de fora", which the checks
    // below look for.
    arquivos.Publica(QStringLiteral("firebird"), QStringLiteral("Extras.txt"),
                     "db\\DB.FBD=estranho\nOrvik=estranho\nInstalacao.ini=estranho\n");
    TrocaMotorFirebird troca(QStringLiteral("0.0.1"), ArquivosMotor, QStringLiteral("/programa/Orvik"));
    EXPECT_TRUE(troca.Executa(*ambiente.contexto, QStringLiteral("AtualizaGeral")));
    EXPECT_NE(ambiente.instalacao.LeArquivo(QStringLiteral("db/DB.FBD")), QByteArray("de fora"));
    EXPECT_FALSE(arquivos.Existe(QStringLiteral("Orvik")));
    EXPECT_NE(ambiente.instalacao.LeArquivo(QStringLiteral("Instalacao.ini")), QByteArray("de fora"));
    EXPECT_TRUE(ambiente.passos.Com(QStringLiteral("ReiniciaAplicacao")).isEmpty());
    const QStringList erros = ambiente.passos.Com(QStringLiteral("ExibeErro"));
    // Three refused names give one message. The assertion stops the test here because at(0) below
    // needs an entry.
    ASSERT_EQ(erros.size(), 1);
    for (const char* nome : {"db\\DB.FBD", "Orvik", "Instalacao.ini"})
        EXPECT_TRUE(erros.at(0).contains(QLatin1String(nome))) << nome;
}

// A copy older than the live database never replaces it: written after the backup, or a run that ended
// before it could tell. The copy is kept aside and the user told.
TEST(TrocaMotor, ACopyOlderThanTheLiveDatabaseIsKeptAsideAndTold) {
    // In the first case the run ends properly but two rows are written after the backup, so the
    // live database has 3 and the copy 1. In the second nothing is written, but the end is never
    // recorded, so the copy cannot be shown to be current; both hold 1 row, and the kept file and
    // the message make the difference.
    const struct {
        const char* caso;
        bool gravaDepois;
        bool fimDaExecucao;
    } casos[] = {
        {"gravado depois da copia", true, true},
        {"execucao interrompida", false, false},
    };
    for (const auto& caso : casos) {
        // A new installation for each case, so that files set aside in the first cannot satisfy
        // the checks of the second.
        AmbienteArquivos arquivos;
        AmbienteComunicacao& ambiente = *arquivos.ambiente;
        ambiente.Sql(QStringLiteral("insert into produtos (produto_id) values (1)"));
        // One published file of the list is enough to start the replacement; the other two names
        // are simply not offered.
        arquivos.Publica(QStringLiteral("firebird"), QStringLiteral("fbclient.dll"), "novo");
        TrocaMotorFirebird troca(QStringLiteral("0.0.1"), ArquivosMotor, QStringLiteral("/programa/Orvik"));
        EXPECT_FALSE(troca.Executa(*ambiente.contexto, QStringLiteral("AtualizaGeral"))) << caso.caso;
        if (caso.gravaDepois) {
            ambiente.Sql(QStringLiteral("insert into produtos (produto_id) values (2)"));
            ambiente.Sql(QStringLiteral("insert into produtos (produto_id) values (3)"));
        }
        MensageiroRoteirizado mensageiro;
        EXPECT_EQ(ProdutosNaProximaPartida(ambiente, mensageiro, caso.fimDaExecucao),
                  caso.gravaDepois ? 3 : 1)
            << caso.caso;
        // The kept copy still shows the state at the time of the backup, before the later inserts.
        EXPECT_EQ(Produtos(ambiente.instalacao.Caminho(QStringLiteral("db/DB_BACKUP_ANTIGO.FBD"))), 1)
            << caso.caso;
        ASSERT_EQ(mensageiro.mensagens.size(), 1) << caso.caso;
        EXPECT_EQ(
            mensageiro.mensagens[0].texto,
            QStringLiteral("A troca do motor do banco de dados não foi aplicada: o banco de dados pode ter "
                           "sido alterado depois da cópia de segurança.\nO banco de dados em uso foi mantido "
                           "e a cópia restaurada foi guardada em \"") +
                ambiente.instalacao.Caminho(QStringLiteral("db/DB_BACKUP_ANTIGO.FBD")) +
                QStringLiteral("\"."));
        // The restored file has left its old name, and the backup is deleted although it was not
        // used.
        EXPECT_FALSE(arquivos.Existe(QStringLiteral("db/DB.FBK"))) << caso.caso;
        EXPECT_FALSE(arquivos.Existe(QStringLiteral("db/DB_RESTAURADO.FBD"))) << caso.caso;
    }
}

// With the version already in use, the decision is made locally: no request reaches the server and
// no backup is written.
TEST(TrocaMotor, TheEngineOfTheBuildWithoutAnOldClientLibrarySucceedsAtOnce) {
    AmbienteArquivos arquivos;
    TrocaMotorFirebird troca(VersaoDoMotor(*arquivos.ambiente), ArquivosMotor,
                             QStringLiteral("/programa/Orvik"));
    EXPECT_TRUE(troca.Executa(*arquivos.ambiente->contexto, QStringLiteral("AtualizaGeral")));
    EXPECT_TRUE(arquivos.MetodosPedidos().isEmpty());
    EXPECT_FALSE(arquivos.Existe(QStringLiteral("db/DB.FBK")));
}

// The version matches, yet the presence of gds32.dll alone leads to a restart. Nothing is
// published here, so setting the old library aside does not depend on new engine files.
TEST(TrocaMotor, AnOldClientLibraryBesideTheCurrentEngineIsSetAsideWithARestart) {
    AmbienteArquivos arquivos;
    arquivos.ambiente->instalacao.EscreveArquivo(QStringLiteral("gds32.dll"), "antigo");
    TrocaMotorFirebird troca(VersaoDoMotor(*arquivos.ambiente), ArquivosMotor,
                             QStringLiteral("/programa/Orvik"));
    EXPECT_FALSE(troca.Executa(*arquivos.ambiente->contexto, QStringLiteral("AtualizaGeral")));
    EXPECT_TRUE(arquivos.Existe(QStringLiteral("Deletargds32.dll")));
    EXPECT_FALSE(arquivos.Existe(QStringLiteral("gds32.dll")));
    EXPECT_EQ(arquivos.ambiente->passos.Com(QStringLiteral("ReiniciaAplicacao")).size(), 1);
}

} // namespace
} // namespace orvik::testes
