/*
 * Runs the Firebird backup service on real database files in a test installation. A helper fills
 * the live database and backs it up; the tests then restore that backup whole, cut short or killed
 * midway, and check row counts, permissions and leftover files. A restore writes to
 * db/DB_BACKUP.FBD, not to the live file, and the start of TDM brings it into use, so the kill
 * test runs that start before judging the result. The killed restore is itself a test here, run in
 * a child process that gets its paths through two environment variables.
 */
#include "db/ServicoBackupFirebird.h"

#include "app/Falha.h"
#include "db/ConexaoFirebird.h"
#include "db/TDM.h"
#include "support/InstalacaoTeste.h"
#include "support/MensageiroRoteirizado.h"
#include "support/ProcessoFilho.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>

using namespace orvik;
using namespace orvik::testes;

namespace {

// Used by the kill test alone: the more rows there are, the longer a restore takes and the wider
// the window in which a kill can land inside it.
constexpr int ProdutosGrande = 60000;
const char* const VariavelCopia = "ORVIK_TESTE_RESTAURA_COPIA";
const char* const VariavelDestino = "ORVIK_TESTE_RESTAURA_DESTINO";

// The inner block destroys the query before the connection is closed, because Qt wants no query
// left on a connection that is being removed. ASSERT_TRUE needs a void function and leaves only
// this helper, not the calling test.
void Executa(const QString& arquivo, const QString& sql) {
    {
        QSqlQuery comando(ConexaoFirebird::Abre(QStringLiteral("preparo"), arquivo));
        ASSERT_TRUE(comando.exec(sql)) << sql.toStdString();
    }
    ConexaoFirebird::Fecha(QStringLiteral("preparo"));
}

// PARAMETROS rows and PRODUTOS rows of a database; -1 when it does not open or cannot be read.
std::pair<int, int> Conteudo(const QString& arquivo) {
    // Each count is set on its own, so a missing PRODUTOS table gives {n, -1}, while a Falha on
    // opening leaves {-1, -1}. The try block also ends the query's life before the connection is
    // closed.
    std::pair<int, int> contagem{-1, -1};
    try {
        QSqlQuery consulta(ConexaoFirebird::Abre(QStringLiteral("conteudo"), arquivo));
        if (consulta.exec(QStringLiteral("SELECT COUNT(*) FROM PARAMETROS")) && consulta.next())
            contagem.first = consulta.value(0).toInt();
        if (consulta.exec(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")) && consulta.next())
            contagem.second = consulta.value(0).toInt();
    } catch (const Falha&) {
    }
    ConexaoFirebird::Fecha(QStringLiteral("conteudo"));
    return contagem;
}

// The live database with `produtos` products and its backup in db/DB.FBK.
void PreparaCopia(const InstalacaoTeste& instalacao, int produtos) {
    instalacao.CopiaBancoModelo();
    Executa(instalacao.Caminho(QStringLiteral("db/DB.FBD")),
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                           "INSERT INTO PRODUTOS (PRODUTO_ID, NOME_PRODUTO, PRINCIPIO_ATIVO) VALUES (:I, "
                           "'PRODUTO ' || :I, 'PRINCIPIO ATIVO DO PRODUTO ' || :I); I = I + 1; END END")
                .arg(produtos));
    ServicoBackupFirebird::Copia(instalacao.Caminho(QStringLiteral("db/DB.FBD")),
                                 instalacao.Caminho(QStringLiteral("db/DB.FBK")));
}

QFileDevice::Permissions SoDono() {
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

// Qt also reports the current user's rights as separate User flags; masking them out leaves the
// owner, group and other bits, so the result can be compared for equality with SoDono().
QFileDevice::Permissions Permissoes(const QString& arquivo) {
    return QFile(arquivo).permissions() &
           (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

TEST(ServicoBackupFirebird, AVerifiedRestoreIsPutInPlaceOwnerOnly) {
    InstalacaoTeste instalacao;
    PreparaCopia(instalacao, 50);
    const QString destino = instalacao.Caminho(QStringLiteral("db/DB_BACKUP.FBD"));
    ServicoBackupFirebird::Restaura(instalacao.Caminho(QStringLiteral("db/DB.FBK")), destino);
    // The single PARAMETROS row comes from the model database; the 50 products come from
    // PreparaCopia.
    EXPECT_EQ(Conteudo(destino), std::make_pair(1, 50));
    EXPECT_EQ(Permissoes(destino), SoDono());
    EXPECT_EQ(Permissoes(instalacao.Caminho(QStringLiteral("db/DB.FBK"))), SoDono());
    EXPECT_FALSE(QFileInfo::exists(ServicoBackupFirebird::ArquivoParcial(destino)));
}

// A backup cut short or not a backup: the restore fails, the file it was to replace is kept and nothing
// of the attempt stays behind.
TEST(ServicoBackupFirebird, AFailedRestoreLeavesNoFileAndKeepsTheTarget) {
    InstalacaoTeste instalacao;
    PreparaCopia(instalacao, 5000);
    const QByteArray copia = instalacao.LeArquivo(QStringLiteral("db/DB.FBK"));
    // The first two cases keep the true beginning of the backup, so the damage shows only where
    // the data runs out. The third has the full size but no valid content, and the last has no
    // bytes at all.
    const struct {
        const char* caso;
        QByteArray conteudo;
    } casos[] = {
        {"metade", copia.left(copia.size() / 2)},
        {"quase inteira", copia.left(copia.size() - 4096)},
        {"lixo", QByteArray(copia.size(), '\x5a')},
        {"vazia", QByteArray()},
    };
    const QString destino = instalacao.Caminho(QStringLiteral("db/DB_BACKUP.FBD"));
    for (const auto& caso : casos) {
        instalacao.EscreveArquivo(QStringLiteral("db/CORTADA.FBK"), caso.conteudo);
        // Written anew for each case, so the check below cannot pass or fail because of what an
        // earlier case left.
        instalacao.EscreveArquivo(QStringLiteral("db/DB_BACKUP.FBD"), "anterior");
        EXPECT_THROW(
            ServicoBackupFirebird::Restaura(instalacao.Caminho(QStringLiteral("db/CORTADA.FBK")), destino),
            Falha)
            << caso.caso;
        EXPECT_EQ(instalacao.LeArquivo(QStringLiteral("db/DB_BACKUP.FBD")), QByteArray("anterior"))
            << caso.caso;
        EXPECT_FALSE(QFileInfo::exists(ServicoBackupFirebird::ArquivoParcial(destino))) << caso.caso;
    }
}

// The restore the parent test kills.
TEST(ServicoBackupFirebirdFilho, Restaura) {
    // In an ordinary run the variable is unset and the test is skipped; only the parent test sets
    // it.
    if (qEnvironmentVariableIsEmpty(VariavelCopia))
        GTEST_SKIP() << "só como processo filho";
    // Sent before the restore begins, since the parent holds back its kill until it has read this
    // line.
    AvisaPai(QStringLiteral("restaurando"));
    ServicoBackupFirebird::Restaura(qEnvironmentVariable(VariavelCopia),
                                    qEnvironmentVariable(VariavelDestino));
    AvisaPai(QStringLiteral("restaurado"));
}

// Takes bare file names, not paths. An empty file does not count, so true means that data has
// already been written.
bool TemArquivoNovo(const QString& pasta, const QStringList& conhecidos) {
    for (const QFileInfo& arquivo : QDir(pasta).entryInfoList(QDir::Files))
        if (!conhecidos.contains(arquivo.fileName()) && arquivo.size() > 0)
            return true;
    return false;
}

// A restore killed at any moment never reaches the live database: the next start opens it as it was.
TEST(ServicoBackupFirebird, ARestoreKilledAnywhereLeavesTheLiveDatabaseAtTheNextStart) {
    InstalacaoTeste instalacao;
    PreparaCopia(instalacao, ProdutosGrande);
    const QString vivo = instalacao.Caminho(QStringLiteral("db/DB.FBD"));
    const QString modelo = instalacao.Caminho(QStringLiteral("db/VIVO.FBD"));
    // A pristine copy is needed because every start may replace the live file with a finished
    // restore.
    ASSERT_TRUE(QFile::copy(vivo, modelo));
    int intactos = 0;
    int duranteRestauracao = 0;
    const int tentativas = TentativasMorte();
    for (int tentativa = 0; tentativa < tentativas; ++tentativa) {
        // QFile::copy refuses to overwrite, so the live file has to go first.
        QFile::remove(vivo);
        ASSERT_TRUE(QFile::copy(modelo, vivo));
        {
            ProcessoFilho filho(
                QStringLiteral("ServicoBackupFirebirdFilho.Restaura"),
                {{QString::fromLatin1(VariavelCopia), instalacao.Caminho(QStringLiteral("db/DB.FBK"))},
                 {QString::fromLatin1(VariavelDestino),
                  instalacao.Caminho(QStringLiteral("db/DB_BACKUP.FBD"))}});
            ASSERT_TRUE(filho.EsperaLinha(QStringLiteral("restaurando"))) << filho.Erros().toStdString();
            // The first attempt waits until the restore has put data on disk, so at least one kill
            // comes after writing has begun. Later attempts may also strike before that.
            if (tentativa == 0)
                while (!TemArquivoNovo(
                    instalacao.Caminho(QStringLiteral("db")),
                    {QStringLiteral("DB.FBD"), QStringLiteral("DB.FBK"), QStringLiteral("VIVO.FBD")}))
                    QThread::msleep(1);
            EsperaAleatoria(tentativa, 1500);
            filho.Mata();
        }
        // Counted before the start below, which takes DB_BACKUP.FBD away. A missing file means the
        // kill came before the restore was put in place; an existing one means the restore had
        // finished.
        duranteRestauracao += !QFileInfo::exists(instalacao.Caminho(QStringLiteral("db/DB_BACKUP.FBD")));
        MensageiroRoteirizado mensageiro;
        {
            // The block ends dm before Conteudo opens the same file through a connection of its
            // own.
            TDM dm(mensageiro);
            EXPECT_TRUE(dm.DataModuleCreate()) << "tentativa " << tentativa;
        }
        const auto conteudo = Conteudo(vivo);
        // Holds for both outcomes: either the old live file stayed, or a complete restore with the
        // same 60000 products took its place.
        EXPECT_EQ(conteudo, std::make_pair(1, ProdutosGrande)) << "tentativa " << tentativa;
        intactos += conteudo == std::make_pair(1, ProdutosGrande);
        // A killed process cannot clean up after itself, so a partial file it left must be gone
        // once the start has run.
        EXPECT_FALSE(QFileInfo::exists(
            ServicoBackupFirebird::ArquivoParcial(instalacao.Caminho(QStringLiteral("db/DB_BACKUP.FBD")))));
    }
    std::printf("restauração interrompida: %d de %d bancos intactos, %d mortes durante a restauração\n",
                intactos, tentativas, duranteRestauracao);
}

} // namespace
