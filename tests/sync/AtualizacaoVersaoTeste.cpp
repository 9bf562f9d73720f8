/*
 * Tests the self-update step against a copy of the running test program, installed in a temporary
 * environment as "Orvik". Each test publishes some variant of that binary, runs AtualizacaoVersao
 * through the fixture, and then compares requests, recorded steps, files on disk and the shutdown
 * flag. Variants start from ComVersao, which raises the version record and so leaves the old
 * signature not matching; signing has to come after it. A true result lets the task chain go on,
 * while false stops it, both after a successful install and after a refused or withdrawn download.
 */
#include "AmbienteArquivos.h"

#include "platform/VersaoArquivo.h"
#include "support/AssinaturaTeste.h"
#include "sync/AtualizacaoVersao.h"
#include "sync/LoginServidor.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cstring>
#include <elf.h>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

const QString NovaVersao = QStringLiteral("MensagemTempo:10:Existe uma nova versão para atualizar!\rFique "
                                          "tranquilo nada do que está fazendo será perdido!");
const QString Problema =
    QStringLiteral("MensagemTempo:5:Houve um problema ao tentar atualizar a versão!\rO Torvane será "
                   "reiniciado para realizar uma "
                   "nova tentativa. \rFique tranquilo nada do que está fazendo será perdido!");

// Reading the test binary itself gives a real ELF image with a version record that ComVersao can
// patch. The check is EXPECT because gtest's ASSERT macros only work in functions returning void.
QByteArray ProgramaDeTeste() {
    QFile arquivo(QCoreApplication::applicationFilePath());
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    return arquivo.readAll();
}

// The same program with a higher version record (the four numbers of the section ".orvik_versao"), its
// signature left as it was.
QByteArray ComVersao(QByteArray programa, const std::array<quint16, 4>& versao) {
    // Headers are copied out with memcpy since the byte buffer promises no alignment for the ELF
    // structs.
    Elf64_Ehdr cabecalho;
    std::memcpy(&cabecalho, programa.constData(), sizeof cabecalho);
    // Section headers lie in one table from e_shoff, 64 bytes each, so index 3 is read at e_shoff
    // + 192.
    const auto secao = [&](unsigned indice) {
        Elf64_Shdr s;
        std::memcpy(&s, programa.constData() + cabecalho.e_shoff + indice * sizeof(Elf64_Shdr), sizeof s);
        return s;
    };
    // sh_name is only an offset into this string table, so the table's own header must be read
    // before any name can be compared.
    const Elf64_Shdr nomes = secao(cabecalho.e_shstrndx);
    for (unsigned i = 0; i < cabecalho.e_shnum; ++i) {
        const Elf64_Shdr atual = secao(i);
        if (std::strcmp(programa.constData() + nomes.sh_offset + atual.sh_name, ".orvik_versao") == 0) {
            std::memcpy(programa.data() + atual.sh_offset, versao.data(), sizeof(quint16) * 4);
            return programa;
        }
    }
    ADD_FAILURE() << "sem registro de versão";
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with an
    // empty array.
    return {};
}

class Versao : public ::testing::Test {
protected:
    Versao() {
        executavel = arquivos.ambiente->instalacao.Caminho(QStringLiteral("Orvik"));
        arquivos.ambiente->instalacao.EscreveArquivo(QStringLiteral("Orvik"), original);
        QFile::setPermissions(executavel, QFile::permissions(executavel) | QFile::ExeOwner);
    }

    // Builds a new AtualizacaoVersao for each call, as a freshly started program would. A test
    // about what one run remembers must keep its own object instead.
    bool Executa() {
        AtualizacaoVersao versao(executavel);
        return versao.Executa(*arquivos.ambiente->contexto, QStringLiteral("AtualizaGeral"));
    }
    QByteArray Local(const QString& relativo) const {
        return arquivos.ambiente->instalacao.LeArquivo(relativo);
    }
    QStringList Passos(const QString& inicio) const { return arquivos.ambiente->passos.Com(inicio); }

    AmbienteArquivos arquivos;
    // Initialised before the constructor body, which writes these bytes to disk. Tests compare
    // against it to tell whether the installed program was replaced.
    const QByteArray original = ProgramaDeTeste();
    QString executavel;
};

TEST_F(Versao, WithoutANewerVersionTheChainGoesOnWithoutADownload) {
    EXPECT_TRUE(Executa());
    EXPECT_EQ(arquivos.MetodosPedidos(), QStringList{QStringLiteral("CheckVersao")});
    EXPECT_EQ(Passos(QStringLiteral("TextoAtualizacao:")),
              (QStringList{QStringLiteral("TextoAtualizacao:Verificando versão do aplicativo!"),
                           QStringLiteral("TextoAtualizacao:Aplicativo atualizado!")}));
    // The request names the program "Orvik.exe" although the installed file is "Orvik", and its
    // version is read from that file.
    EXPECT_EQ(arquivos.ambiente->Requisicoes().last().toObject().value(QLatin1String("Corpo")).toString(),
              QStringLiteral("{\"Aplicativos\":[{\"Nome\":\"Orvik.exe\",\"Versao\":\"%1\"}]}")
                  .arg(VersaoArquivo(executavel)));
}

TEST_F(Versao, AnAnswerThatTheProgramIsCurrentWritesNothingAndFails) {
    arquivos.Publica(QStringLiteral("versoes"), QStringLiteral("Orvik.exe"),
                     ComVersao(original, {9, 0, 0, 0}));
    // Between the check and the download the server withdraws the version.
    arquivos.ambiente->passos.aoPassar = [&](const QString& passo) {
        if (passo == QStringLiteral("TextoAtualizacao:Download versão!"))
            arquivos.Retira(QStringLiteral("versoes"), QStringLiteral("Orvik.exe"));
    };
    EXPECT_FALSE(Executa());
    EXPECT_EQ(arquivos.MetodosPedidos(),
              (QStringList{QStringLiteral("CheckVersao"), QStringLiteral("DownloadVersao")}));
    EXPECT_FALSE(arquivos.Existe(QStringLiteral("Conexoes/Versoes/Orvik.exe")));
    // A withdrawn version is not treated as a broken download: no restart is requested.
    EXPECT_TRUE(Passos(QStringLiteral("ReiniciaAplicacao")).isEmpty());
    EXPECT_TRUE(arquivos.ambiente->estado.Conexao().TokenServidor.isEmpty()); // the download drops it
}

TEST_F(Versao, AValidNewerExecutableIsInstalledAndStarted) {
    // Patch first, sign second; the reverse order would give a signature for other content, which
    // the update refuses.
    const QByteArray nova = AssinadoPelaChaveDoBuild(ComVersao(original, {9, 0, 0, 2}));
    arquivos.Publica(QStringLiteral("versoes"), QStringLiteral("Orvik.exe"), nova);
    // An existing backup forces the update to move it aside before storing the current program
    // under the same name.
    arquivos.ambiente->instalacao.EscreveArquivo(QStringLiteral("Conexoes/Versoes/Backup/Orvik"), "anterior");
    // Puts something in the queue, so that finding it empty at the end shows the update cleared
    // it.
    arquivos.ambiente->estado.AdicionaTarefa(QStringLiteral("AtualizaGeral"));

    // False even on success, because the program is about to restart and the remaining tasks must
    // not run.
    EXPECT_FALSE(Executa());
    EXPECT_EQ(Local(QStringLiteral("Orvik")), nova);
    EXPECT_EQ(VersaoArquivo(executavel), QStringLiteral("9.0.0.2"));
    EXPECT_TRUE(QFileInfo(executavel).isExecutable());
    EXPECT_EQ(Local(QStringLiteral("Conexoes/Versoes/Backup/Orvik")), original);
    // The earlier backup carries the moment of the replacement, day first.
    const QString momento = arquivos.ambiente->relogio.Agora().toString(QStringLiteral("ddMMyyyyHHmmss"));
    // Guards the day-first order: 2 March 2026 gives 02032026, where month first would give
    // 03022026.
    ASSERT_TRUE(momento.startsWith(QStringLiteral("02032026")));
    EXPECT_EQ(Local(QStringLiteral("Conexoes/Versoes/Backup/Orvik") + momento + QStringLiteral(".exe")),
              QByteArray("anterior"));
    EXPECT_EQ(Local(QStringLiteral("OrvikDeletar.exe")), original);
    EXPECT_EQ(Local(QStringLiteral("Conexoes/Versoes/Orvik.exe")), nova);
    EXPECT_EQ(Passos(QStringLiteral("TextoAtualizacao:Subistituindo aplicativo!")).size(), 1);
    EXPECT_EQ(Passos(QStringLiteral("MensagemTempo")), QStringList{NovaVersao});
    EXPECT_EQ(Passos(QStringLiteral("ReiniciaAplicacao")),
              QStringList{QStringLiteral("ReiniciaAplicacao:") + executavel});
    EXPECT_TRUE(arquivos.ambiente->estado.FilaVazia());
    EXPECT_TRUE(arquivos.ambiente->contexto->encerrar);
}

// Foreign programs carry our version record (a newer one) but not our signature.
TEST_F(Versao, ATruncatedForeignOrUnsignedFileIsRefusedAndTheCurrentProgramRestarts) {
    const QByteArray alterada = ComVersao(original, {9, 0, 0, 2});
    const QByteArray nova = AssinadoPelaChaveDoBuild(alterada);
    // Each case breaks one thing: the end of a validly signed file is missing, the content is no
    // program at all, or the signature is absent, made for the unpatched bytes, or made with
    // another key.
    const struct {
        const char* nome;
        QByteArray conteudo;
    } casos[] = {
        {"cortado", nova.left(nova.size() - 4096)},
        {"outro arquivo", QByteArray(4 * 1024 * 1024, 'x')},
        {"sem assinatura", SemAssinatura(alterada)},
        {"com a assinatura de outro conteudo", alterada},
        {"assinado por outra chave", AssinadoPorOutraChave(alterada)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Without this, messages and restarts from earlier cases would break the exact one-element
        // comparisons below.
        arquivos.ambiente->passos.Limpa();
        arquivos.Publica(QStringLiteral("versoes"), QStringLiteral("Orvik.exe"), caso.conteudo);
        // The version is published beside the file because the block of 'x' has no record to read
        // one from.
        arquivos.Publica(QStringLiteral("versoes"), QStringLiteral("Orvik.exe.versao"), "9.0.0.3");
        // A download drops the server token, so the case before leaves none for this one.
        ASSERT_TRUE(Login(*arquivos.ambiente->contexto, QStringLiteral("N"), QStringLiteral("1001")));

        EXPECT_FALSE(Executa());
        EXPECT_EQ(Local(QStringLiteral("Orvik")), original);
        EXPECT_FALSE(arquivos.Existe(QStringLiteral("OrvikDeletar.exe")));
        EXPECT_FALSE(arquivos.Existe(QStringLiteral("Conexoes/Versoes/Backup/Orvik")));
        EXPECT_EQ(Passos(QStringLiteral("MensagemTempo")), QStringList{Problema});
        EXPECT_EQ(Passos(QStringLiteral("ReiniciaAplicacao")),
                  QStringList{QStringLiteral("ReiniciaAplicacao:") + executavel});
    }
}

// A broken publication must not restart every installation over and over: one restart, then the
// restarted program leaves the same file alone for its run; a corrected publication is installed.
TEST_F(Versao, ARefusedDownloadRestartsOnceAndIsNotTriedAgainInThatRun) {
    const QByteArray alterada = ComVersao(original, {9, 0, 0, 2});
    arquivos.Publica(QStringLiteral("versoes"), QStringLiteral("Orvik.exe"), SemAssinatura(alterada));
    // Imitates only the surroundings of a restart: shutdown flag down, steps cleared, logged in
    // again. The new run itself comes from constructing another AtualizacaoVersao.
    const auto reinicia = [&] {
        arquivos.ambiente->contexto->encerrar = false;
        arquivos.ambiente->passos.Limpa();
        ASSERT_TRUE(Login(*arquivos.ambiente->contexto, QStringLiteral("N"), QStringLiteral("1001")));
    };
    // The count covers earlier runs too, so it is only meaningful as a comparison between two
    // moments.
    const auto downloads = [&] { return arquivos.MetodosPedidos().count(QStringLiteral("DownloadVersao")); };

    EXPECT_FALSE(Executa());
    EXPECT_EQ(Passos(QStringLiteral("MensagemTempo")), QStringList{Problema});
    EXPECT_EQ(Passos(QStringLiteral("ReiniciaAplicacao")).size(), 1);

    reinicia(); // the restarted program
    // Kept for both calls below, since the refusal has to be remembered within one run.
    AtualizacaoVersao reiniciado(executavel);
    EXPECT_TRUE(reiniciado.Executa(*arquivos.ambiente->contexto, QStringLiteral("AtualizaGeral")));
    // Taken after the first call, so the check below concerns only the second one: it must add no
    // download.
    const qsizetype baixados = downloads();
    ASSERT_TRUE(Login(*arquivos.ambiente->contexto, QStringLiteral("N"), QStringLiteral("1001")));
    EXPECT_TRUE(reiniciado.Executa(*arquivos.ambiente->contexto, QStringLiteral("AtualizaGeral")));
    EXPECT_EQ(downloads(), baixados);
    EXPECT_TRUE(Passos(QStringLiteral("MensagemTempo")).isEmpty());
    EXPECT_TRUE(Passos(QStringLiteral("ReiniciaAplicacao")).isEmpty());
    EXPECT_FALSE(arquivos.ambiente->contexto->encerrar);
    EXPECT_EQ(Local(QStringLiteral("Orvik")), original);

    // The distributor publishes a sound build: the next start installs it.
    arquivos.Publica(QStringLiteral("versoes"), QStringLiteral("Orvik.exe"),
                     AssinadoPelaChaveDoBuild(alterada));
    reinicia();
    // Executa uses a new object here, so the refusal remembered by reiniciado does not carry over.
    EXPECT_FALSE(Executa());
    // Signing the same bytes a second time must give an identical result for this comparison to
    // hold.
    EXPECT_EQ(Local(QStringLiteral("Orvik")), AssinadoPelaChaveDoBuild(alterada));
    EXPECT_EQ(Passos(QStringLiteral("MensagemTempo")), QStringList{NovaVersao});
}

} // namespace
} // namespace orvik::testes
