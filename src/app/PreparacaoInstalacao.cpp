/*
 * Prepares the program folder by deleting files left from earlier updates and creating the folders
 * the exchanges use, and separately decides maintenance mode. Paths of the program folder go
 * through PastaPrograma, while the maintenance check looks in the working folder. A deletion that
 * fails is not reported to the caller.
 */
#include "app/PreparacaoInstalacao.h"

#include "app/ArquivosInstalacao.h"
#include "app/Utilitarios.h"
#include "ConfiguracaoBuild.h"
#include "platform/Computador.h"
#include "platform/PastaPrograma.h"
#include "platform/Relogio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvik::PreparacaoInstalacao {

namespace {
constexpr int TentativasApagarAtualizador = 10;
constexpr int EsperaApagarAtualizadorMs = 1000;

// The isFile test leaves a folder of the same name alone.
void apagaSeExistir(const QString& nomeDocumentado) {
    const QString caminho = PastaPrograma::Caminho(nomeDocumentado);
    if (QFileInfo(caminho).isFile())
        QFile::remove(caminho);
}
} // namespace

bool CalculaModoDebug() {
    QString nome = NomeComputador();
    // An apostrophe in the computer name is doubled before the comparison, so the build's value
    // matches such a name only in its doubled form.
    nome.replace(QLatin1Char('\''), QLatin1String("''"));
    return nome.trimmed() == QString::fromUtf8(build::ComputadorManutencao) &&
           QFileInfo(QStringLiteral("Debug.txt")).isFile();
}

void ApagaSobrasAtualizacao() {
    QDir pasta(PastaPrograma::Raiz());
    const QStringList arquivos = pasta.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& arquivo : arquivos)
        if (arquivo.contains(QLatin1String("Deletar"), Qt::CaseInsensitive))
            pasta.remove(arquivo);

    const QString atualizador = PastaPrograma::Caminho(QStringLiteral("OrvikDeletar.exe"));
    // Removal is tried at most 10 times with 9 waits between: the tenth failure finds 10 < 10
    // false and ends the loop without another wait. That bounds the waiting requested here to 9
    // seconds.
    for (int tentativa = 1; QFileInfo::exists(atualizador) && !QFile::remove(atualizador) &&
                            tentativa < TentativasApagarAtualizador;
         ++tentativa)
        Relogio::Atual().Espera(EsperaApagarAtualizadorMs);
}

void ApagaSobrasFirebird() {
    for (const QString& arquivo : ArquivosInstalacao::Firebird()) {
        // With n = 0 this is the last backslash, counted from 1, so left(barra) keeps it:
        // "intl\fbintl.conf" gives 5 and splits into "intl\" and "fbintl.conf". A name without a
        // backslash gives 0 and gets the prefix at its start.
        const int barra = PosicaoOcorrencia(QStringLiteral("\\"), arquivo, 0);
        apagaSeExistir(arquivo.left(barra) + QStringLiteral("Deletar") + arquivo.mid(barra));
    }
    apagaSeExistir(QStringLiteral("Quirocli.exe"));
    apagaSeExistir(QStringLiteral("DB.FBD"));
}

void CriaPastas() {
    static const char* const pastas[] = {"Conexoes\\Enviar\\Backup",
                                         "Conexoes\\Receber\\Backup",
                                         "Pedidos\\Envio\\Backup",
                                         "Dicionarios\\Backup",
                                         "Conexoes\\Receber\\Atualizacao",
                                         "Conexoes\\Receber\\Arquivos",
                                         "Conexoes\\Receber\\Retorno",
                                         "Conexoes\\Versoes\\Atualizador\\Backup",
                                         "Banners",
                                         "Banners Promocionais",
                                         "Logo"};
    // mkpath also succeeds for a folder that already exists, so this can run again on a prepared
    // installation.
    for (const char* pasta : pastas)
        QDir().mkpath(PastaPrograma::Caminho(QString::fromLatin1(pasta)));
}

} // namespace orvik::PreparacaoInstalacao
