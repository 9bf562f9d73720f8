/*
 * Tests the comparison behind the table merge purely in memory, with no database. Rows are built
 * one by one, laid end to end, compacted by column kind and handed to CalculaDiferenca. The result
 * names the rows to write by their position on the server side and the rows to delete by their
 * local key values. Both lists are compared exactly, so their order and the absence of repeats are
 * part of what is checked.
 */
#include "sync/DiferencaTabela.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace orvik {
namespace {

// K text key, I integer (second key column where asked), N NUMERIC(10,2), M timestamp.
EstruturaMescla Estrutura(QList<int> chaves = {0}) {
    EstruturaMescla e;
    e.tabela = QStringLiteral("T");
    e.colunas = {ColunaLocal{QStringLiteral("K"), TipoLocal::Texto},
                 ColunaLocal{QStringLiteral("I"), TipoLocal::Inteiro32},
                 ColunaLocal{QStringLiteral("N"), TipoLocal::Flutuante, 2},
                 ColunaLocal{QStringLiteral("M"), TipoLocal::DataHora}};
    e.chaves = std::move(chaves);
    return e;
}

// Flattens the rows into one list. With four columns, row r starts at position 4 × r, so a row
// with a value too few or too many would shift all those after it.
std::vector<QVariant> Linhas(std::initializer_list<std::vector<QVariant>> linhas) {
    std::vector<QVariant> valores;
    for (const auto& linha : linhas)
        valores.insert(valores.end(), linha.begin(), linha.end());
    return valores;
}

// Both sides are compacted with the same columns, so scale and kind apply to them equally.
DiferencaTabela Calcula(const EstruturaMescla& e, const std::vector<QVariant>& servidor,
                        const std::vector<QVariant>& local) {
    return CalculaDiferenca(e, Compacta(e.colunas, servidor), Compacta(e.colunas, local));
}

const QDateTime Momento(QDate(2026, 12, 22), QTime(10, 11, 12));

// The values follow the column order of Estrutura. A null pointer as chave gives a null key, not
// an empty one, and the defaults let a case state only what differs.
std::vector<QVariant> Linha(const char* chave, qlonglong i = 1, double n = 1.5, QVariant m = Momento) {
    return {chave ? QVariant(QString::fromLatin1(chave)) : QVariant(), QVariant(i), QVariant(n),
            std::move(m)};
}

// In each case gravar holds row positions in servidor, and apagar holds key values taken from
// local.
TEST(DiferencaTabela, WritesExactlyTheRowsThatDifferAndDeletesVanishedKeysOnce) {
    struct Caso {
        const char* nome;
        std::vector<QVariant> servidor;
        std::vector<QVariant> local;
        std::vector<qsizetype> gravar;
        std::vector<QVariant> apagar;
    };
    // The first case swaps the local order, which must not matter. At scale 2, 12.349999 becomes
    // 12.35 and counts as equal. When the server repeats key A in rows 0 and 1, only row 1 is
    // compared or written. X is held locally twice but is deleted once, as a delete by key would
    // cover both rows.
    const Caso casos[] = {
        {"equal rows", Linhas({Linha("A"), Linha("B")}), Linhas({Linha("B"), Linha("A")}), {}, {}},
        {"equal at the column's scale",
         Linhas({Linha("A", 1, 12.349999)}),
         Linhas({Linha("A", 1, 12.35)}),
         {},
         {}},
        {"one column differs",
         Linhas({Linha("A"), Linha("B", 2)}),
         Linhas({Linha("A"), Linha("B")}),
         {1},
         {}},
        {"a null differs from a value",
         Linhas({Linha("A", 1, 1.5, QVariant())}),
         Linhas({Linha("A")}),
         {0},
         {}},
        {"a null key is a key", Linhas({Linha(nullptr)}), Linhas({Linha(nullptr)}), {}, {}},
        {"new key", Linhas({Linha("A"), Linha("C")}), Linhas({Linha("A")}), {1}, {}},
        {"vanished key, held twice",
         Linhas({Linha("A")}),
         Linhas({Linha("A"), Linha("X"), Linha("X", 2)}),
         {},
         {QStringLiteral("X")}},
        {"a repeated server key counts as its last row",
         Linhas({Linha("A", 1), Linha("A", 2)}),
         Linhas({Linha("A", 2)}),
         {},
         {}},
        {"only the last row of a repeated key is written",
         Linhas({Linha("A", 1), Linha("A", 2)}),
         Linhas({Linha("A", 1)}),
         {1},
         {}},
        {"a local key held twice matches either row",
         Linhas({Linha("A", 2)}),
         Linhas({Linha("A", 1), Linha("A", 2)}),
         {},
         {}},
    };
    for (const Caso& caso : casos) {
        const DiferencaTabela diferenca = Calcula(Estrutura(), caso.servidor, caso.local);
        EXPECT_EQ(diferenca.linhasGravar, caso.gravar) << caso.nome;
        EXPECT_EQ(diferenca.chavesApagar, caso.apagar) << caso.nome;
    }
}

TEST(DiferencaTabela, CompositeKeysMatchOnEveryKeyColumn) {
    const EstruturaMescla e = Estrutura({0, 1});
    // Worked through: (A, 1) is new, so row 0 is written. (A, 2) exists on both sides but N is 9.0
    // against 1.5, so row 1 is written. (A, 3) is held only locally and is deleted. Matching on K
    // alone would find nothing to delete.
    const DiferencaTabela diferenca =
        Calcula(e, Linhas({Linha("A", 1), Linha("A", 2, 9.0)}), Linhas({Linha("A", 2), Linha("A", 3)}));
    EXPECT_EQ(diferenca.linhasGravar, (std::vector<qsizetype>{0, 1}));
    // A composite key takes one entry per key column in this flat list, so a reader has to step
    // through it two values at a time.
    EXPECT_EQ(diferenca.chavesApagar, (std::vector<QVariant>{QStringLiteral("A"), qlonglong(3)}));
}

TEST(DiferencaTabela, LargeTablesFindEveryChangeAmongManyKeys) {
    std::vector<QVariant> servidor;
    std::vector<QVariant> local;
    std::vector<qsizetype> alteradas;
    for (int i = 0; i < 20000; ++i) {
        const QByteArray chave = QByteArray::number(i);
        const auto linha = Linha(chave.constData(), i);
        servidor.insert(servidor.end(), linha.begin(), linha.end());
        // Marks 21 of the 20000 rows, from 0 to 19940. In these the local N is 2.5 where the
        // server has 1.5.
        const bool alterada = i % 997 == 0;
        if (alterada)
            alteradas.push_back(i);
        const auto anterior = Linha(chave.constData(), i, alterada ? 2.5 : 1.5);
        local.insert(local.end(), anterior.begin(), anterior.end());
    }
    // Vanished keys, each held twice, in the order they are first held.
    std::vector<QVariant> sumidas;
    for (int i = 0; i < 3000; ++i) {
        // 7919 and 3000 have no common factor, so each number from 0 to 2999 comes up exactly once
        // but out of order: 0, 1919, 838 and so on. A result sorted by key would therefore not
        // match the expected order.
        const QByteArray chave = "sumida" + QByteArray::number((i * 7919) % 3000);
        // The two copies differ in I, which is not part of the key here, so they must still count
        // as one vanished key.
        for (const qlonglong vez : {1, 2}) {
            const auto linha = Linha(chave.constData(), vez);
            local.insert(local.end(), linha.begin(), linha.end());
        }
        sumidas.push_back(QString::fromLatin1(chave));
    }
    const DiferencaTabela diferenca = Calcula(Estrutura(), servidor, local);
    EXPECT_EQ(diferenca.linhasGravar, alteradas);
    EXPECT_EQ(diferenca.chavesApagar, sumidas);
}

} // namespace
} // namespace orvik
