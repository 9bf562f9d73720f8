/*
 * Asks the server for update tables and checks their structure, their rows and who may see them. A
 * request carries one descriptor per table with its SQL parts packed, and each table in the answer
 * is packed JSON that is opened and filed by name. Tests then compare these objects between
 * representatives or between two servers, which works only because equal requests give equal rows.
 */
#include "AcessoDemo.h"
#include "sync/TextoCompactado.h"

#include <QSet>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

// The tables the server must know. The size of this list is also the expected size of the answer,
// so a name must appear here only once.
const QStringList TabelasCompletas{"PARAMETROS",
                                   "BLOQUEIOS_GERAIS",
                                   "CATEGORIA",
                                   "CLIENTES",
                                   "ESTADOS",
                                   "FABRICANTE",
                                   "GRUPO_PRODUTO",
                                   "GRUPO_PRODUTO_PRAZO",
                                   "PRODUTOS_BLO_CLIENTE",
                                   "PRODUTOS_ST",
                                   "TABELA_PRECO",
                                   "TABELA_PRECO_CLIENTE",
                                   "TABELA_PRECO_ITEM",
                                   "TABELA_PROMOCIONAL",
                                   "TABELA_PROMOCIONAL_CLIENTE",
                                   "TABELA_PROMOCIONAL_ITEM",
                                   "TABELA_PROMOCIONAL_ITEM_BRINDE",
                                   "TABELA_PROMOCIONAL_TABELA",
                                   "TITULOS",
                                   "VENDAS_PENDENTES",
                                   "PRODUTOS",
                                   "ESTOQUE",
                                   "DESC_ADICIONAL_ITEM",
                                   "DESC_ADICIONAL_ITEM_BLOQUEIO",
                                   "DESC_ADICIONAL",
                                   "CUPONS_USUARIO",
                                   "CUPONS_ITENS",
                                   "CUPONS_ITENS_DESC",
                                   "CUPONS"};

// The table name goes in plain text and the other three parts are packed. An empty Where is packed
// as well, not left out.
QJsonObject Descritor(const QString& tabela, const QString& indice) {
    return {{QStringLiteral("Tabela"), tabela},
            {QStringLiteral("Select"), CompactaTexto(QStringLiteral("SELECT * FROM ") + tabela)},
            {QStringLiteral("Where"), CompactaTexto(QString())},
            {QStringLiteral("Index"), CompactaTexto(indice)}};
}

// The unpacked tables of one answer, by name.
QHash<QString, QJsonObject> Busca(const ServidorTeste& servidor, const QString& token,
                                  const QStringList& tabelas) {
    QJsonArray descritores;
    // Each index text is derived from its table, as in CHAVE_CLIENTES, so an answer that mixed up
    // the tables would be noticed.
    for (const QString& tabela : tabelas)
        descritores.append(Descritor(tabela, QStringLiteral("CHAVE_") + tabela));
    const RespostaHttp resposta =
        Requisita("POST", servidor.Metodo(QStringLiteral("BuscaAtualizacao")),
                  CorpoJson({{QStringLiteral("Atualizacoes"), descritores}}), token);
    EXPECT_EQ(resposta.status, 200);
    // Keyed by the name outside the packed text. The name inside is left for the test to compare,
    // and a repeated table would overwrite the earlier one.
    QHash<QString, QJsonObject> resultado;
    for (const QJsonValue& elemento : resposta.Objeto().value(QLatin1String("Dados")).toArray()) {
        const QJsonObject objeto =
            QJsonDocument::fromJson(
                DescompactaTexto(elemento.toObject().value(QLatin1String("Compac")).toString()).toUtf8())
                .object();
        resultado.insert(elemento.toObject().value(QLatin1String("Tabela")).toString(), objeto);
    }
    return resultado;
}

// Going through QVariant turns numbers and strings into the same text, so 1001 and "1001" compare
// equal. Repeated values collapse into one, and a row without the column adds an empty string.
QSet<QString> Valores(const QJsonObject& tabela, const char* coluna) {
    QSet<QString> valores;
    for (const QJsonValue& linha : tabela.value(QLatin1String("Dados")).toArray())
        valores.insert(linha.toObject().value(QLatin1String(coluna)).toVariant().toString());
    return valores;
}

TEST(ServidorAtualizacao, AnswersEveryCatalogueTablePackedWithItsStructure) {
    const ServidorTeste servidor;
    const auto tabelas =
        Busca(servidor, TokenDemo(servidor), TabelasCompletas + QStringList{"TABELA_INEXISTENTE"});
    // One unknown table is asked for besides the 29 known ones, and the answer must hold 29: the
    // unknown name is left out without spoiling the request.
    EXPECT_EQ(tabelas.size(), TabelasCompletas.size());
    const QStringList tiposConhecidos{"TStringField", "TIntegerField", "TLargeintField", "TFloatField",
                                      "TDateTimeField"};
    for (const QString& nome : TabelasCompletas) {
        SCOPED_TRACE(nome.toStdString());
        const QJsonObject tabela = tabelas.value(nome);
        EXPECT_EQ(tabela.value(QLatin1String("Tabela")).toString(), nome);
        EXPECT_EQ(tabela.value(QLatin1String("Index")).toString(),
                  QStringLiteral("CHAVE_") + nome); // as sent
        const QJsonArray estrutura = tabela.value(QLatin1String("Structure")).toArray();
        // Must hold before the rows are checked, since their width is measured against these
        // columns.
        ASSERT_FALSE(estrutura.isEmpty());
        QStringList colunas;
        for (const QJsonValue& campo : estrutura) {
            const QJsonObject descricao = campo.toObject();
            colunas.append(descricao.value(QLatin1String("fieldName")).toString());
            EXPECT_TRUE(tiposConhecidos.contains(descricao.value(QLatin1String("fieldclass")).toString()));
            EXPECT_TRUE(descricao.value(QLatin1String("size")).isDouble());
            EXPECT_TRUE(descricao.value(QLatin1String("alignment")).isString());
        }
        const QJsonArray linhas = tabela.value(QLatin1String("Dados")).toArray();
        // Every table needs at least one row, otherwise the width check below would pass without
        // testing anything. Because a JSON object keeps each key once, two columns of the same
        // name would also make the counts differ.
        EXPECT_FALSE(linhas.isEmpty());
        for (const QJsonValue& linha : linhas)
            ASSERT_EQ(linha.toObject().keys().size(), colunas.size());
    }
    // Column names are the local ones, aliases included.
    const QJsonObject primeiroCampo =
        tabelas.value("CLIENTES").value(QLatin1String("Structure")).toArray().at(10).toObject();
    EXPECT_EQ(primeiroCampo.value(QLatin1String("fieldName")).toString(),
              QStringLiteral("PRAZO_MEDIO_MAXIMO"));
    // PARAMETROS is a single-row table; a second row would be an error.
    EXPECT_EQ(tabelas.value("PARAMETROS").value(QLatin1String("Dados")).toArray().size(), 1);
}

TEST(ServidorAtualizacao, EachRepresentativeGetsOnlyHisCustomersAndTheirPriceType) {
    const ServidorTeste servidor;
    const QStringList nomes{"CLIENTES", "TITULOS", "TABELA_PRECO_ITEM", "PARAMETROS", "PRODUTOS"};
    const auto ana = Busca(servidor, TokenDemo(servidor, "1001"), nomes);
    const auto carlos = Busca(servidor, TokenDemo(servidor, "1002"), nomes);
    const QSet<QString> clientesAna = Valores(ana.value("CLIENTES"), "CLIENTE_ID");
    const QSet<QString> clientesCarlos = Valores(carlos.value("CLIENTES"), "CLIENTE_ID");
    // An empty set never intersects another, so both must hold customers before the next check
    // means anything.
    EXPECT_FALSE(clientesAna.isEmpty());
    EXPECT_FALSE(clientesCarlos.isEmpty());
    EXPECT_FALSE(clientesAna.intersects(clientesCarlos));
    // The titles are compared with the other representative's customers, so the restriction must
    // reach tables that depend on CLIENTES too.
    EXPECT_FALSE(Valores(ana.value("TITULOS"), "CLIENTE_ID").intersects(clientesCarlos));
    // Comparing with a set of one value proves both that rows came and that no other price type is
    // among them.
    EXPECT_EQ(Valores(ana.value("TABELA_PRECO_ITEM"), "TIPO_PRECO"), QSet<QString>{"1"});
    EXPECT_EQ(Valores(carlos.value("TABELA_PRECO_ITEM"), "TIPO_PRECO"), QSet<QString>{"2"});
    EXPECT_EQ(Valores(carlos.value("PARAMETROS"), "USUARIO_ID"), QSet<QString>{"1002"});
    // Products do not depend on the representative, so the whole object must match, structure and
    // row order included.
    EXPECT_EQ(ana.value("PRODUTOS"), carlos.value("PRODUTOS"));
}

TEST(ServidorAtualizacao, SameSeedSameRowsAndDescriptorsMustBePacked) {
    const ServidorTeste primeiro;
    const ServidorTeste segundo;
    const QStringList nomes{"PRODUTOS", "TABELA_PROMOCIONAL_ITEM"};
    // Two separate server processes started without options must agree on every value, so tests
    // may rely on fixed demo data.
    EXPECT_EQ(Busca(primeiro, TokenDemo(primeiro), nomes), Busca(segundo, TokenDemo(segundo), nomes));

    // Both descriptors are valid but for one point, so the refusal can have only that cause: here
    // Where is plain text instead of packed, and below Index is missing.
    QJsonObject aberto = Descritor(QStringLiteral("PRODUTOS"), QStringLiteral("PRODUTO_ID"));
    aberto.insert(QStringLiteral("Where"), QStringLiteral("WHERE A.ATIVO='S'"));
    QJsonObject semIndex = Descritor(QStringLiteral("PRODUTOS"), QStringLiteral("PRODUTO_ID"));
    semIndex.remove(QStringLiteral("Index"));
    for (const QJsonObject& descritor : {aberto, semIndex}) {
        const RespostaHttp resposta = Requisita(
            "POST", primeiro.Metodo(QStringLiteral("BuscaAtualizacao")),
            CorpoJson({{QStringLiteral("Atualizacoes"), QJsonArray{descritor}}}), TokenDemo(primeiro));
        EXPECT_EQ(resposta.status, 400);
        EXPECT_EQ(ObsDoErro(resposta), QStringLiteral("parametros invalidos"));
    }
}

} // namespace
} // namespace orvik::testes
