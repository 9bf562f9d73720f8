/*
 * Gives tests a server with files to hand out and a session already logged in to it. The folders
 * are created first, because their paths are the server's start arguments. After the login the
 * task queue and the recorded steps are emptied, so a test sees only what it causes itself, while
 * the login stays in the server's request list and is filtered out when that list is read.
 */
#include "AmbienteArquivos.h"

#include "sync/LoginServidor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvik::testes {

namespace {
// Entry i here belongs to entry i of Opcoes, so a new folder needs its option at the same
// position.
const QStringList Pastas = {QStringLiteral("versoes"), QStringLiteral("arquivos"), QStringLiteral("firebird"),
                            QStringLiteral("banners"), QStringLiteral("promocionais")};
const QStringList Opcoes = {QStringLiteral("--pasta-versoes"), QStringLiteral("--pasta-arquivos"),
                            QStringLiteral("--pasta-arquivos-firebird"), QStringLiteral("--pasta-banners"),
                            QStringLiteral("--pasta-banners-promocionais")};
} // namespace

AmbienteArquivos::AmbienteArquivos() {
    QStringList argumentos;
    for (qsizetype i = 0; i < Pastas.size(); ++i) {
        QDir(publicadas.path()).mkpath(Pastas[i]);
        argumentos << Opcoes[i] << publicadas.path() + QLatin1Char('/') + Pastas[i];
    }
    ambiente = std::make_unique<AmbienteComunicacao>(argumentos);
    ambiente->SessaoDe(QStringLiteral("1001"));
    // gtest's fatal assertions cannot be used in a constructor, so a failed login marks the test
    // as failed and setup goes on.
    EXPECT_TRUE(Login(*ambiente->contexto, QStringLiteral("N"), QStringLiteral("1001")));
    ambiente->estado.LimpaFila();
    ambiente->passos.Limpa();
}

void AmbienteArquivos::Publica(const QString& pasta, const QString& nome, const QByteArray& conteudo) const {
    const QString caminho = publicadas.path() + QLatin1Char('/') + pasta + QLatin1Char('/') + nome;
    // The name may contain subfolders: "a/b.txt" creates "a" first, as opening a file for writing
    // does not.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
}

void AmbienteArquivos::Retira(const QString& pasta, const QString& nome) const {
    QFile::remove(publicadas.path() + QLatin1Char('/') + pasta + QLatin1Char('/') + nome);
}

bool AmbienteArquivos::Existe(const QString& relativo) const {
    return QFileInfo::exists(ambiente->instalacao.Caminho(relativo));
}

QStringList AmbienteArquivos::MetodosPedidos() const {
    QStringList metodos;
    // Order and repeats are kept, and only the last part of the path is returned:
    // ".../TSMExemplo/ValidaUsuario" gives "ValidaUsuario".
    for (const QString& caminho : ambiente->CaminhosPedidos())
        if (!caminho.endsWith(QLatin1String("/Login")))
            metodos.append(caminho.section(QLatin1Char('/'), -1));
    return metodos;
}

} // namespace orvik::testes
