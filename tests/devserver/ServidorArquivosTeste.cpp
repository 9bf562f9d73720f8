/*
 * Fills temporary folders with small files, starts a server on them and checks what the version,
 * file and banner methods send back. Contents travel as base64 inside packed text, so the helpers
 * undo both layers before bytes are compared. Words such as Atualizado, Delete and Ok take the
 * place of a payload when there is nothing to transfer.
 */
#include "AcessoDemo.h"
#include "sync/TextoCompactado.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

// Creates the parent folder first, taking the path up to its last slash: a/versoes/Orvik.exe needs
// a/versoes. The file is flushed and closed on return. A failed open leaves only this helper, and
// the calling test goes on.
void Escreve(const QString& caminho, const QByteArray& conteudo) {
    QDir().mkpath(caminho.section(QLatin1Char('/'), 0, -2));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
}

// The order matters: the text is unpacked first, and its result is the base64 form of the bytes.
QByteArray Bytes(const QJsonValue& carga) {
    return QByteArray::fromBase64(DescompactaTexto(carga.toString()).toLatin1());
}

// On a status other than 200 the failure names the method and the array is normally empty; at(0)
// then gives an undefined value, so later comparisons fail without a crash.
QJsonArray Dados(const ServidorTeste& servidor, const QString& token, const char* metodo,
                 const QJsonObject& corpo) {
    const RespostaHttp resposta =
        Requisita("POST", servidor.Metodo(QString::fromLatin1(metodo)), CorpoJson(corpo), token);
    EXPECT_EQ(resposta.status, 200) << metodo;
    return resposta.Objeto().value(QLatin1String("Dados")).toArray();
}

TEST(ServidorArquivos, VersionsFilesAndBannersComeFromTheGivenFoldersAsPackedPayloads) {
    // Declared before the server, so it is destroyed after it and the folders exist for as long as
    // the server runs.
    const QTemporaryDir pasta;
    const QByteArray executavel("\x7f"
                                "ELF novo executavel\x00\xff",
                                24);
    Escreve(pasta.filePath("versoes/Orvik.exe"), executavel);
    Escreve(pasta.filePath("versoes/Orvik.exe.versao"), "2.0.0.0\n");
    Escreve(pasta.filePath("arquivos/Helvaro.exe"), "suporte");
    Escreve(pasta.filePath("arquivos/Deletar.txt"), "logo\\Icone.ico\n");
    Escreve(pasta.filePath("banners/natal.jpg"), "imagem");
    Escreve(pasta.filePath("promocionais/9001-natal.jpg"), "promo");
    Escreve(pasta.filePath("promocionais/9002.png"), "outra");
    // Lies one level above the served folders, so a name that climbs out with .. would find a real
    // file.
    Escreve(pasta.filePath("segredo.txt"), "fora da pasta");
    const ServidorTeste servidor({"--pasta-versoes", pasta.filePath("versoes"), "--pasta-arquivos",
                                  pasta.filePath("arquivos"), "--pasta-banners", pasta.filePath("banners"),
                                  "--pasta-banners-promocionais", pasta.filePath("promocionais")});
    const QString token = TokenDemo(servidor);

    const auto aplicativos = [](const char* versao) {
        return QJsonObject{
            {"Aplicativos", QJsonArray{QJsonObject{{"Nome", "Orvik.exe"}, {"Versao", versao}}}}};
    };
    EXPECT_EQ(
        Dados(servidor, token, "CheckVersao", aplicativos("1.0.0.1")).at(0).toObject().value("Atualizar"),
        "S");
    EXPECT_EQ(
        Dados(servidor, token, "CheckVersao", aplicativos("2.0.0.0")).at(0).toObject().value("Atualizar"),
        "N");
    EXPECT_EQ(Bytes(Dados(servidor, token, "DownloadVersao", aplicativos("1.0.0.1"))
                        .at(0)
                        .toObject()
                        .value("ArquivoBase64")),
              executavel);
    // This word arrives as plain text, so it must be compared before any attempt to unpack it.
    EXPECT_EQ(Dados(servidor, token, "DownloadVersao", aplicativos("2.0.0.0"))
                  .at(0)
                  .toObject()
                  .value("ArquivoBase64"),
              "Atualizado");

    // One request covers three outcomes: a file the client lacks is sent, one listed in
    // Deletar.txt that the client has is to be deleted, and a name leading out of the folder gets
    // no content. The answers come in the order of the request.
    const QJsonArray arquivos =
        Dados(servidor, token, "DownloadArquivos",
              {{"Arquivos", QJsonArray{QJsonObject{{"NomeArquivo", "Helvaro.exe"}, {"Existe", "N"}},
                                       QJsonObject{{"NomeArquivo", "logo\\Icone.ico"}, {"Existe", "S"}},
                                       QJsonObject{{"NomeArquivo", "..\\segredo.txt"}, {"Existe", "N"}}}}});
    ASSERT_EQ(arquivos.size(), 3);
    EXPECT_EQ(Bytes(arquivos.at(0).toObject().value("Conteudo")), QByteArray("suporte"));
    EXPECT_EQ(arquivos.at(1).toObject().value("Conteudo"), "Delete");
    EXPECT_EQ(arquivos.at(2).toObject().value("Conteudo"), "Ok"); // never outside the folder

    const QJsonObject gerais = Dados(servidor, token, "DownloadBanners",
                                     {{"Imagens", QJsonArray{QJsonObject{{"Nome", "antigo.jpg"}}}}})
                                   .at(0)
                                   .toObject();
    // The client holds antigo.jpg and the folder holds natal.jpg, so the first is to be deleted
    // and the second is sent.
    EXPECT_EQ(gerais.value("Deletar").toArray(), (QJsonArray{QJsonObject{{"Nome", "antigo.jpg"}}}));
    ASSERT_EQ(gerais.value("Arquivos").toArray().size(), 1);
    EXPECT_EQ(Bytes(gerais.value("Arquivos").toArray().at(0).toObject().value("ArquivoBase64")),
              QByteArray("imagem"));

    // Only banners of the promotions the client reports as current are sent.
    const QJsonObject promocionais = Dados(servidor, token, "DownloadBannersPromocionais",
                                           {{"Imagens", QJsonArray{QJsonObject{{"Nome", "9002.png"}}}},
                                            {"Promocoes", QJsonArray{QJsonObject{{"TabelaId", "9001"}}}}})
                                         .at(0)
                                         .toObject();
    // 9002.png is still in the server's folder, but the client reports only promotion 9001, so its
    // copy must go. The number at the start of the file name ties a banner to its promotion.
    EXPECT_EQ(promocionais.value("Deletar").toArray(), (QJsonArray{QJsonObject{{"Nome", "9002.png"}}}));
    ASSERT_EQ(promocionais.value("Arquivos").toArray().size(), 1);
    EXPECT_EQ(promocionais.value("Arquivos").toArray().at(0).toObject().value("Nome"), "9001-natal.jpg");
}

} // namespace
} // namespace orvik::testes
