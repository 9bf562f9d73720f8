/*
 * Checks the small decisions behind the embedded browser: rewriting addresses, naming
 * certificates, choosing a download path and detecting single process mode. The functions take
 * plain values and return a result, so no browser is started. Tables of input and expected output
 * carry most of the rules.
 */
#include "screens/ComportamentoNavegador.h"

#include <gtest/gtest.h>

using namespace orvik;

// The host must be exactly home, in any letter case, under http or https. The link supplies
// scheme, port and leading path, while the address keeps its own path, query, fragment and percent
// escapes: /img/a.png under a link ending in /app/ gives /app/img/a.png. A link without a scheme
// gets https.
TEST(ComportamentoNavegador, HostHomeVaiParaOCatalogo) {
    const struct {
        const char* endereco;
        const char* link;
        const char* esperado; // empty: not rewritten
    } casos[] = {
        {"http://home/", "https://catalogo.brenal.com.br", "https://catalogo.brenal.com.br/"},
        {"http://home", "https://catalogo.brenal.com.br/", "https://catalogo.brenal.com.br/"},
        {"http://home/img/a.png?t=1#topo", "https://catalogo.brenal.com.br/app/",
         "https://catalogo.brenal.com.br/app/img/a.png?t=1#topo"},
        {"http://HOME/x", "https://catalogo.brenal.com.br:8443/app",
         "https://catalogo.brenal.com.br:8443/app/x"},
        {"https://home/produto?id=%20a", "catalogo.brenal.com.br/app",
         "https://catalogo.brenal.com.br/app/produto?id=%20a"},
        {"http://home/a%2Fb", "http://cat.example", "http://cat.example/a%2Fb"},
        // Not rewritten.
        {"http://homes/x", "https://catalogo.brenal.com.br", ""},
        {"http://www.home.com/x", "https://catalogo.brenal.com.br", ""},
        {"http://cat.example/home", "https://catalogo.brenal.com.br", ""},
        {"http://home/x", "", ""},
        {"http://home/x", "   ", ""},
        {"http://home/x", "http://home/outra", ""}, // would rewrite itself for ever
        {"http://home/x", "https://", ""},
    };
    // An empty expected text builds an empty QUrl, which is what the function returns when it does
    // not rewrite.
    for (const auto& caso : casos)
        EXPECT_EQ(EnderecoHomeReescrito(QUrl(QString::fromUtf8(caso.endereco)), QString::fromUtf8(caso.link)),
                  QUrl(QString::fromUtf8(caso.esperado)))
            << caso.endereco << " / " << caso.link;
}

// The first name that is not blank wins, in the order of the fields. Spaces alone count as blank,
// and with no name at all the result is empty.
TEST(ComportamentoNavegador, NomeDoCertificado) {
    const struct {
        NomesCertificado nomes;
        const char* esperado;
    } casos[] = {
        {{QStringLiteral("catalogo.brenal.com.br"), QStringLiteral("Brenal"), QStringLiteral("TI")},
         "catalogo.brenal.com.br"},
        {{QString(), QStringLiteral("Brenal Distribuidora"), QStringLiteral("TI")}, "Brenal Distribuidora"},
        {{QStringLiteral("  "), QString(), QStringLiteral("TI")}, "TI"},
        {{}, ""},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(NomeExibicaoCertificado(caso.nomes), QString::fromUtf8(caso.esperado)) << caso.esperado;
}

// Only the last part of the suggested name is kept, with both slash and backslash as separators,
// so "../../etc/passwd" becomes passwd inside the folder. When nothing usable is left, the result
// is the folder with a trailing slash.
TEST(ComportamentoNavegador, DownloadSugeridoFicaNaPastaDoPrograma) {
    const struct {
        const char* sugerido;
        const char* esperado;
    } casos[] = {
        {"tabela.pdf", "/opt/orvik/tabela.pdf"},
        {"catálogo 2026.xlsx", "/opt/orvik/catálogo 2026.xlsx"},
        {"../../etc/passwd", "/opt/orvik/passwd"},
        {"..\\..\\Orvik", "/opt/orvik/Orvik"},
        {"/tmp/x.txt", "/opt/orvik/x.txt"},
        {"..", "/opt/orvik/"},
        {"pasta/", "/opt/orvik/"},
        {"", "/opt/orvik/"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(DestinoSugeridoDownload(QStringLiteral("/opt/orvik"), QString::fromUtf8(caso.sugerido)),
                  QString::fromUtf8(caso.esperado))
            << caso.sugerido;
}

// The switch may come from the argument list or from the text of extra flags. It has to match as a
// whole word, so --single-process-x does not count, and repeated spaces do no harm.
TEST(ComportamentoNavegador, ProcessoUnico) {
    const QStringList programa{QStringLiteral("/opt/orvik/Orvik")};
    EXPECT_FALSE(NavegadorProcessoUnico(programa, QString()));
    EXPECT_FALSE(NavegadorProcessoUnico(programa, QStringLiteral("--no-sandbox --single-process-x")));
    EXPECT_TRUE(NavegadorProcessoUnico(programa, QStringLiteral("--no-sandbox  --single-process")));
    EXPECT_TRUE(
        NavegadorProcessoUnico(programa + QStringList{QStringLiteral("--single-process")}, QString()));
}
