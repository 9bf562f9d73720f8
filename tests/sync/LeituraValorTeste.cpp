/*
 * Checks how text in the server's answers becomes typed local values and how the SQL that stores
 * them is worded. Readers for numbers, dates and times are tested alone, then through
 * TabelaMemoria: CriaCamposTabela fixes the kinds from the type tags and must run before
 * CarregaDadosTabela, which turns a packet of rows into one flat block of cells and fills a list
 * of refusals. A value that cannot be read throws Falha for the whole answer, while a value that
 * reads well but does not fit its column refuses its own row. The last test pins the statement
 * texts and their placeholder order.
 */
#include "app/Falha.h"
#include "sync/ComandosMescla.h"
#include "sync/LeituraValor.h"
#include "sync/PacoteTabela.h"
#include "sync/TabelaMemoria.h"
#include "sync/ValoresCompactos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace orvik {
namespace {

// With both separators present, the last one is the decimal mark, so "1.234,56" and "1,234.56"
// both give 1234.56. A separator that occurs once on its own is decimal in these cases, and a
// repeated point groups thousands, so "1.234.567" is 1234567. Blanks around the number are
// ignored.
TEST(LeituraValor, NumbersInIsoAndBrazilianForms) {
    const std::pair<const char*, double> validos[] = {{"12,5", 12.5},
                                                      {"12.5", 12.5},
                                                      {"1.234,56", 1234.56},
                                                      {"1,234.56", 1234.56},
                                                      {"1.234.567", 1234567},
                                                      {"-3", -3},
                                                      {" +2,0 ", 2},
                                                      {"1.5E3", 1500},
                                                      {",5", 0.5},
                                                      {"7", 7},
                                                      {"-0,01", -0.01},
                                                      {"1.234.567,8", 1234567.8}};
    // The comparison is exact, so the reader must give the very double the compiler gives for the
    // literal. Comparing optionals lets a refused text fail the check instead of being
    // dereferenced.
    for (const auto& [texto, valor] : validos)
        EXPECT_EQ(LeNumero(QString::fromLatin1(texto)), std::optional<double>(valor)) << texto;
    // Refusal is an empty optional, not zero, so a caller can tell "abc" from "0". Groups must
    // have three digits, which rules out "1.23.4", and an exponent goes with the point form:
    // "1.5E3" reads as 1500 but "1,5e3" does not.
    for (const char* invalido : {"", " ", "abc", "1,2,3", "12,5.3.1", "1.23.4", "1e", "--1", "1,5e3", "12a"})
        EXPECT_EQ(LeNumero(QString::fromLatin1(invalido)), std::nullopt) << invalido;
}

TEST(LeituraValor, DatesInIsoBrazilianAndFirebirdForms) {
    const QDate dia(2026, 12, 22);
    // Parts of the time left out count as zero, so "22/12/2026 10:11" is 10:11:00. The text ending
    // in Z is in UTC and must come back as local time; its expectation is converted the same way,
    // which keeps the test independent of the machine's time zone.
    const std::pair<const char*, QDateTime> validos[] = {
        {"2026-12-22", QDateTime(dia, QTime(0, 0))},
        {"2026-12-22T10:11:12", QDateTime(dia, QTime(10, 11, 12))},
        {"2026-12-22 10:11:12.345", QDateTime(dia, QTime(10, 11, 12, 345))},
        {"22/12/2026", QDateTime(dia, QTime(0, 0))},
        {"22/12/2026 10:11", QDateTime(dia, QTime(10, 11))},
        {"22.12.2026 10:11:12", QDateTime(dia, QTime(10, 11, 12))},
        {"2026-12-22T10:11:12Z", QDateTime(dia, QTime(10, 11, 12), QTimeZone::utc()).toLocalTime()}};
    for (const auto& [texto, valor] : validos)
        EXPECT_EQ(LeDataHora(QString::fromLatin1(texto)), std::optional<QDateTime>(valor)) << texto;
    // Days that do not exist are refused, not rolled over into the next month: 30 February does
    // not become 2 March. Two-digit years and day-first dates with dashes are refused as well.
    for (const char* invalido :
         {"", "2026-02-30", "31/02/2026", "22/12/26", "22-12-2026", "ontem", "2026-12-22 25:00"})
        EXPECT_EQ(LeDataHora(QString::fromLatin1(invalido)), std::nullopt) << invalido;
    // A full timestamp is accepted where a time is wanted, and its date part is discarded.
    EXPECT_EQ(LeHora(QStringLiteral("08:05")), std::optional<QTime>(QTime(8, 5)));
    EXPECT_EQ(LeHora(QStringLiteral("2026-12-22T08:05:01")), std::optional<QTime>(QTime(8, 5, 1)));
}

// Describes one column as the server does. A size of 0 sets no limit: the text cases below with
// size 0 keep their full length.
QJsonObject Campo(const char* nome, const char* tag, int tamanho = 0) {
    return {{"fieldName", nome}, {"fieldclass", tag}, {"size", tamanho}};
}

// Serialises the rows to JSON bytes under "Dados" so that the tests also pass through the packet's
// own parsing.
PacoteTabela Pacote(const QJsonArray& linhas) {
    return PacoteTabela(QJsonDocument(QJsonObject{{"Dados", linhas}}).toJson(QJsonDocument::Compact));
}

// The defaults set no limit of scale or precision: a Flutuante column made with them holds 1234.5.
// The name is the same for every column because fields and local columns are paired by position
// here.
ColunaLocal Local(TipoLocal tipo, int escala = -1, int precisao = 0, bool tamanhoFixo = false) {
    return ColunaLocal{QStringLiteral("L"), tipo, escala, precisao, tamanhoFixo};
}

// TDateField yields a date with time and TDateTimeField a date alone, the reverse of what the tags
// suggest. Swapping them back would lose the time of column A. Tags match whatever their case, as
// "tdatetimefield" shows.
TEST(TabelaMemoria, TypeTagsBuildTheirKindsWithTheTwoDateTagsCrossed) {
    TabelaMemoria tabela;
    tabela.CriaCamposTabela({Campo("A", "TDateField"), Campo("B", "tdatetimefield"),
                             Campo("C", "TStringField", 3), Campo("D", "TWideStringField", 3),
                             Campo("E", "TLargeintField"), Campo("F", "TBCDField"),
                             Campo("G", "TBooleanField")});
    EXPECT_EQ(tabela.Campos().at(0).tipo, TipoCampo::DataHora);
    EXPECT_EQ(tabela.Campos().at(1).tipo, TipoCampo::Data);
    // One local column for each field, in the same order as the fields above.
    const QList<ColunaLocal> locais{Local(TipoLocal::DataHora),  Local(TipoLocal::Data),
                                    Local(TipoLocal::Texto),     Local(TipoLocal::Texto),
                                    Local(TipoLocal::Inteiro64), Local(TipoLocal::Flutuante),
                                    Local(TipoLocal::Outro)};
    std::vector<QString> recusas;
    // The member X has no field and is skipped. The second row is an empty object, which still
    // counts as a row.
    const ValoresCompactos v = tabela.CarregaDadosTabela(Pacote({QJsonObject{{"A", "2026-12-22T10:11:12"},
                                                                             {"B", "22/12/2026 10:11:12"},
                                                                             {"C", "ABCDE"},
                                                                             {"D", "ABCDE"},
                                                                             {"E", "42"},
                                                                             {"F", "1.234,5"},
                                                                             {"G", "S"},
                                                                             {"X", "ignorada"}},
                                                                 QJsonObject{}}),
                                                         locais, recusas);
    ASSERT_EQ(v.Linhas(), 2u);
    // Cells lie row after row, so a cell's index is row * 7 + column: 0 to 6 belong to the first
    // row and 7 to 13 to the second.
    EXPECT_EQ(v.Valor(0), QVariant(QDateTime(QDate(2026, 12, 22), QTime(10, 11, 12))));
    EXPECT_EQ(v.Valor(1), QVariant(QDate(2026, 12, 22))); // the time is dropped
    EXPECT_EQ(v.Valor(2), QVariant(QStringLiteral("ABC")));
    EXPECT_EQ(v.Valor(3), QVariant(QStringLiteral("ABCDE"))); // the size counts only for TStringField
    EXPECT_EQ(v.Valor(4), QVariant(qlonglong(42)));
    EXPECT_EQ(v.Valor(5), QVariant(1234.5));
    EXPECT_EQ(v.Valor(6), QVariant(true)); // a column of another kind gets the value as read
    for (size_t i = 7; i < 14; ++i)
        EXPECT_TRUE(v.Nulo(i)) << i; // absent members are empty
    // With no row refused the list stays empty; it does not hold one blank entry for each row.
    EXPECT_TRUE(recusas.empty());

    // A fraction in an integer field is an error, not a value to round: "4,5" gives neither 4 nor
    // 5.
    EXPECT_THROW(tabela.CarregaDadosTabela(Pacote({QJsonObject{{"E", "4,5"}}}), locais, recusas), Falha);
    EXPECT_THROW(tabela.CriaCamposTabela({Campo("A", "TNaoExisteField")}), Falha);
}

// Texts of ASCII characters alone take a shorter path than the others: both must keep a text alike.
TEST(TabelaMemoria, TextsReachTheirColumnAlikeWhateverTheirCharacters) {
    struct Caso {
        const char* nome;
        QJsonValue valor;
        const char* tag;
        int tamanho;
        bool tamanhoFixo;
        QVariant esperado;
    };
    // Cases come in ASCII and accented pairs to drive both paths. The order of steps shows in "AB
    // CD" with size 4: the cut gives "AB  " and dropping the blanks then gives "AB", whereas
    // trimming first would find no trailing blank and leave "AB  ". Sizes count characters, not
    // bytes, and do not cut a memo.
    const Caso casos[] = {
        {"ASCII", "AB C ", "TStringField", 0, false, QStringLiteral("AB C ")},
        {"accented", "AÇÃO ", "TStringField", 0, false, QStringLiteral("AÇÃO ")},
        {"ASCII cut to size", "ABCDE", "TStringField", 3, false, QStringLiteral("ABC")},
        {"accented cut to size", "ÁÉÍÓÚ", "TStringField", 3, false, QStringLiteral("ÁÉÍ")},
        {"ASCII into CHAR", "AB  ", "TStringField", 0, true, QStringLiteral("AB")},
        {"accented into CHAR", "É  ", "TStringField", 0, true, QStringLiteral("É")},
        {"cut, then CHAR blanks dropped", "AB  CD", "TStringField", 4, true, QStringLiteral("AB")},
        {"apostrophe and quote", "D'Ávila \"x\"", "TStringField", 0, false, QStringLiteral("D'Ávila \"x\"")},
        {"a zero character", QString(QString(QChar(u'\0')) + u'A'), "TStringField", 0, false,
         QString(QString(QChar(u'\0')) + u'A')},
        {"empty", "", "TStringField", 0, false, QString()},
        {"memo", "ABCDE", "TMemoField", 3, false, QStringLiteral("ABCDE")},
        {"a number into a text", 12.5, "TStringField", 0, false, QStringLiteral("12.5")},
        {"null", QJsonValue::Null, "TStringField", 0, false, QVariant()},
    };
    for (const Caso& caso : casos) {
        TabelaMemoria tabela;
        tabela.CriaCamposTabela({Campo("T", caso.tag, caso.tamanho)});
        std::vector<QString> recusas;
        const ValoresCompactos v =
            tabela.CarregaDadosTabela(Pacote({QJsonObject{{"T", caso.valor}}}),
                                      {Local(TipoLocal::Texto, -1, 0, caso.tamanhoFixo)}, recusas);
        ASSERT_EQ(v.Linhas(), 1u) << caso.nome;
        EXPECT_EQ(v.Valor(0), caso.esperado) << caso.nome;
        // A null QString equals an empty one, so the comparison of values alone would not tell
        // them apart.
        EXPECT_EQ(v.Valor(0).isNull(), caso.esperado.isNull()) << caso.nome;
    }
}

// The answer is large enough to be split among threads. Results must still land in row order, and
// errors must not depend on which part finishes first.
TEST(TabelaMemoria, LargeAnswersAreReadInParallelInRowOrderAndTheFirstBadRowIsNamed) {
    TabelaMemoria tabela;
    tabela.CriaCamposTabela(
        {Campo("N", "TIntegerField"), Campo("D", "TDateTimeField"), Campo("T", "TStringField", 10)});
    // Precision 4 allows up to 9999, so the generated values, at most 8999, fit while 10000 and
    // -12345 do not.
    const QList<ColunaLocal> locais{Local(TipoLocal::Inteiro32, -1, 4), Local(TipoLocal::Data),
                                    Local(TipoLocal::Texto)};
    QJsonArray linhas;
    for (int i = 0; i < 50000; ++i)
        linhas.append(
            QJsonObject{{"N", QString::number(i % 9000)},
                        {"D", "22/12/2026"},
                        {"T", i % 2 ? QStringLiteral("T%1").arg(i) : QStringLiteral("Ç%1").arg(i)}});
    // Rows the columns cannot hold are refused alone, in whichever part they were read.
    linhas.replace(3, QJsonObject{{"N", "10000"}});
    linhas.replace(45000, QJsonObject{{"N", "-12345"}});
    std::vector<QString> recusas;
    const ValoresCompactos v = tabela.CarregaDadosTabela(Pacote(linhas), locais, recusas);
    // Refused rows keep their place in the block, so the index of a later row does not shift.
    ASSERT_EQ(v.Linhas(), 50000u);
    // The step is odd, so the samples alternate between even and odd rows and cover both the
    // accented and the ASCII texts.
    for (int i = 5; i < 45000; i += 997) {
        ASSERT_EQ(v.Valor(size_t(i) * 3), QVariant(qlonglong(i % 9000))) << i;
        ASSERT_EQ(v.Valor(size_t(i) * 3 + 2),
                  QVariant(i % 2 ? QStringLiteral("T%1").arg(i) : QStringLiteral("Ç%1").arg(i)))
            << i;
    }
    EXPECT_EQ(v.Valor(v.Celulas() - 2), QVariant(QDate(2026, 12, 22)));
    EXPECT_EQ(v.Valor(v.Celulas() - 1), QVariant(QStringLiteral("T49999")));
    // Once a row is refused the list has one entry for each row, and an empty entry means the row
    // was accepted.
    ASSERT_EQ(recusas.size(), 50000u);
    for (size_t i = 0; i < recusas.size(); ++i)
        ASSERT_EQ(recusas[i].isEmpty(), i != 3 && i != 45000) << i;
    EXPECT_TRUE(recusas[45000].contains(QStringLiteral("-12345"))) << recusas[45000].toStdString();

    // The later bad row, 40000, and the earlier one, 10000, fall far apart. The exception must
    // name the lower row even if the other is met first.
    linhas.replace(40000, QJsonObject{{"N", "quarenta mil"}});
    linhas.replace(10000, QJsonObject{{"N", "dez mil"}});
    try {
        tabela.CarregaDadosTabela(Pacote(linhas), locais, recusas);
        ADD_FAILURE();
    } catch (const Falha& falha) {
        EXPECT_TRUE(falha.Mensagem().contains(QStringLiteral("dez mil"))) << falha.Mensagem().toStdString();
    }
}

// Placeholders run as keys, then the other columns for the update, then every column for the
// insert. With one key among three columns that makes 1 + 2 + 3 = 6 values, and code that binds
// them depends on this order. RDB$DATABASE is Firebird's one-row system table, used here so that
// the statement runs once for its bound values.
TEST(ComandosMescla, TheMergeMatchesByKeysUpdatesEveryOtherColumnAndInsertedRowsAreMarkedNew) {
    EstruturaMescla e;
    e.tabela = QStringLiteral("CUPONS");
    for (const char* nome : {"CUPONS_ID", "CHAVE", "VALOR"})
        e.colunas.append(ColunaLocal{QString::fromLatin1(nome)});
    // Keys are indexes into the column list, not names.
    e.chaves = {0};
    // The mark goes into the insert branch alone, so updating an existing row leaves its NOVO as
    // it was.
    e.marcaNovo = true;
    EXPECT_EQ(TextoMerge(e),
              QStringLiteral(
                  "MERGE INTO CUPONS A USING RDB$DATABASE B ON (A.CUPONS_ID = ?) WHEN MATCHED THEN UPDATE "
                  "SET A.CHAVE = ?, A.VALOR = ?, A.DATA_ATUALIZACAO = CURRENT_DATE + CURRENT_TIME WHEN NOT "
                  "MATCHED THEN INSERT (CUPONS_ID, CHAVE, VALOR, NOVO, DATA_ATUALIZACAO) VALUES (?, ?, ?, "
                  "'S', CURRENT_DATE + CURRENT_TIME)"));
    EXPECT_EQ(TextoInsert(e),
              QStringLiteral("INSERT INTO CUPONS (CUPONS_ID, CHAVE, VALOR, NOVO, DATA_ATUALIZACAO) "
                             "VALUES (?, ?, ?, 'S', CURRENT_DATE + CURRENT_TIME)"));
    e.tabela = QStringLiteral("ESTOQUE");
    // With two keys the delete must match both, joined by AND in the order of the key list.
    e.chaves = {0, 2};
    e.marcaNovo = false;
    EXPECT_TRUE(TextoMerge(e).contains(QStringLiteral("INSERT (CUPONS_ID, CHAVE, VALOR, DATA_ATUALIZACAO)")));
    EXPECT_EQ(TextoDelete(e), QStringLiteral("DELETE FROM ESTOQUE A WHERE A.CUPONS_ID = ? AND A.VALOR = ?"));
}

} // namespace
} // namespace orvik
