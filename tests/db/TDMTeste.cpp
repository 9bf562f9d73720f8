/*
 * Checks how the start of TDM picks, connects and reports its database. Each test lays out files
 * in a test installation, builds TDM with a scripted messenger, calls DataModuleCreate and then
 * compares the return value, the recorded messages and the files on disk. TDM receives no path, so
 * the installation has to be set up before it is created. One message means that no database was
 * found; two mean that connecting failed at least once, even where the start succeeds in the end.
 */
#include "db/TDM.h"

#include "db/ConexaoFirebird.h"
#include "support/InstalacaoTeste.h"
#include "support/MensageiroRoteirizado.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// Compared with the recorded message character by character, line breaks included, so a change of
// wording in TDM has to be repeated here.
QString textoNaoExiste(const testes::InstalacaoTeste& instalacao) {
    return QStringLiteral("O arquivo de Banco de Dados: \n") +
           instalacao.Caminho(QStringLiteral("db/DB.FBD")) + QStringLiteral("\", \nnão existe!");
}

// Expected as the second message, after the simple one, whenever a connection attempt fails.
QString textoErroConexao(const testes::InstalacaoTeste& instalacao) {
    return QStringLiteral("Erro ao conectar no Banco de Dados\nO arquivo \"") +
           instalacao.Caminho(QStringLiteral("db/DB.FBD")) +
           QStringLiteral("\", \npode estar sendo utilizado em outro processo!");
}

// Firebird stores unquoted names in upper case, so tabela must be given that way. A query that
// fails also returns false, just like a missing table.
bool temTabela(const QSqlDatabase& banco, const QString& tabela) {
    QSqlQuery consulta(banco);
    consulta.prepare(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :nome"));
    consulta.bindValue(QStringLiteral(":nome"), tabela);
    return consulta.exec() && consulta.next();
}

// The query and the database handle end with the inner block, before the connection they use is
// closed.
void criaTabelaMarca(const QString& arquivo) {
    {
        QSqlDatabase banco = ConexaoFirebird::Abre(QStringLiteral("marca"), arquivo);
        QSqlQuery(banco).exec(QStringLiteral("CREATE TABLE MARCA_RESTAURADO (X INTEGER)"));
    }
    ConexaoFirebird::Fecha(QStringLiteral("marca"));
}

} // namespace

TEST(TDM, RestauradoSubstituiOVivoESome) {
    testes::InstalacaoTeste instalacao;
    instalacao.CopiaBancoModelo(QStringLiteral("db/DB.FBD"));
    instalacao.CopiaBancoModelo(QStringLiteral("db/DB_BACKUP.FBD"));
    // Both files are copies of the same model, so this table is the only way to tell them apart.
    // Finding it through dm's connection proves that the restored file became the live one.
    criaTabelaMarca(instalacao.Caminho(QStringLiteral("db/DB_BACKUP.FBD")));

    testes::MensageiroRoteirizado mensageiro;
    TDM dm(mensageiro);
    ASSERT_TRUE(dm.DataModuleCreate());
    EXPECT_TRUE(temTabela(dm.conexao(), QStringLiteral("MARCA_RESTAURADO")));
    // If the file stayed, the next start would find it again and put it over newer live data.
    EXPECT_FALSE(QFileInfo::exists(instalacao.Caminho(QStringLiteral("db/DB_BACKUP.FBD"))));
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
}

// With only the seed DB_NOVO.FBD present, the start has to create db/DB.FBD from it and leave the
// seed where it was.
TEST(TDM, SementeCopiadaEMantida) {
    testes::InstalacaoTeste instalacao;
    instalacao.CopiaBancoModelo(QStringLiteral("DB_NOVO.FBD"));
    testes::MensageiroRoteirizado mensageiro;
    TDM dm(mensageiro);
    ASSERT_TRUE(dm.DataModuleCreate());
    EXPECT_TRUE(dm.Conectado());
    EXPECT_TRUE(QFileInfo::exists(instalacao.Caminho(QStringLiteral("DB_NOVO.FBD"))));
    EXPECT_TRUE(QFileInfo::exists(instalacao.Caminho(QStringLiteral("db/DB.FBD"))));
    EXPECT_EQ(dm.BibliotecaCliente(), QStringLiteral("gds32.dll"));
}

TEST(TDM, SemBancoNemSementeAvisaQueNaoExiste) {
    testes::InstalacaoTeste instalacao;
    testes::MensageiroRoteirizado mensageiro;
    TDM dm(mensageiro);
    EXPECT_FALSE(dm.DataModuleCreate());
    // ASSERT rather than EXPECT, because the lines below index the list and must not run on an
    // empty one.
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(mensageiro.mensagens[0].texto, textoNaoExiste(instalacao));
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Erro);
    EXPECT_EQ(mensageiro.mensagens[0].botoes, Botoes(Botao::Fechar));
}

TEST(TDM, OutraPastaDeTrabalhoConectaNaSegundaTentativa) {
    testes::InstalacaoTeste instalacao;
    instalacao.CopiaBancoModelo();
    QTemporaryDir outraPasta;
    // Changed after the installation is set up and before TDM exists, so the whole start runs with
    // relative paths resolving to an empty folder.
    QDir::setCurrent(outraPasta.path());
    testes::MensageiroRoteirizado mensageiro;
    TDM dm(mensageiro);
    ASSERT_TRUE(dm.DataModuleCreate());
    EXPECT_TRUE(dm.Conectado());
    // A successful start can still show messages: both come from the failed first attempt, and the
    // second attempt then connects.
    ASSERT_EQ(mensageiro.mensagens.size(), 2);
    EXPECT_TRUE(mensageiro.mensagens[0].simples);
    EXPECT_FALSE(mensageiro.mensagens[0].texto.isEmpty());
    EXPECT_EQ(mensageiro.mensagens[1].texto, textoErroConexao(instalacao));
}

// A file that is not a database, or not a file: both attempts fail, the user is told, nothing is touched.
TEST(TDM, BancoIlegivelTerminaSemAlterarNada) {
    const struct {
        const char* caso;
        QByteArray conteudo;
        bool pasta;
    } casos[] = {
        {"lixo", QByteArray(40000, '\x5a'), false},
        {"vazio", QByteArray(), false},
        {"pasta", QByteArray(), true},
    };
    for (const auto& caso : casos) {
        testes::InstalacaoTeste instalacao;
        // The seed is there on purpose: a start that replaced an unreadable database with it would
        // fail the content check at the end.
        instalacao.CopiaBancoModelo(QStringLiteral("DB_NOVO.FBD"));
        // Creating the inner folder makes DB.FBD itself a directory that is not empty, so its
        // survival can be checked through the child.
        if (caso.pasta)
            QDir().mkpath(instalacao.Caminho(QStringLiteral("db/DB.FBD/dentro")));
        else
            instalacao.EscreveArquivo(QStringLiteral("db/DB.FBD"), caso.conteudo);

        testes::MensageiroRoteirizado mensageiro;
        {
            // dm is destroyed before the file is examined, so anything its shutdown did to the
            // file would be noticed too.
            TDM dm(mensageiro);
            EXPECT_FALSE(dm.DataModuleCreate()) << caso.caso;
            EXPECT_FALSE(dm.Conectado()) << caso.caso;
        }
        ASSERT_EQ(mensageiro.mensagens.size(), 2) << caso.caso;
        EXPECT_TRUE(mensageiro.mensagens[0].simples);
        EXPECT_EQ(mensageiro.mensagens[1].texto, textoErroConexao(instalacao)) << caso.caso;
        if (caso.pasta)
            EXPECT_TRUE(QFileInfo(instalacao.Caminho(QStringLiteral("db/DB.FBD/dentro"))).isDir());
        else
            EXPECT_EQ(instalacao.LeArquivo(QStringLiteral("db/DB.FBD")), caso.conteudo) << caso.caso;
    }
}

// Another process holding the database: the engine refuses a second process, the start ends cleanly.
TEST(TDM, BancoPresoPorOutroProcessoTerminaSemAlterarNada) {
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb (firebird3.0-utils) não instalado";
    testes::InstalacaoTeste instalacao;
    instalacao.CopiaBancoModelo();
    QProcess outro;
    outro.start(isql, {QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                       instalacao.Caminho(QStringLiteral("db/DB.FBD"))});
    ASSERT_TRUE(outro.waitForStarted());
    outro.write("SELECT 'conectado' FROM RDB$DATABASE;\n");
    // A started process has not necessarily attached yet. Waiting for its output gives isql time
    // to open the database before TDM tries.
    ASSERT_TRUE(outro.waitForReadyRead(10000));
    const QByteArray antes = instalacao.LeArquivo(QStringLiteral("db/DB.FBD"));

    testes::MensageiroRoteirizado mensageiro;
    {
        TDM dm(mensageiro);
        EXPECT_FALSE(dm.DataModuleCreate());
    }
    ASSERT_EQ(mensageiro.mensagens.size(), 2);
    EXPECT_EQ(mensageiro.mensagens[1].texto, textoErroConexao(instalacao));
    // End of input makes isql quit; waiting for that lets go of the file before it is read again.
    outro.closeWriteChannel();
    outro.waitForFinished(10000);
    // Only the sizes are compared, since the other process runs a transaction of its own and may
    // change bytes in the file.
    EXPECT_EQ(instalacao.LeArquivo(QStringLiteral("db/DB.FBD")).size(), antes.size());
}
