/*
 * Gives a test a temporary program folder and the means to fill it. The working folder belongs to
 * the whole process, so objects of this class should not overlap unless nested. The database model
 * is costly to make, so it is made or found once and then copied, leaving each test free to write
 * to its own copy.
 */
#include "support/InstalacaoTeste.h"

#include "platform/PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace orvik::testes {

InstalacaoTeste::InstalacaoTeste() : pastaTrabalhoAnterior_(QDir::currentPath()) {
    EXPECT_TRUE(pasta_.isValid());
    QDir(pasta_.path()).mkpath(QStringLiteral("db"));
    PastaPrograma::Define(pasta_.path());
    QDir::setCurrent(pasta_.path());
}

// Runs before pasta_ is destroyed: some systems refuse to remove a folder that is still the
// working one.
InstalacaoTeste::~InstalacaoTeste() { QDir::setCurrent(pastaTrabalhoAnterior_); }

void InstalacaoTeste::EscreveArquivo(const QString& relativo, const QByteArray& conteudo) const {
    const QString caminho = Caminho(relativo);
    QDir().mkpath(QFileInfo(caminho).path());
    QFile arquivo(caminho);
    // A failure leaves only this function; the calling test goes on, already marked as failed.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    arquivo.write(conteudo);
}

QByteArray InstalacaoTeste::LeArquivo(const QString& relativo) const {
    QFile arquivo(Caminho(relativo));
    // A file that is missing or can't be opened reads the same as an empty one.
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

void InstalacaoTeste::DefineEmpresa(const QString& nome) const {
    EscreveArquivo(QStringLiteral("db/config.txt"), nome.toUtf8() + "\r\n");
}

void InstalacaoTeste::CopiaBancoModelo(const QString& relativo) const {
    const QString destino = Caminho(relativo);
    QDir().mkpath(QFileInfo(destino).path());
    // QFile::copy never overwrites, so an earlier copy has to go first.
    QFile::remove(destino);
    ASSERT_TRUE(QFile::copy(BancoModelo(), destino));
    // The copy brings the model's permissions along, and a read-only model would give a database
    // no test could write to.
    QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

namespace {

bool criaBancoModelo(const QString& caminho) {
    QProcess admin;
    admin.start(QStringLiteral(ORVIK_ADMIN), {QStringLiteral("cria-banco"), caminho});
    // A program that can't start also fails the wait, and the exit code means something only after
    // a normal exit.
    const bool criado =
        admin.waitForFinished(120000) && admin.exitStatus() == QProcess::NormalExit && admin.exitCode() == 0;
    EXPECT_TRUE(criado) << admin.readAllStandardError().toStdString();
    return criado;
}

} // namespace

// Made by the seed command of orvik-admin: an empty database migrated once to the current schema. CTest
// makes it once per run (fixture "banco_modelo"); a test program started by hand makes its own when that
// one is missing or older than the tool.
QString InstalacaoTeste::BancoModelo() {
    static QTemporaryDir pasta;
    static const QString arquivo = [] {
        const QFileInfo compartilhado(QStringLiteral(ORVIK_BANCO_MODELO));
        // With the tool built at 10:05, a model from 10:00 is passed over and a new one made; one
        // from 10:06 is used.
        if (compartilhado.isFile() && compartilhado.lastModified() >= QFileInfo(QStringLiteral(ORVIK_ADMIN)).lastModified())
            return compartilhado.absoluteFilePath();
        const QString caminho = pasta.path() + QStringLiteral("/MODELO.FBD");
        criaBancoModelo(caminho);
        return caminho;
    }();
    return arquivo;
}

} // namespace orvik::testes
