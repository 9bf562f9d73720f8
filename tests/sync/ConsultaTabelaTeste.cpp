/*
 * Checks the query texts that are sent for each table refreshed from the server.
 * TextosConsultaTabela gives the select, where and index texts of a table with the user's id
 * filled in, and MontaConsultaTabela packs those texts into a JSON object that DescompactaTexto
 * can undo. The last test ties these texts to the list of refreshed tables and to the local
 * columns, so that a table cannot be listed without a usable query and key.
 */
#include "sync/ColunasLocais.h"
#include "sync/ConsultaTabela.h"
#include "sync/ListaTabelas.h"
#include "sync/TextoCompactado.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

TEST(ConsultaTabela, TheUserIdGoesInAsDigitsEveryPlaceTheFilterNamesIt) {
    EXPECT_EQ(
        TextosConsultaTabela(QStringLiteral("CLIENTES"), 37).where,
        QStringLiteral("WHERE ATIVO='S' AND CLIENTE_ID IN(SELECT CLIENTE_ID FROM TV_USUARIO_CLIENTE WHERE "
                       "USUARIO_ID=37) "));
    const TextosConsulta bloqueios = TextosConsultaTabela(QStringLiteral("BLOQUEIOS_GERAIS"), 37);
    // Customer, city, segment and state blocks each filter by the user's customers.
    EXPECT_EQ(bloqueios.where.count(QStringLiteral("USUARIO_ID=37 )")), 4);
    EXPECT_TRUE(bloqueios.where.startsWith(QStringLiteral(" WHERE AUTORIZADO='X' UNION ALL \r SELECT ")));
    EXPECT_TRUE(bloqueios.where.contains(QStringLiteral("WHERE TIPO='CLIENTE'\r\n AND CODIGO_ID")));
    // The key columns are one text separated by semicolons, which the last test splits again.
    EXPECT_EQ(bloqueios.index, QStringLiteral("CODIGO_ID;ORIGEM_ID;ORIGEM_TIPO;TIPO"));
}

TEST(ConsultaTabela, TextsAreKeptExactlyWithTheirLineBreaks) {
    const TextosConsulta produtos = TextosConsultaTabela(QStringLiteral("PRODUTOS"), 1001);
    // The whole text is compared, down to doubled blanks and the carriage returns inside it, so
    // reformatting the query counts as a change.
    EXPECT_EQ(produtos.select,
              QStringLiteral(
                  "SELECT A.PRODUTO_ID,A.CATEGORIA_ID,A.CODIGO_BARRA,A.EMBALAGEM_PADRAO,A.FABRICANTE_ID,"
                  "B.NOME_FABRICANTE, \r\n  A.FERIR_PRECO_MINIMO,A.FORNECEDOR_ID,A.GRUPO_ID,A.MULTIPLO_VENDA,"
                  "A.NOME_PRODUTO,A.PMC,\r\n  CAST(A.PRECO_VENDA AS NUMERIC(16,3))AS PRECO,A.PRECO_FABRICA,"
                  "A.PRECO_MINIMO,A.PRECO_VENDA,\r\n  A.PRINCIPIO_ATIVO,A.QUANTIDADE_LIMITE_VENDA,"
                  "A.REFERENCIA,A.TRIBUTACAO FROM PRODUTOS A INNER JOIN FABRICANTE B ON "
                  "A.FABRICANTE_ID=B.FABRICANTE_ID "));
    EXPECT_EQ(produtos.where, QStringLiteral("WHERE A.ATIVO='S'  "));
    // An SQL comment begun with two hyphens runs to the end of its line. If the line breaks were
    // lost, the rest of the statement would become part of the comment.
    EXPECT_TRUE(TextosConsultaTabela(QStringLiteral("PARAMETROS"), 5)
                    .select.contains(QStringLiteral("\r\n--CASE WHEN B.VALOR_MINIMO_PAR_PARAM=''S'' THEN")));
    EXPECT_EQ(TextosConsultaTabela(QStringLiteral("PARAMETROS"), 5).where,
              QStringLiteral("WHERE B.USUARIO_ID(+)=C.USUARIO_ID AND B.USUARIO_ID=5 "));
    EXPECT_TRUE(TextosConsultaTabela(QStringLiteral("PRODUTOS_BLO_CLIENTE"), 5)
                    .select.endsWith(QStringLiteral(") )\r\n")));
    EXPECT_TRUE(
        TextosConsultaTabela(QStringLiteral("TABELA_PROMOCIONAL_ITEM_BRINDE"), 5)
            .where.endsWith(QStringLiteral("WHERE CLIENTE_ID IN(SELECT CLIENTE_ID FROM TV_USUARIO_CLIENTE "
                                           "WHERE USUARIO_ID=5) )\r")));
}

TEST(ConsultaTabela, EmptyWhereTextsAndUnknownTablesArePackedAllTheSame) {
    // These tables have a select but no filter, so an empty where text is a valid result and no
    // sign of an unknown table.
    for (const char* tabela : {"ESTOQUE", "DESC_ADICIONAL_ITEM_BLOQUEIO", "CUPONS_ITENS_DESC"}) {
        const TextosConsulta textos = TextosConsultaTabela(QString::fromLatin1(tabela), 5);
        EXPECT_FALSE(textos.select.isEmpty()) << tabela;
        EXPECT_TRUE(textos.where.isEmpty()) << tabela;
    }
    // An unknown table is not refused: the object carries its name and three packed empty texts.
    // Packing nothing still gives a nonempty string, so a receiver has to unpack a member before
    // it can tell that it is empty.
    const QJsonObject desconhecida = MontaConsultaTabela(QStringLiteral("PEDIDO"), 5);
    EXPECT_EQ(desconhecida.value(QLatin1String("Tabela")).toString(), QStringLiteral("PEDIDO"));
    for (const char* membro : {"Select", "Where", "Index"}) {
        const QString compactado = desconhecida.value(QLatin1String(membro)).toString();
        EXPECT_FALSE(compactado.isEmpty()) << membro;
        EXPECT_EQ(DescompactaTexto(compactado), QString()) << membro;
    }
    // The round trip for a known table: the packed where text must unpack to exactly what
    // TextosConsultaTabela returns for the same user.
    const QJsonObject clientes = MontaConsultaTabela(QStringLiteral("CLIENTES"), 37);
    EXPECT_EQ(DescompactaTexto(clientes.value(QLatin1String("Where")).toString()),
              TextosConsultaTabela(QStringLiteral("CLIENTES"), 37).where);
}

TEST(ConsultaTabela, EveryRefreshedTableHasItsQueryAndKeysThatExistLocally) {
    for (const QString& tabela : ListaTabelas()) {
        SCOPED_TRACE(tabela.toStdString());
        const TextosConsulta textos = TextosConsultaTabela(tabela, 5);
        EXPECT_FALSE(textos.select.isEmpty());
        // Splitting an empty index still yields one empty name, so this loop cannot pass merely by
        // having nothing to check. A null pointer means that the local schema lacks the key
        // column, and the merge could not match rows by it.
        for (const QString& chave : textos.index.split(u';'))
            EXPECT_NE(ColunasLocais::DoPrograma().Coluna(tabela, chave), nullptr) << chave.toStdString();
    }
    // QStringList equality includes the order, so the sequence in which the stock task goes
    // through its tables is fixed here too.
    EXPECT_EQ(TabelasDaTarefa(QStringLiteral("AtualizaEstoque")),
              QStringList({"ESTOQUE", "DESC_ADICIONAL_ITEM", "DESC_ADICIONAL_ITEM_BLOQUEIO", "DESC_ADICIONAL",
                           "CUPONS_USUARIO", "CUPONS_ITENS", "CUPONS_ITENS_DESC", "CUPONS"}));
    // The general task covers the full list, in the same order.
    EXPECT_EQ(TabelasDaTarefa(QStringLiteral("AtualizaGeral")), ListaTabelas());
}

} // namespace
} // namespace orvik
