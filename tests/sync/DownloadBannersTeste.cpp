/*
 * Runs DownloadBanners for its two kinds, Promocionais and Gerais, and checks the files left on
 * disk, the atualizaBanners flag on the shared context, the messages recorded and, for promotions,
 * the request sent. A test places pictures with Local, sets up the server's side with Publica,
 * calls Executa and then lists the folder with Locais. The flag is never cleared by these helpers,
 * so a test that runs twice and checks it twice sets it to false in between.
 */
#include "AmbienteArquivos.h"

#include "sync/DownloadBanners.h"
#include "sync/TextoCompactado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

// GoogleTest builds a new fixture for each test, so the clock, faults, pictures and published
// files set through arquivos start afresh.
class Banners : public ::testing::Test {
protected:
    // Members are built before this body runs, so arquivos.ambiente can already take the insert
    // although it is declared last.
    Banners() {
        // Promotion 1234 runs through March.
        arquivos.ambiente->Sql(
            QStringLiteral("insert into tabela_promocional (tabela_id, tipo, data_inicial, data_final) "
                           "values (1234, 'P', '2026-03-01', '2026-03-31')"));
    }

    // Each call makes its own DownloadBanners; what a second run sees of the first is only what
    // stayed in the context, the folders and the server.
    bool Executa(DownloadBanners::Tipo tipo) {
        DownloadBanners banners(tipo);
        return banners.Executa(*arquivos.ambiente->contexto, QStringLiteral("AtualizaGeral"));
    }
    // Gives the names in name order, without subfolders, so expected lists must be written in that
    // order. A missing folder also gives an empty list.
    QStringList Locais(const QString& pasta) const {
        return QDir(arquivos.ambiente->instalacao.Caminho(pasta)).entryList(QDir::Files, QDir::Name);
    }
    void Local(const QString& relativo, const QByteArray& conteudo) const {
        arquivos.ambiente->instalacao.EscreveArquivo(relativo, conteudo);
    }

    AmbienteArquivos arquivos;
};

TEST_F(Banners, PromotionalPicturesFollowTheirPromotionsWindow) {
    // Three ways a name can belong to promotion 1234: the bare number, the number before "-" and
    // the number before ".". They stand in name order, since "-" sorts before ".".
    const QStringList daPromocao = {QStringLiteral("1234"), QStringLiteral("1234-natal.jpg"),
                                    QStringLiteral("1234.png")};
    for (const QString& nome : daPromocao) {
        Local(QStringLiteral("Banners Promocionais/") + nome, "imagem");
        arquivos.Publica(QStringLiteral("promocionais"), nome, "imagem");
    }
    // No promotion 77 was inserted, so this picture has to go while the three of 1234 stay.
    Local(QStringLiteral("Banners Promocionais/77-fim.jpg"), "imagem");

    EXPECT_TRUE(Executa(DownloadBanners::Tipo::Promocionais));
    EXPECT_EQ(Locais(QStringLiteral("Banners Promocionais")), daPromocao);
    EXPECT_TRUE(arquivos.ambiente->contexto->atualizaBanners); // 77's picture went
    const QJsonObject pedido =
        arquivos.ambiente->Requisicoes().last().toObject().value(QLatin1String("Json")).toObject();
    // The id goes out as JSON text; a numeric 1234 would not compare equal.
    EXPECT_EQ(pedido.value(QLatin1String("Promocoes")).toArray(),
              (QJsonArray{QJsonObject{{QStringLiteral("TabelaId"), QStringLiteral("1234")}}}));
    EXPECT_EQ(
        arquivos.ambiente->passos.Com(QStringLiteral("TextoAtualizacao:")),
        (QStringList{QStringLiteral("TextoAtualizacao:Verificando banners promocionais!"),
                     QStringLiteral("TextoAtualizacao:Verificação de banners promocionais concluída!")}));

    // After the promotion ended nothing is sent and every promotional picture goes.
    arquivos.ambiente->relogio.Define(QDateTime(QDate(2026, 4, 1), QTime(10, 0)));
    // The first run left the flag true, so without this reset the check after the second run would
    // prove nothing.
    arquivos.ambiente->contexto->atualizaBanners = false;
    // Counted before the run: an unchanged count afterwards shows that no request was made when no
    // promotion is current.
    const qsizetype pedidos = arquivos.MetodosPedidos().size();
    EXPECT_TRUE(Executa(DownloadBanners::Tipo::Promocionais));
    EXPECT_TRUE(Locais(QStringLiteral("Banners Promocionais")).isEmpty());
    EXPECT_TRUE(arquivos.ambiente->contexto->atualizaBanners);
    EXPECT_EQ(arquivos.MetodosPedidos().size(), pedidos);
}

TEST_F(Banners, DeletingAnAbsentPictureStillAsksForTheReloadAndASentPictureReplacesTheOldOne) {
    // The name is the same on both sides, so only the content tells a replaced picture ("nova")
    // from a kept one ("antiga").
    Local(QStringLiteral("Banners/capa.png"), "antiga");
    arquivos.Publica(QStringLiteral("banners"), QStringLiteral("capa.png"), "nova");
    arquivos.Publica(QStringLiteral("banners"), QStringLiteral("Substituir.txt"), "capa.png\n");
    arquivos.Publica(QStringLiteral("banners"), QStringLiteral("Deletar.txt"), "ausente.jpg\n");

    EXPECT_TRUE(Executa(DownloadBanners::Tipo::Gerais));
    EXPECT_EQ(Locais(QStringLiteral("Banners")), QStringList{QStringLiteral("capa.png")});
    EXPECT_EQ(arquivos.ambiente->instalacao.LeArquivo(QStringLiteral("Banners/capa.png")),
              QByteArray("nova"));
    EXPECT_TRUE(arquivos.ambiente->contexto->atualizaBanners);

    // Only the deletion of an absent picture: nothing changes on disk, the flag is set all the same.
    arquivos.Retira(QStringLiteral("banners"), QStringLiteral("Substituir.txt"));
    arquivos.ambiente->contexto->atualizaBanners = false;
    EXPECT_TRUE(Executa(DownloadBanners::Tipo::Gerais));
    EXPECT_EQ(arquivos.ambiente->instalacao.LeArquivo(QStringLiteral("Banners/capa.png")),
              QByteArray("nova"));
    EXPECT_TRUE(arquivos.ambiente->contexto->atualizaBanners);
}

TEST_F(Banners, WithoutAnAnswerThePromotionalStepGoesOnAndTheGeneralOneStops) {
    // The fault covers every method and stays on for both runs, so the same failure gives true for
    // Promocionais and false for Gerais.
    arquivos.ambiente->LigaFalha(QStringLiteral("*"), {{QStringLiteral("Tipo"), QStringLiteral("503")}});
    EXPECT_TRUE(Executa(DownloadBanners::Tipo::Promocionais));
    EXPECT_FALSE(Executa(DownloadBanners::Tipo::Gerais));
    arquivos.ambiente->DesligaFalha(QStringLiteral("*"));
    // A missing folder is made again.
    QDir(arquivos.ambiente->instalacao.Caminho(QStringLiteral("Banners"))).removeRecursively();
    arquivos.Publica(QStringLiteral("banners"), QStringLiteral("nova.png"), "nova");
    EXPECT_TRUE(Executa(DownloadBanners::Tipo::Gerais));
    EXPECT_EQ(Locais(QStringLiteral("Banners")), QStringList{QStringLiteral("nova.png")});
}

TEST_F(Banners, RefusedNamesAreShownOnceAndTheRestOfTheAnswerApplies) {
    QTemporaryDir fora;
    // Left empty on purpose: a copy of nova.png written over it would raise its size from 0 to 4.
    QFile(fora.path() + QStringLiteral("/alvo.png")).open(QIODevice::WriteOnly);
    Local(QStringLiteral("Banners/velha.png"), "velha");
    arquivos.Publica(QStringLiteral("banners"), QStringLiteral("nova.png"), "nova");
    // One plain name and two that climb out of the folder, one with a backslash and one with a
    // slash. The plain one must still be deleted.
    arquivos.Publica(QStringLiteral("banners"), QStringLiteral("Deletar.txt"),
                     "velha.png\n..\\Instalacao.ini\n../db/DB.FBD\n");
    // The left side of each line is the path to be written: one climbs out with "..", the other is
    // absolute.
    arquivos.Publica(QStringLiteral("banners"), QStringLiteral("Extras.txt"),
                     "../Orvik=nova.png\n" + (fora.path() + QStringLiteral("/alvo.png=nova.png\n")).toUtf8());
    arquivos.ambiente->instalacao.EscreveArquivo(QStringLiteral("Instalacao.ini"), "original");

    EXPECT_TRUE(Executa(DownloadBanners::Tipo::Gerais));
    EXPECT_EQ(Locais(QStringLiteral("Banners")), QStringList{QStringLiteral("nova.png")});
    EXPECT_EQ(arquivos.ambiente->instalacao.LeArquivo(QStringLiteral("Instalacao.ini")),
              QByteArray("original"));
    EXPECT_TRUE(QFileInfo::exists(arquivos.ambiente->instalacao.Caminho(QStringLiteral("db/DB.FBD"))));
    EXPECT_FALSE(QFileInfo::exists(arquivos.ambiente->instalacao.Caminho(QStringLiteral("Orvik"))));
    EXPECT_EQ(QFileInfo(fora.path() + QStringLiteral("/alvo.png")).size(), 0);
    const QStringList erros = arquivos.ambiente->passos.Com(QStringLiteral("ExibeErro:"));
    // Three or more refused names share a single message. ASSERT ends the test here if there is
    // none, because first() needs a non-empty list.
    ASSERT_EQ(erros.size(), 1);
    for (const char* nome : {"..\\Instalacao.ini", "../db/DB.FBD", "../Orvik"})
        EXPECT_TRUE(erros.first().contains(QString::fromLatin1(nome))) << nome;
}

TEST_F(Banners, ABannerFolderThatLeadsOutOfTheProgramFolderIsLeftAlone) {
    QTemporaryDir fora;
    // Each file is bait for one run: velha.png is listed in Deletar.txt, and 77-fim.jpg has no
    // current promotion. Both would vanish if the link were followed.
    QFile(fora.path() + QStringLiteral("/velha.png")).open(QIODevice::WriteOnly);
    QFile(fora.path() + QStringLiteral("/77-fim.jpg")).open(QIODevice::WriteOnly);
    const QString raiz = arquivos.ambiente->instalacao.Raiz();
    for (const char* pasta : {"Banners", "Banners Promocionais"}) {
        // QFile::link does not overwrite, so a folder of that name has to be removed first.
        QDir(raiz + QLatin1Char('/') + QString::fromLatin1(pasta)).removeRecursively();
        ASSERT_TRUE(QFile::link(fora.path(), raiz + QLatin1Char('/') + QString::fromLatin1(pasta)));
    }
    arquivos.Publica(QStringLiteral("banners"), QStringLiteral("nova.png"), "nova");
    arquivos.Publica(QStringLiteral("banners"), QStringLiteral("Deletar.txt"), "velha.png\n");

    EXPECT_TRUE(Executa(DownloadBanners::Tipo::Promocionais));
    EXPECT_TRUE(Executa(DownloadBanners::Tipo::Gerais));
    // Neither bait file was deleted and nova.png was not written through the link.
    EXPECT_EQ(QDir(fora.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("77-fim.jpg"), QStringLiteral("velha.png")}));
    // The two runs record two errors, yet both return true.
    EXPECT_EQ(arquivos.ambiente->passos.Com(QStringLiteral("ExibeErro:")).size(), 2);
}

} // namespace
} // namespace orvik::testes
