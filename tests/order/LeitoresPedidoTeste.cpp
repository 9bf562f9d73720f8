/*
 * Feeds order files to the text reader and to the spreadsheet reader, then compares the barcode
 * and quantity pairs they hand over, and the reason they stopped, with fixed expectations. Text
 * cases go in as bytes in memory; spreadsheet cases are first written to a temporary folder, and
 * the damaged ones are altered on disk before they are read. Both readers deliver entries through
 * a callback while they read and return the reason at the end, so what was delivered before an
 * error stays visible beside the error. The pairs are joined into one string, so their order and
 * number are checked along with their contents.
 */
#include "order/LeitorTextoPedido.h"
#include "order/LeitorXlsx.h"

#include "support/PlanilhaTeste.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

using namespace orvik;
using namespace orvik::testes;

namespace {

// Numeric cells become text in this locale, which is why a cell holding 2.5 is expected as "2,5".
const QLocale Brasil(QLocale::Portuguese, QLocale::Brazil);

// The entries read, as "barcode=quantity" joined by "|", and the reason the reading stopped.
struct Lido {
    QString entradas;
    QString erro;
};

// The callback fills the list while the reader runs and the reason comes back as the return value,
// so a reading that stops halfway yields both the entries up to that point and the error.
Lido LeTexto(const QByteArray& bytes) {
    QBuffer arquivo;
    // The data has to be set before the buffer is opened, since QBuffer ignores setData on an open
    // device.
    arquivo.setData(bytes);
    arquivo.open(QIODevice::ReadOnly);
    QStringList entradas;
    const QString erro = LeTextoPedido(
        arquivo, [&](const EntradaArquivo& e) { entradas.append(e.codigoBarra + u'=' + e.quantidade); });
    return {entradas.join(u'|'), erro};
}

// Same result shape as LeTexto, but the reader takes a path, so the workbook must already be
// written and closed on disk.
Lido LePlanilha(const QString& caminho) {
    QStringList entradas;
    const QString erro = LePlanilhaPedido(caminho, Brasil, [&](const EntradaArquivo& e) {
        entradas.append(e.codigoBarra + u'=' + e.quantidade);
    });
    return {entradas.join(u'|'), erro};
}

// The content is a QByteArray because the UTF-16 samples hold zero bytes, at which a plain C
// string would end.
struct CasoTexto {
    const char* nome;
    QByteArray bytes;
    const char* entradas;
    const char* erro; // part of the reason; "" for none
};

class LeitorTextoTeste : public ::testing::TestWithParam<CasoTexto> {};

// Entries before the bad line are still expected. With "789;1", "790;2", "CODIGO", "791;3" the
// result is 789=1|790=2 and a reason naming "linha 3"; 791 must not arrive.
TEST_P(LeitorTextoTeste, LeEntradasAteAPrimeiraLinhaInvalida) {
    const Lido lido = LeTexto(GetParam().bytes);
    EXPECT_EQ(lido.entradas, QString::fromUtf8(GetParam().entradas));
    // A first character of zero means the expected reason is empty, and then the reader has to
    // return an empty string; otherwise a matching fragment is enough, so the rest of the message
    // may change freely.
    if (*GetParam().erro)
        EXPECT_TRUE(lido.erro.contains(QString::fromUtf8(GetParam().erro))) << lido.erro.toStdString();
    else
        EXPECT_EQ(lido.erro, QString());
}

// The byte order mark is written in front of the text, giving the reader a way to tell the two
// UTF-16 byte orders apart.
QByteArray Utf16(const QString& texto, QStringConverter::Encoding codificacao) {
    QStringEncoder codificador(codificacao, QStringConverter::Flag::WriteBom);
    return codificador(texto);
}

// Two fields count and the rest of the line is dropped: "789=1:2" gives 789=1 and "793;16;x" gives
// 793=16. A heading is delivered like any other entry, because the reader does not judge barcodes.
// An empty line is skipped, yet a line of blanks stops the reading, as does an empty second field.
// Literals are split after a hex escape because the next character, such as the d of "digo", is
// itself a hex digit and would be taken into the escape.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeitorTextoTeste,
    ::testing::Values(
        CasoTexto{"Separadores", "789;12\n790=13\n791:14\n792\t15\n793;16;x\n",
                  "789=12|790=13|791=14|792=15|793=16", ""},
        CasoTexto{"MisturaSeparadoresECrLf", "789=1:2\r\n790;3\r\n", "789=1|790=3", ""},
        CasoTexto{"CabecalhoELinhaVazia", "Codigo;Quantidade\n789;1\n\n790;2",
                  "Codigo=Quantidade|789=1|790=2", ""},
        CasoTexto{"UmCampoParaNaLinha", "789;1\n790;2\nCODIGO\n791;3\n", "789=1|790=2", "linha 3"},
        CasoTexto{"SeparadorSoNoFim", "789;1\n790;\n", "789=1", "linha 2"},
        CasoTexto{"SoBrancos", "789;1\n   \n", "789=1", "linha 2"},
        CasoTexto{"Utf8ComBom",
                  "\xEF\xBB\xBF"
                  "789;1\n",
                  "789=1", ""},
        CasoTexto{"Windows1252",
                  "C\xF3"
                  "digo;Qtd\n789;2\n",
                  "Código=Qtd|789=2", ""},
        CasoTexto{"Utf8SemBom",
                  "C\xC3\xB3"
                  "digo;Qtd\n789;2\n",
                  "Código=Qtd|789=2", ""},
        CasoTexto{"Utf16LE", Utf16(QStringLiteral("Código;Qtd\r\n789;2\r\n"), QStringConverter::Utf16LE),
                  "Código=Qtd|789=2", ""},
        CasoTexto{"Utf16BE", Utf16(QStringLiteral("789;2\n790;3"), QStringConverter::Utf16BE), "789=2|790=3",
                  ""},
        CasoTexto{"LinhaLongaDemais", "789;1\n" + QByteArray(MaximoTamanhoLinha + 10, '7'), "789=1",
                  "longa demais"}),
    [](const auto& info) { return info.param.nome; });

// Garbage and a 50 MB file without line breaks end with a reason instead of reading everything at once.
TEST(LeitorTextoLixoTeste, BytesAleatoriosEArquivoEnormeDaoErroClaro) {
    QByteArray lixo(1 << 20, Qt::Uninitialized);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator gerador(27);
    for (char& byte : lixo)
        byte = char(gerador.bounded(256));
    // Which reason random bytes lead to is left open; the test asks just that there is one.
    EXPECT_FALSE(LeTexto(lixo).erro.isEmpty());
    EXPECT_TRUE(LeTexto(QByteArray(50 << 20, '1')).erro.contains(QStringLiteral("longa demais")));
}

// The outer vector holds rows and the inner one the cells from column A on, so an empty inner
// vector is an empty row.
struct CasoPlanilha {
    const char* nome;
    std::vector<std::vector<CelulaTeste>> linhas;
    bool textosEmLinha;
    const char* entradas;
};

class LeitorXlsxTeste : public ::testing::TestWithParam<CasoPlanilha> {
protected:
    QTemporaryDir pasta;
};

TEST_P(LeitorXlsxTeste, LeColunasAeBAteAPrimeiraCelulaVazia) {
    const QString caminho = pasta.filePath(QStringLiteral("pedido.xlsx"));
    // The extra row with 99 units appears in no expected string, so a reader that picked it up
    // would fail each case.
    EscrevePlanilha(caminho, GetParam().linhas, GetParam().textosEmLinha,
                    {QStringLiteral("7890000000999"), 99});
    const Lido lido = LePlanilha(caminho);
    // An empty cell in column A ends the list normally, without a reason. An empty quantity does
    // not: it is delivered as "7891000000011=" and reading goes on.
    EXPECT_EQ(lido.erro, QString());
    EXPECT_EQ(lido.entradas, QString::fromUtf8(GetParam().entradas));
}

// Builds a heading, rows 2 to 10 whose barcode ends in the row number padded to two digits (row 7
// gives 7890000000007 with quantity 7), a gap and one more product.
std::vector<std::vector<CelulaTeste>> CabecalhoEIntervalo() {
    std::vector<std::vector<CelulaTeste>> linhas{{QStringLiteral("Código"), QStringLiteral("Qtde")}};
    for (int linha = 2; linha <= 10; ++linha)
        linhas.push_back({QStringLiteral("78900000000%1").arg(linha, 2, 10, QLatin1Char('0')), linha});
    // The empty row must end the reading, so the product with 12 units after it is missing from
    // the expected string.
    linhas.push_back({});
    linhas.push_back({QStringLiteral("7890000000012"), 12});
    return linhas;
}

// Makes a text cell out of digits: Texto("789") is stored as text, while a bare 789 in the same
// table is a numeric cell.
const QString Texto(const char* texto) {
    return QString::fromUtf8(texto);
}

// Text cells come out untouched, so "1.000" and "12 un" reach the caller as typed. Numeric cells
// are formatted: 1e6 becomes 1000000, with neither exponent nor thousands separator. A double
// holds a 13-digit barcode exactly.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeitorXlsxTeste,
    ::testing::Values(
        CasoPlanilha{"TextosCompartilhados",
                     {{Texto("7891000000011"), Texto("1.000")}, {Texto("789"), Texto("2,6")}},
                     false,
                     "7891000000011=1.000|789=2,6"},
        CasoPlanilha{"TextosEmLinha",
                     {{Texto("7891000000011"), Texto("12 un")}, {Texto("789"), 3}},
                     true,
                     "7891000000011=12 un|789=3"},
        CasoPlanilha{"Numeros",
                     {{7891000000011.0, 12}, {789, 2.5}, {790, 1e6}, {791, 0.1}},
                     false,
                     "7891000000011=12|789=2,5|790=1000000|791=0,1"},
        CasoPlanilha{"SoALinha1", {{7891000000011.0, 4}}, false, "7891000000011=4"},
        CasoPlanilha{"QuantidadeVazia", {{7891000000011.0}, {789, 2}}, false, "7891000000011=|789=2"},
        CasoPlanilha{"Linha1Vazia", {{}, {789, 2}}, false, ""},
        CasoPlanilha{"CabecalhoEIntervalo", CabecalhoEIntervalo(), false,
                     "Código=Qtde|7890000000002=2|7890000000003=3|7890000000004=4|7890000000005=5|"
                     "7890000000006=6|7890000000007=7|7890000000008=8|7890000000009=9|7890000000010=10"}),
    [](const auto& info) { return info.param.nome; });

// The name is more than a label here, as the test body compares it to choose which damage to
// apply.
struct CasoDefeito {
    const char* nome;
    const char* motivo;
};

class PlanilhaDefeituosaTeste : public ::testing::TestWithParam<CasoDefeito> {
protected:
    void SetUp() override {
        caminho = pasta.filePath(QStringLiteral("pedido.xlsx"));
        // Each case starts from a sound workbook of three rows, so the error it meets comes from
        // the damage done afterwards.
        EscrevePlanilha(caminho, {{789, 1}, {790, 2}, {791, 3}});
    }
    // Opening for writing alone truncates the file, so the old content is gone. The bytes are
    // flushed when the QFile leaves scope, before the reader opens the path.
    void Grava(const QString& nome, const QByteArray& bytes) {
        QFile arquivo(nome);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(bytes);
    }
    QTemporaryDir pasta;
    QString caminho;
};

// Damage to the archive itself leaves the expected list empty; damage further inside the sheet
// still lets the first row, 789=1, through.
TEST_P(PlanilhaDefeituosaTeste, TerminaComOMotivo) {
    const std::string nome = GetParam().nome;
    QStringList esperadas;
    if (nome == "BytesAleatorios") {
        QByteArray lixo(256 * 1024, Qt::Uninitialized);
        QRandomGenerator gerador(7);
        for (char& byte : lixo)
            byte = char(gerador.bounded(256));
        Grava(caminho, lixo);
    } else if (nome == "Truncado") {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
        // A zip keeps its directory of entries at the end, so cutting the file in half removes it.
        arquivo.resize(arquivo.size() / 2);
    } else if (nome == "XmlQuebrado") {
        const QString parte = pasta.filePath(QStringLiteral("sheet1.xml"));
        // Row 1 is complete and row 2 has a misspelt closing tag, so the parser can deliver 789=1
        // before it meets the error.
        Grava(parte,
              "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>789</v></c><c r=\"B1\"><v>1</v></c></row>"
              "<row r=\"2\"><c r=\"A2\"><v>790</v></c></rw></sheetData></worksheet>");
        TrocaPlanilha(caminho, parte);
        esperadas << QStringLiteral("789=1");
    } else if (nome == "BombaZip") {
        TrocaPorBombaZip(caminho, QStringLiteral("789"), QStringLiteral("1"));
        // The first row is still expected, so the size limit has to trip during the reading and
        // not before it.
        esperadas << QStringLiteral("789=1");
    } else if (nome == "SemPastaDeTrabalho") {
        int erro = 0;
        zip_t* zip = zip_open(QFile::encodeName(caminho).constData(), 0, &erro);
        ASSERT_NE(zip, nullptr);
        zip_delete(zip, zip_uint64_t(zip_name_locate(zip, "xl/workbook.xml", 0)));
        // libzip carries out the deletion when the archive is closed, so this must succeed before
        // the reader runs.
        ASSERT_EQ(zip_close(zip), 0);
    }
    const Lido lido = LePlanilha(caminho);
    EXPECT_TRUE(lido.erro.contains(QString::fromUtf8(GetParam().motivo))) << lido.erro.toStdString();
    EXPECT_EQ(lido.entradas, esperadas.join(u'|'));
}

INSTANTIATE_TEST_SUITE_P(Casos, PlanilhaDefeituosaTeste,
                         ::testing::Values(CasoDefeito{"BytesAleatorios", "não é uma planilha"},
                                           CasoDefeito{"Truncado", "não é uma planilha"},
                                           CasoDefeito{"XmlQuebrado", "corrompida"},
                                           CasoDefeito{"BombaZip", "passa de 100 MB"},
                                           CasoDefeito{"SemPastaDeTrabalho", "não existe"}),
                         [](const auto& info) { return info.param.nome; });

} // namespace
