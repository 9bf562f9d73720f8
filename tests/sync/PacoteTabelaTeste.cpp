/*
 * Parses small JSON packages and checks which rows, cells and header texts come out, and which
 * inputs are refused. The package is built whole from its bytes, and bad input throws a Falha at
 * that point. A reader is then set on one row with Le before its cells are asked for by name. The
 * caller keeps a position between lookups, which serves as a hint for the next one.
 */
#include "app/Falha.h"
#include "sync/PacoteTabela.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace orvik {
namespace {

using Tipo = CelulaJson::Tipo;

// Builds a fresh reader with the hint at 0 on each call, so no lookup through this helper depends
// on an earlier one.
CelulaJson Celula(const PacoteTabela& pacote, qsizetype linha, const char* nome) {
    PacoteTabela::Leitor leitor(pacote);
    leitor.Le(linha);
    qsizetype posicao = 0;
    return leitor.Celula(QByteArray(nome), posicao);
}

TEST(PacoteTabela, ReadsMembersInAnyOrderAndEveryKindOfCell) {
    // "Dados" before "Structure", rows listing their members in different orders, one row not an object.
    const PacoteTabela pacote(QByteArrayLiteral(
        R"({"Dados":[{"A":"D'Ávila \"x\" \u00e7\n","B":12.5,"C":true,"D":null,"E":{"k":[1,"2"]}},)"
        R"({"E":-3,"A":"","C":false},7],"Index":"A","Structure":[{"fieldName":"A","size":10}],"Tabela":"T"})"));
    EXPECT_EQ(pacote.Texto(QLatin1String("Tabela")), QStringLiteral("T"));
    EXPECT_EQ(pacote.Texto(QLatin1String("Index")), QStringLiteral("A"));
    EXPECT_EQ(pacote.Texto(QLatin1String("Dados")), QString()); // not a text
    EXPECT_EQ(pacote.Estrutura().at(0).toObject().value(QLatin1String("size")).toInt(), 10);
    // The bare 7 counts as a row, so row numbers match the positions in "Dados"; its cells read as
    // absent.
    ASSERT_EQ(pacote.Linhas(), 3);

    const CelulaJson a = Celula(pacote, 0, "A");
    EXPECT_EQ(a.tipo, Tipo::Texto);
    EXPECT_EQ(a.texto, QStringLiteral("D'Ávila \"x\" ç\n"));
    EXPECT_EQ(Celula(pacote, 0, "B").tipo, Tipo::Numero);
    EXPECT_EQ(Celula(pacote, 0, "B").numero, 12.5);
    EXPECT_TRUE(Celula(pacote, 0, "C").booleano);
    EXPECT_EQ(Celula(pacote, 0, "D").tipo, Tipo::Nulo);
    EXPECT_EQ(Celula(pacote, 0, "E").tipo, Tipo::Composto);
    EXPECT_EQ(Celula(pacote, 0, "E").texto, QStringLiteral(R"({"k":[1,"2"]})"));
    EXPECT_EQ(Celula(pacote, 0, "a").tipo, Tipo::Ausente); // names are exact

    // The position found in one row is tried first in the next, and updated when the member moved.
    PacoteTabela::Leitor leitor(pacote);
    qsizetype posicao = 0;
    leitor.Le(0);
    EXPECT_EQ(leitor.Celula("E", posicao).tipo, Tipo::Composto);
    EXPECT_EQ(posicao, 4);
    leitor.Le(1);
    // Row 0 holds E as its fifth member, so the hint is 4. Row 1 has three members, so that hint
    // lies past its end and the lookup must search by name, finding E at 0.
    EXPECT_EQ(leitor.Celula("E", posicao).numero, -3);
    EXPECT_EQ(posicao, 0);
    EXPECT_EQ(leitor.Celula("B", posicao).tipo, Tipo::Ausente);
    EXPECT_EQ(leitor.Celula("C", posicao).tipo, Tipo::Booleano);
    EXPECT_FALSE(Celula(pacote, 1, "C").booleano);
    EXPECT_EQ(Celula(pacote, 2, "A").tipo, Tipo::Ausente);
}

TEST(PacoteTabela, RowsAreFoundAmongBlanksNestedCellsAndBracketsInTextsAndTheFirstOfARepeatedMemberCounts) {
    const PacoteTabela pacote(QByteArrayLiteral(
        "{ \"Tabela\" : \"T\" , \"Dados\" : [ { \"A\" : \"}]{[\\\"\" , \"B\" : [ { \"c\" : { } } ] } ,\n"
        "  [ ] , { } , { \"A\" : 2 } ] , \"Tabela\" : \"U\", \"Dados\": [], \"Structure\" : [ ] }"));
    // The first "Tabela" and the first "Dados" win; the later "U" and the empty array change
    // nothing.
    EXPECT_EQ(pacote.Texto(QLatin1String("Tabela")), QStringLiteral("T"));
    EXPECT_FALSE(pacote.TemEstrutura());
    // The four rows are an object, an empty array, an empty object and another object. Brackets
    // inside the text of A must not close a row early.
    ASSERT_EQ(pacote.Linhas(), 4);
    EXPECT_EQ(Celula(pacote, 0, "A").texto, QStringLiteral("}]{[\""));
    // A nested cell comes back as compact JSON: the blanks of the source are gone.
    EXPECT_EQ(Celula(pacote, 0, "B").texto, QStringLiteral(R"([{"c":{}}])"));
    EXPECT_EQ(Celula(pacote, 1, "A").tipo, Tipo::Ausente);
    EXPECT_EQ(Celula(pacote, 2, "A").tipo, Tipo::Ausente);
    EXPECT_EQ(Celula(pacote, 3, "A").numero, 2);
}

TEST(PacoteTabela, APackageWithoutRowsOrStructureHasNone) {
    // Members of the wrong kind, an object for the rows and a text for the structure, read as
    // empty and do not make the package invalid.
    const PacoteTabela pacote(QByteArrayLiteral(R"({"Tabela":"T","Dados":{},"Structure":"x"})"));
    EXPECT_EQ(pacote.Linhas(), 0);
    EXPECT_TRUE(pacote.Estrutura().isEmpty());
}

TEST(PacoteTabela, RefusesWhatIsNotOneJsonObject) {
    const QByteArray invalidos[] = {
        "",
        "[]",
        R"({"Tabela":"T")",
        R"({"Tabela":"T"} {})",
        R"({"Tabela":"T",})",
        R"({"Tabela":NaN})",
        "{\"Tabela\":\"\xff\xfe\"}", // not UTF-8
    };
    // The braces matter: with parentheses the statement would declare a variable called texto and
    // never parse the bytes.
    for (const QByteArray& texto : invalidos)
        EXPECT_THROW(PacoteTabela{texto}, Falha) << texto.toStdString();
}

TEST(PacoteTabela, TextsMustBeWellFormedUtf8) {
    struct Caso {
        const char* nome;
        QByteArray bytes;
        bool valido;
    };
    // The "A" after the cut sequence is a separate literal because a hex escape takes every hex
    // digit that follows, so \x82A would be read as one escape. The cases after eight ASCII bytes
    // make sure that a plain beginning does not end the check.
    const Caso casos[] = {
        {"two bytes", "\xc3\x87", true},
        {"three bytes", "\xe2\x82\xac", true},
        {"four bytes", "\xf0\x9f\x98\x80", true},
        {"the last code point", "\xf4\x8f\xbf\xbf", true},
        {"the last before the surrogates", "\xed\x9f\xbf", true},
        {"after eight ASCII bytes", "ABCDEFGH\xc3\xa9", true},
        {"an overlong two-byte form", "\xc0\x80", false},
        {"an overlong three-byte form", "\xe0\x80\xaf", false},
        {"an overlong four-byte form", "\xf0\x8f\xbf\xbf", false},
        {"a surrogate", "\xed\xa0\x80", false},
        {"past U+10FFFF", "\xf4\x90\x80\x80", false},
        {"a lone continuation byte", "\x80", false},
        {"a cut sequence", "\xe2\x82", false},
        {"a cut sequence before ASCII",
         "\xe2\x82"
         "A",
         false},
        {"a byte never used", "\xff", false},
        {"invalid after eight ASCII bytes", "ABCDEFGH\xfe", false},
    };
    for (const Caso& caso : casos) {
        const QByteArray texto = "{\"Tabela\":\"" + caso.bytes + "\"}";
        if (caso.valido) {
            EXPECT_EQ(PacoteTabela(texto).Texto(QLatin1String("Tabela")), QString::fromUtf8(caso.bytes))
                << caso.nome;
        } else {
            try {
                PacoteTabela{texto};
                ADD_FAILURE() << caso.nome;
            } catch (const Falha& falha) {
                // The message must name UTF-8, so a refusal for some other reason does not pass as
                // this one.
                EXPECT_TRUE(falha.Mensagem().contains(QStringLiteral("UTF-8"))) << caso.nome;
            }
        }
    }
}

TEST(PacoteTabela, DeepNestingIsParsedWithoutExhaustingTheStack) {
    // At 200000 open arrays, a parser that called itself once per level would need as many stack
    // frames.
    const QByteArray fundo = "{\"a\":" + QByteArray(200000, '[') + QByteArray(200000, ']') + "}";
    EXPECT_NO_THROW(PacoteTabela{fundo});
}

} // namespace
} // namespace orvik
