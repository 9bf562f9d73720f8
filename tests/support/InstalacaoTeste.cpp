#include "support/InstalacaoTeste.h"

#include "db/ConexaoFirebird.h"
#include "platform/PastaPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvik::testes {

InstalacaoTeste::InstalacaoTeste() : pastaTrabalhoAnterior_(QDir::currentPath()) {
    EXPECT_TRUE(pasta_.isValid());
    QDir(pasta_.path()).mkpath(QStringLiteral("db"));
    PastaPrograma::Define(pasta_.path());
    QDir::setCurrent(pasta_.path());
}

InstalacaoTeste::~InstalacaoTeste() { QDir::setCurrent(pastaTrabalhoAnterior_); }

void InstalacaoTeste::EscreveArquivo(const QString& relativo, const QByteArray& conteudo) const {
    const QString caminho = Caminho(relativo);
    QDir().mkpath(QFileInfo(caminho).path());
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    arquivo.write(conteudo);
}

QByteArray InstalacaoTeste::LeArquivo(const QString& relativo) const {
    QFile arquivo(Caminho(relativo));
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

void InstalacaoTeste::DefineEmpresa(const QString& nome) const {
    EscreveArquivo(QStringLiteral("db/config.txt"), nome.toUtf8() + "\r\n");
}

void InstalacaoTeste::CopiaBancoModelo(const QString& relativo) const {
    const QString destino = Caminho(relativo);
    QDir().mkpath(QFileInfo(destino).path());
    QFile::remove(destino);
    ASSERT_TRUE(QFile::copy(BancoModelo(), destino));
    QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString InstalacaoTeste::BancoModelo() {
    static QTemporaryDir pasta;
    static const QString arquivo = [] {
        const QString caminho = pasta.path() + QStringLiteral("/MODELO.FBD");
        ConexaoFirebird::CriaBanco(caminho);
        return caminho;
    }();
    return arquivo;
}

} // namespace orvik::testes
