/*
 * Checks how ListasEsquema reads its two bar-separated texts, the column list given first and the
 * constraint list second. A blank line keeps its place among the columns as an empty optional but
 * is dropped from the constraints. The last test reads the program's own lists instead of
 * literals.
 */
#include "db/ListasEsquema.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {

ColunaEsquema primeiraColuna(const QString& texto) {
    const ListasEsquema listas(texto, QString());
    EXPECT_EQ(listas.LinhasColunas().size(), 1);
    // value(0) on an empty list gives an empty optional, and value_or then gives a default column.
    // A wrong line count therefore shows up as failed expectations instead of an invalid access.
    return listas.LinhasColunas().value(0).value_or(ColunaEsquema{});
}

} // namespace

TEST(ListasEsquema, TabulacaoOuCampoVazioNoFimNaoMudamALinha) {
    // The fifth field is the last one that counts. The variants end in a bar, a bar and a tab, two
    // bars, or a tab right after "NOT NULL", and the five fields must come out the same.
    for (const QString& linha : {QStringLiteral("PEDIDO|OBS|VARCHAR|(100)|NOT NULL|"),
                                 QStringLiteral("PEDIDO|OBS|VARCHAR|(100)|NOT NULL|\t"),
                                 QStringLiteral("PEDIDO|OBS|VARCHAR|(100)|NOT NULL||"),
                                 QStringLiteral("PEDIDO|OBS|VARCHAR|(100)|NOT NULL\t")}) {
        SCOPED_TRACE(linha.toStdString());
        const ColunaEsquema coluna = primeiraColuna(linha);
        EXPECT_EQ(coluna.tabela, QStringLiteral("PEDIDO"));
        EXPECT_EQ(coluna.coluna, QStringLiteral("OBS"));
        EXPECT_EQ(coluna.tipo, QStringLiteral("VARCHAR"));
        EXPECT_EQ(coluna.tamanho, QStringLiteral("(100)"));
        EXPECT_EQ(coluna.nulo, QStringLiteral("NOT NULL"));
    }
}

TEST(ListasEsquema, LinhasEmBrancoContamMasNaoSaoColunas) {
    // The text holds a column, an empty line, a line of blanks and another column, which makes
    // four entries at indexes 0 to 3. The final line break must not add a fifth.
    const ListasEsquema listas(QStringLiteral("A|X|DATE|||\r\n\r\n   \t\nA|Y|INTEGER|||\n"),
                               QStringLiteral("\n\n"));
    ASSERT_EQ(listas.LinhasColunas().size(), 4);
    EXPECT_TRUE(listas.LinhasColunas().at(0).has_value());
    EXPECT_FALSE(listas.LinhasColunas().at(1).has_value());
    EXPECT_FALSE(listas.LinhasColunas().at(2).has_value());
    EXPECT_EQ(listas.LinhasColunas().at(3)->coluna, QStringLiteral("Y"));
    EXPECT_TRUE(listas.LinhasColunas().at(3)->tamanho.isEmpty());
    EXPECT_TRUE(listas.Restricoes().isEmpty());
}

TEST(ListasEsquema, RestricaoEIndiceOuChavePeloNome) {
    // Both lines have the same three fields, so the name is what tells a PK_ key from an IDX_
    // index. The blank line between them leaves no entry, which puts IDX_A1 at index 1.
    const ListasEsquema listas(QString(), QStringLiteral("PK_A|A|(X)\n\nIDX_A1|A|(X,Y)\n"));
    ASSERT_EQ(listas.Restricoes().size(), 2);
    EXPECT_TRUE(listas.Restricoes().at(0).EhChavePrimaria());
    EXPECT_FALSE(listas.Restricoes().at(0).EhIndice());
    EXPECT_EQ(listas.Restricoes().at(1).tabela, QStringLiteral("A"));
    EXPECT_EQ(listas.Restricoes().at(1).colunas, QStringLiteral("(X,Y)"));
    EXPECT_TRUE(listas.Restricoes().at(1).EhIndice());
}

TEST(ListasEsquema, AsDoProgramaComecamETerminamComoOEsquema) {
    const ListasEsquema& listas = ListasEsquema::DoPrograma();
    ASSERT_FALSE(listas.LinhasColunas().isEmpty());
    const ColunaEsquema primeira = *listas.LinhasColunas().constFirst();
    // The four fields are joined without separators: BLOQUEIOS_GERAIS, ORIGEM_ID, VARCHAR and
    // (20). Checking the first and the last entry of each list catches one that was cut short at
    // either end.
    EXPECT_EQ(primeira.tabela + primeira.coluna + primeira.tipo + primeira.tamanho,
              QStringLiteral("BLOQUEIOS_GERAISORIGEM_IDVARCHAR(20)"));
    const ColunaEsquema ultima = *listas.LinhasColunas().constLast();
    EXPECT_EQ(ultima.tabela + QLatin1Char('.') + ultima.coluna,
              QStringLiteral("VENDAS_PENDENTES.DATA_ATUALIZACAO"));
    ASSERT_FALSE(listas.Restricoes().isEmpty());
    EXPECT_EQ(listas.Restricoes().constFirst().nome, QStringLiteral("PK_CATEGORIA"));
    EXPECT_EQ(listas.Restricoes().constLast().nome, QStringLiteral("PK_TABELA_PROMOCIONAL_TABELA"));
}
