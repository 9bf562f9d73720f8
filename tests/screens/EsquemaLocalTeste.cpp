/*
 * Covers the local: address scheme from the address text to the reply. An address is decoded to a
 * Windows style path, the path is resolved inside one served folder that plays drive C, and the
 * reply is a file, a folder listing or a 404 page. The tests take these steps first one by one and
 * then together, followed by the helpers that choose content types, format sizes and escape names.
 * Real folders and links on disk are used because the confinement depends on how links resolve.
 */
#include "screens/EnderecoLocal.h"
#include "screens/PaginaPastaLocal.h"
#include "screens/RespostaLocal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// A served folder beside a folder that must never be reached, with links into both.
class PastaServida {
public:
    // The folders must exist before the files and links are made in them. Two links, atalho and
    // segredo.txt, lead out of the served folder and must be refused; interno leads to another
    // folder inside it and must work.
    PastaServida() {
        QDir base(temporaria_.path());
        base.mkpath(QStringLiteral("raiz/Program Files"));
        base.mkpath(QStringLiteral("raiz/pasta/sub"));
        base.mkpath(QStringLiteral("fora"));
        Escreve(QStringLiteral("raiz/Program Files/x.pdf"), "%PDF-1.4");
        Escreve(QStringLiteral("fora/segredo.txt"), "segredo");
        QFile::link(Caminho(QStringLiteral("fora")), Caminho(QStringLiteral("raiz/atalho")));
        QFile::link(Caminho(QStringLiteral("fora/segredo.txt")), Caminho(QStringLiteral("raiz/segredo.txt")));
        QFile::link(Caminho(QStringLiteral("raiz/pasta")), Caminho(QStringLiteral("raiz/interno")));
    }
    QString Raiz() const { return Caminho(QStringLiteral("raiz")); }
    QString Caminho(const QString& relativo) const { return temporaria_.path() + u'/' + relativo; }
    // The assertion needs a function returning void, and on failure it leaves only this helper.
    // The content reaches the disk when arquivo is destroyed on return.
    void Escreve(const QString& relativo, const QByteArray& conteudo) const {
        QFile arquivo(Caminho(relativo));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
    }

private:
    // Deletes the whole tree when destroyed, so the object must live as long as its paths are in
    // use.
    QTemporaryDir temporaria_;
};

QString Texto(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

// Escapes are decoded as single Windows-1252 bytes, so %E7 is ç and %80 is €. A plus becomes a
// space and %% a percent sign. A plain slash becomes a backslash, while an escaped %2F stays a
// slash. The path ends at a question mark, even an escaped one. A broken escape such as %2 at the
// end, or another scheme, gives an empty path.
TEST(EsquemaLocal, CaminhoDoEndereco) {
    const struct {
        const char* endereco;
        const char* caminho;
    } casos[] = {
        {"local://c/pasta/arquivo.html", "c:\\pasta\\arquivo.html"},
        {"local://c/Program%20Files/x.pdf", "c:\\Program Files\\x.pdf"},
        {"local://C/a+b%%c", "C:\\a b%c"},
        {"local://c/a%E7%E3o%80", "c:\\ação€"},
        {"local://c/a%2Fb%5cc", "c:\\a/b\\c"},
        {"local://c/a.pdf?x=1&y=%41", "c:\\a.pdf"},
        {"local://c/a%3Fb", "c:\\a"},
        {"local://c", "c:"},
        {"local://c/a%2", ""},
        {"local://c/a%zz", ""},
        {"local://c/a%", ""},
        {"local:/c/a", ""},
        {"http://c/a", ""},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(CaminhoEnderecoLocal(Texto(caso.endereco)), Texto(caso.caminho)) << caso.endereco;
}

// What matters is where the path ends up, not how it is written. Going up with .. is accepted
// while the result stays inside, and a link is judged by its target, so c:\interno\sub comes back
// as pasta/sub. Another drive, a path without a drive and a missing file name nothing.
TEST(EsquemaLocal, NadaForaDaPastaServida) {
    PastaServida pasta;
    const struct {
        const char* caminho;
        const char* esperado; // relative to the served folder; nullptr: names nothing
    } casos[] = {
        {"c:\\Program Files\\x.pdf", "Program Files/x.pdf"},
        {"C:\\pasta", "pasta"},
        {"c:", ""},
        {"c:\\", ""},
        {"c:\\pasta\\..\\Program Files\\x.pdf", "Program Files/x.pdf"},
        {"c:\\interno\\sub", "pasta/sub"},
        {"c:\\pasta\\.\\sub\\", "pasta/sub"},
        {"d:\\pasta", nullptr},
        {"cc:\\pasta", nullptr},
        {"pasta", nullptr},
        {"c:\\..\\fora\\segredo.txt", nullptr},
        {"c:\\pasta\\..\\..\\fora\\segredo.txt", nullptr},
        {"c:\\pasta/../../fora/segredo.txt", nullptr},
        {"c:\\atalho\\segredo.txt", nullptr},
        {"c:\\atalho", nullptr},
        {"c:\\segredo.txt", nullptr},
        {"c:\\nada.txt", nullptr},
    };
    // The temporary folder may itself be reached through a link, so the expected paths start from
    // its resolved form, as the results do.
    const QString raiz = QFileInfo(pasta.Raiz()).canonicalFilePath();
    for (const auto& caso : casos) {
        const std::optional<QString> real = ArquivoCaminhoLocal(Texto(caso.caminho), pasta.Raiz());
        // A null pointer means refused, whereas an empty text means the served folder itself, as
        // for "c:".
        if (caso.esperado == nullptr)
            EXPECT_FALSE(real.has_value())
                << caso.caminho << " -> " << real.value_or(QString()).toStdString();
        else
            EXPECT_EQ(real.value_or(QStringLiteral("(nada)")),
                      *caso.esperado ? raiz + u'/' + Texto(caso.esperado) : raiz)
                << caso.caminho;
    }
    // The null character is joined in separately because Texto would stop reading at it. A path
    // containing one is refused even though its first part names a real folder.
    EXPECT_FALSE(
        ArquivoCaminhoLocal(QStringLiteral("c:\\pasta") + QChar(0) + QStringLiteral("x"), pasta.Raiz()));
}

TEST(EsquemaLocal, Respostas) {
    PastaServida pasta;
    OpcoesEsquemaLocal opcoes;
    opcoes.RaizUnidadeC = pasta.Raiz();
    opcoes.Formato = QLocale(QLocale::Portuguese, QLocale::Brazil);
    // With no registered types, the PDF type checked below has to come from the code's own
    // knowledge.
    opcoes.TipoRegistrado = [](const QString&) { return QString(); }; // nothing registered

    // For a file the reply carries the resolved path in Arquivo instead of the content.
    const RespostaLocal pdf =
        RespondeEnderecoLocal(QStringLiteral("local://c/Program%20Files/x.pdf"), opcoes);
    EXPECT_EQ(pdf.Status, 200);
    EXPECT_EQ(pdf.TextoStatus, "OK");
    EXPECT_EQ(pdf.TipoConteudo, "application/pdf");
    EXPECT_EQ(pdf.Arquivo,
              QFileInfo(pasta.Caminho(QStringLiteral("raiz/Program Files/x.pdf"))).canonicalFilePath());

    // A folder is answered with a page in Corpo, and Arquivo stays empty so that the two kinds of
    // reply can be told apart.
    const RespostaLocal listagem = RespondeEnderecoLocal(QStringLiteral("local://c/pasta/"), opcoes);
    EXPECT_EQ(listagem.Status, 200);
    EXPECT_EQ(listagem.TipoConteudo, "text/html");
    EXPECT_TRUE(listagem.Arquivo.isEmpty());
    EXPECT_TRUE(listagem.Corpo.contains("function start(location)"));
    EXPECT_TRUE(listagem.Corpo.contains("function addRow(name, url, isdir, size, date_modified)"));
    EXPECT_TRUE(listagem.Corpo.contains("<script>start(\"c:\\\\pasta\\\\\");</script>\n"));
    EXPECT_TRUE(listagem.Corpo.contains("<script>addRow(\"..\",\"..\",1,"));
    // The top of the served folder has no way up.
    EXPECT_FALSE(RespondeEnderecoLocal(QStringLiteral("local://c/"), opcoes).Corpo.contains("addRow(\"..\""));

    // The attempts to leave the folder are also written with escapes, since %2E%2E and %5C turn
    // into dots and backslashes only after decoding. Escapes from the folder, another drive, a
    // missing file and a bad escape all get the same 404 page.
    for (const char* recusado : {"local://c/%2E%2E/fora/segredo.txt", "local://c/atalho/segredo.txt",
                                 "local://c/pasta%5C..%5C..%5Cfora%5Csegredo.txt", "local://d/pasta/",
                                 "local://c/nada.pdf", "local://c/a%2"}) {
        const RespostaLocal resposta = RespondeEnderecoLocal(Texto(recusado), opcoes);
        EXPECT_EQ(resposta.Status, 404) << recusado;
        EXPECT_EQ(resposta.TextoStatus, "Not found");
        EXPECT_TRUE(resposta.Arquivo.isEmpty()) << recusado;
        EXPECT_FALSE(resposta.Corpo.contains("segredo\n")) << recusado;
        EXPECT_TRUE(resposta.Corpo.contains("<h2>not found</h2>")) << recusado;
        EXPECT_TRUE(resposta.Corpo.contains("content=\"text/html; charset=UTF-8\"")) << recusado;
    }
    // The error page shows the requested path, so its markup characters must be escaped or the
    // address could inject a script.
    const RespostaLocal marcacao = RespondeEnderecoLocal(QStringLiteral("local://c/%3Cscript%3Ex"), opcoes);
    EXPECT_TRUE(marcacao.Corpo.contains("<h1>c:\\&lt;script&gt;x</h1>"));
}

// The lookup receives the extension with its dot. PDF is recognised without it and in any letter
// case; an extension it does not know, or no extension, falls back to application/octet-stream.
TEST(EsquemaLocal, TipoConteudo) {
    const auto nenhum = [](const QString&) { return QString(); };
    const auto registrado = [](const QString& extensao) {
        return extensao == QLatin1String(".html") ? QStringLiteral("text/html") : QString();
    };
    EXPECT_EQ(TipoConteudoArquivoLocal(QStringLiteral("x.pdf"), nenhum), "application/pdf");
    EXPECT_EQ(TipoConteudoArquivoLocal(QStringLiteral("X.PdF"), nenhum), "application/pdf");
    EXPECT_EQ(TipoConteudoArquivoLocal(QStringLiteral("x.html"), registrado), "text/html");
    EXPECT_EQ(TipoConteudoArquivoLocal(QStringLiteral("x.bin"), registrado), "application/octet-stream");
    EXPECT_EQ(TipoConteudoArquivoLocal(QStringLiteral("semextensao"), registrado),
              "application/octet-stream");
    // Uses the real system lookup, so this check depends on the machine knowing the png extension.
    EXPECT_EQ(TipoConteudoArquivoLocal(QStringLiteral("x.png"), TipoRegistradoSistema), "image/png");
}

// Each unit is 1024 of the one before, with one decimal and the separator of the locale. The unit
// is chosen before rounding, so 1048575 bytes, one short of a megabyte, reads 1024,0 kB. From 2 to
// the power 60 the text is just "big".
TEST(EsquemaLocal, TamanhosEEscapes) {
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const struct {
        qint64 bytes;
        const char* texto;
    } tamanhos[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1,0 kB"},
        {1536, "1,5 kB"},
        {1048575, "1024,0 kB"},
        {1048576, "1,0 MB"},
        {qint64(5) << 30, "5,0 GB"},
        {qint64(1) << 40, "1,0 TB"},
        {qint64(1) << 50, "1,0 PB"},
        {(qint64(1) << 60) - 1, "1024,0 PB"},
        {qint64(1) << 60, "big"},
    };
    for (const auto& caso : tamanhos)
        EXPECT_EQ(TextoTamanhoArquivo(caso.bytes, brasil), Texto(caso.texto)) << caso.bytes;

    const struct {
        const char* texto;
        const char* escapado;
    } escapes[] = {
        {"a\"b\\c", "a\\\"b\\\\c"}, {"ação", "ação"},
        {"€", "\\u20ac"},           {"</script><script>x()", "\\u003c/script\\u003e\\u003cscript\\u003ex()"},
        {"a\nb", "a\\u000ab"},
    };
    for (const auto& caso : escapes)
        EXPECT_EQ(EscapaTextoScript(Texto(caso.texto)), Texto(caso.escapado)) << caso.texto;
}

// The parent entry comes first, then folders, then files, each group sorted by name. The names are
// created in another order so that the listing cannot pass by accident.
TEST(EsquemaLocal, PaginaDaPastaOrdenada) {
    QTemporaryDir temporaria;
    QDir pasta(temporaria.path());
    pasta.mkdir(QStringLiteral("zeta"));
    pasta.mkdir(QStringLiteral("Beta"));
    for (const QString& nome : {QStringLiteral("b.txt"), QStringLiteral("A \"x\".txt")}) {
        QFile arquivo(pasta.filePath(nome));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(QByteArray(2048, 'x'));
    }
    const QDateTime data(QDate(2024, 3, 5), QTime(14, 30));
    // The true argument asks for the parent entry, which the top of the served folder must not
    // show.
    std::vector<EntradaPastaLocal> entradas = EntradasPastaLocal(temporaria.path(), true);
    QStringList nomes;
    for (EntradaPastaLocal& entrada : entradas) {
        nomes << entrada.Nome;
        // The real times change on each run; one fixed date makes the whole page comparable.
        entrada.Modificacao = data;
    }
    EXPECT_EQ(nomes, (QStringList{QStringLiteral(".."), QStringLiteral("Beta"), QStringLiteral("zeta"),
                                  QStringLiteral("A \"x\".txt"), QStringLiteral("b.txt")}));

    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Formatted by the same locale instead of written out, because the short date format can
    // differ between Qt versions.
    const QString dataTexto = brasil.toString(data, QLocale::ShortFormat);
    const QByteArray pagina = PaginaPastaLocal("<modelo>\n", QStringLiteral("c:\\tmp"), entradas, brasil);
    // The page is the template, one start call with a backslash added to the path, and one addRow
    // call per entry. Folders carry 1 and an empty size, files 0 and their size, here 2048 bytes
    // as 2,0 kB. A single arg call fills each %1 with the date.
    EXPECT_EQ(pagina,
              QStringLiteral(
                  "<modelo>\n"
                  "<script>start(\"c:\\\\tmp\\\\\");</script>\n"
                  "<script>addRow(\"..\",\"..\",1,\"\",\"%1\");</script>\n"
                  "<script>addRow(\"Beta\",\"Beta\",1,\"\",\"%1\");</script>\n"
                  "<script>addRow(\"zeta\",\"zeta\",1,\"\",\"%1\");</script>\n"
                  "<script>addRow(\"A \\\"x\\\".txt\",\"A \\\"x\\\".txt\",0,\"2,0 kB\",\"%1\");</script>\n"
                  "<script>addRow(\"b.txt\",\"b.txt\",0,\"2,0 kB\",\"%1\");</script>\n")
                  .arg(dataTexto)
                  .toUtf8());
}
