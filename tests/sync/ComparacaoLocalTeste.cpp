// What the merge compares: the local rows as stored against the server's values converted to the local
// kinds. A value the database would hold differently must be written; one it holds the same must not.
#include "AmbienteAtualizacaoTeste.h"

#include "sync/LinhasLocais.h"
#include "sync/MesclaTabela.h"
#include "sync/ValorLocal.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

// Describes the columns of the COMPARA table created below, in the order that Caso::coluna
// indexes, with K at 0 as the only key. DATA_ATUALIZACAO exists in the table but is left out here,
// so it takes no part in the comparison.
EstruturaMescla Estrutura() {
    EstruturaMescla e;
    e.tabela = QStringLiteral("COMPARA");
    // N carries scale 2 and precision 10 to match NUMERIC(10,2), and the final true on C sets the
    // CHAR(5) column apart from the VARCHAR one. DP has no scale, so its values are compared
    // without rounding.
    e.colunas = {ColunaLocal{QStringLiteral("K"), TipoLocal::Inteiro32},
                 ColunaLocal{QStringLiteral("V"), TipoLocal::Texto},
                 ColunaLocal{QStringLiteral("C"), TipoLocal::Texto, -1, 0, true},
                 ColunaLocal{QStringLiteral("N"), TipoLocal::Flutuante, 2, 10},
                 ColunaLocal{QStringLiteral("DP"), TipoLocal::Flutuante},
                 ColunaLocal{QStringLiteral("TS"), TipoLocal::DataHora},
                 ColunaLocal{QStringLiteral("DT"), TipoLocal::Data},
                 ColunaLocal{QStringLiteral("HR"), TipoLocal::Hora},
                 ColunaLocal{QStringLiteral("I"), TipoLocal::Inteiro32}};
    e.chaves = {0};
    return e;
}

// A default-constructed QVariant, which is bound as SQL NULL and is distinct from an empty string.
const QVariant Nulo;
const QDate Dia(2026, 12, 22);

// One column's value on both sides. The local value goes in through plain SQL, the server's
// through the conversion to the local kind, and grava tells whether the merge has to write the
// row.
struct Caso {
    const char* nome;
    int coluna;
    QVariant local; // as another writer stored it
    QVariant servidor;
    bool grava;
};

const Caso kCasos[] = {
    {"equal text", 1, QStringLiteral("ção 'x'"), QStringLiteral("ção 'x'"), false},
    {"accent differs", 1, QStringLiteral("cão"), QStringLiteral("ção"), true},
    {"a trailing blank of a VARCHAR is kept", 1, QStringLiteral("ab "), QStringLiteral("ab"), true},
    {"null text against empty text", 1, Nulo, QLatin1String(""), true},
    {"empty text against null", 1, QLatin1String(""), Nulo, true},
    {"a CHAR is padded with blanks", 2, QStringLiteral("ab"), QStringLiteral("ab   "), false},
    {"a CHAR differs before its blanks", 2, QStringLiteral("ab"), QStringLiteral("ab c"), true},
    {"equal at the column's scale", 3, 12.35, 12.349, false},
    {"differs at the column's scale", 3, 12.35, 12.34, true},
    {"a large amount differs in its last decimal", 3, 12345678.91, 12345678.92, true},
    {"zero and negative zero", 4, 0.0, -0.0, false},
    {"floating point differs in its last bit", 4, 0.1, 0.10000000000000002, true},
    {"timestamps differ by a millisecond", 5, QDateTime(Dia, QTime(10, 11, 12, 123)),
     QDateTime(Dia, QTime(10, 11, 12, 124)), true},
    {"equal timestamps", 5, QDateTime(Dia, QTime(10, 11, 12, 123)), QDateTime(Dia, QTime(10, 11, 12, 123)),
     false},
    {"a date differs by a day", 6, QDate(2026, 2, 28), QDate(2026, 3, 1), true},
    {"a time differs by a millisecond", 7, QTime(12, 30), QTime(12, 30, 0, 1), true},
    {"null integer against zero", 8, Nulo, 0, true},
    {"equal integers", 8, -2147483647 - 1, qlonglong(-2147483647 - 1), false},
};

TEST(ComparacaoLocal, ValuesTheDatabaseHoldsDifferentlyAreWrittenAndEqualOnesAreNot) {
    BancoTeste banco;
    banco.Executa(QStringLiteral("CREATE TABLE COMPARA (K INTEGER NOT NULL PRIMARY KEY, V VARCHAR(10), "
                                 "C CHAR(5), N NUMERIC(10,2), DP DOUBLE PRECISION, TS TIMESTAMP, DT DATE, "
                                 "HR TIME, I INTEGER, DATA_ATUALIZACAO TIMESTAMP)"));
    const EstruturaMescla e = Estrutura();
    std::vector<QVariant> servidor;
    std::vector<qsizetype> esperadas;
    for (int n = 0; n < int(std::size(kCasos)); ++n) {
        const Caso& caso = kCasos[n];
        const QString coluna = e.colunas.at(caso.coluna).nome;
        // A column name cannot be a bound parameter, so it is placed in the text, while the values
        // are bound. The columns not named stay NULL.
        banco.Executa(QStringLiteral("INSERT INTO COMPARA (K, %1) VALUES (?, ?)").arg(coluna),
                      {n, caso.local});
        // Server rows are laid end to end, nine values each, in the order of e.colunas. Every
        // column except the key and the one under test is null, as in the local row, so only the
        // tested column can cause a difference.
        for (int c = 0; c < e.colunas.size(); ++c) {
            QVariant valor = c == 0 ? QVariant(n) : c == caso.coluna ? caso.servidor : Nulo;
            // Converts in place and must come before Compacta, which receives the values in their
            // local kinds. A failed conversion stops the test, since the comparison would then say
            // nothing.
            ASSERT_TRUE(ConverteParaLocal(valor, e.colunas.at(c))) << caso.nome;
            servidor.push_back(std::move(valor));
        }
        if (caso.grava)
            esperadas.push_back(n);
    }
    PassosGravados passos;
    MensageiroRoteirizado mensageiro;
    MesclaTabela mescla(banco.Banco(), passos, mensageiro);
    const ValoresCompactos compactos = Compacta(e.colunas, servidor);
    const DiferencaTabela diferenca = mescla.Compara(e, compactos, std::nullopt);
    // Each local key 0, 1, 2… is also on the server side, so nothing may be deleted.
    EXPECT_TRUE(diferenca.chavesApagar.empty());
    for (int n = 0; n < int(std::size(kCasos)); ++n) {
        // Looked up case by case rather than comparing the two lists, so that a failure names the
        // case.
        const bool gravada = std::find(diferenca.linhasGravar.begin(), diferenca.linhasGravar.end(), n) !=
                             diferenca.linhasGravar.end();
        EXPECT_EQ(gravada, kCasos[n].grava) << kCasos[n].nome;
    }

    // What was written reads back as the server's value.
    EXPECT_EQ(mescla.Grava(e, compactos, diferenca).gravadas, qsizetype(esperadas.size()));
    EXPECT_TRUE(mescla.Compara(e, compactos, std::nullopt).linhasGravar.empty());
}

// The database matches 'A1' and 'A1 ' as one key. Told apart, the merge updated the row by the server's key
// and then deleted it as a key the server no longer sends, until the next refresh brought it back.
TEST(ComparacaoLocal, AKeyThatDiffersOnlyInBlanksAtItsEndIsTheSameRow) {
    BancoTeste banco;
    banco.Executa(QStringLiteral("CREATE TABLE CHAVES (K VARCHAR(10) NOT NULL PRIMARY KEY, V VARCHAR(10), "
                                 "DATA_ATUALIZACAO TIMESTAMP)"));
    banco.Executa(QStringLiteral("INSERT INTO CHAVES (K, V) VALUES ('A1', 'x')"));
    banco.Executa(QStringLiteral("INSERT INTO CHAVES (K, V) VALUES ('B2', 'y')"));
    EstruturaMescla e;
    e.tabela = QStringLiteral("CHAVES");
    e.colunas = {ColunaLocal{QStringLiteral("K"), TipoLocal::Texto},
                 ColunaLocal{QStringLiteral("V"), TipoLocal::Texto}};
    e.chaves = {0};
    // Two rows of K and V, both keys with a trailing blank that the stored ones lack. Such a blank
    // counts as a difference in an ordinary VARCHAR value, as the cases above show, but must not
    // in a key.
    const std::vector<QVariant> servidor{QStringLiteral("A1 "), QStringLiteral("x"), QStringLiteral("B2 "),
                                         QStringLiteral("z")};
    PassosGravados passos;
    MensageiroRoteirizado mensageiro;
    MesclaTabela mescla(banco.Banco(), passos, mensageiro);
    const ValoresCompactos compactos = Compacta(e.colunas, servidor);
    const DiferencaTabela diferenca = mescla.Compara(e, compactos, std::nullopt);
    EXPECT_EQ(diferenca.linhasGravar, std::vector<qsizetype>{1}); // only B2's value changed
    EXPECT_TRUE(diferenca.chavesApagar.empty());

    mescla.Grava(e, compactos, diferenca);
    // TRIM lets the check pass whichever form of the key the row ends up with. Finding exactly two
    // rows shows that B2 was updated and not inserted a second time.
    EXPECT_EQ(banco.Linhas(QStringLiteral("SELECT TRIM(K), V FROM CHAVES ORDER BY K")),
              (QList<QVariantList>{{QStringLiteral("A1"), QStringLiteral("x")},
                                   {QStringLiteral("B2"), QStringLiteral("z")}}));
    // A further pass over the same server rows must find nothing to do, neither a write nor a
    // delete.
    const DiferencaTabela seguinte = mescla.Compara(e, compactos, std::nullopt);
    EXPECT_TRUE(seguinte.linhasGravar.empty());
    EXPECT_TRUE(seguinte.chavesApagar.empty());
}

} // namespace
} // namespace orvik::testes
