#include "app/Falha.h"
#include "sync/ComandosMescla.h"
#include "sync/LeituraValor.h"
#include "sync/PacoteTabela.h"
#include "sync/TabelaMemoria.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace orvik {
namespace {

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
    for (const auto& [texto, valor] : validos)
        EXPECT_EQ(LeNumero(QString::fromLatin1(texto)), std::optional<double>(valor)) << texto;
    for (const char* invalido : {"", " ", "abc", "1,2,3", "12,5.3.1", "1.23.4", "1e", "--1", "1,5e3", "12a"})
        EXPECT_EQ(LeNumero(QString::fromLatin1(invalido)), std::nullopt) << invalido;
}

TEST(LeituraValor, DatesInIsoBrazilianAndFirebirdForms) {
    const QDate dia(2026, 12, 22);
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
    for (const char* invalido :
         {"", "2026-02-30", "31/02/2026", "22/12/26", "22-12-2026", "ontem", "2026-12-22 25:00"})
        EXPECT_EQ(LeDataHora(QString::fromLatin1(invalido)), std::nullopt) << invalido;
    EXPECT_EQ(LeHora(QStringLiteral("08:05")), std::optional<QTime>(QTime(8, 5)));
    EXPECT_EQ(LeHora(QStringLiteral("2026-12-22T08:05:01")), std::optional<QTime>(QTime(8, 5, 1)));
}

QJsonObject Campo(const char* nome, const char* tag, int tamanho = 0) {
    return {{"fieldName", nome}, {"fieldclass", tag}, {"size", tamanho}};
}

PacoteTabela Pacote(const QJsonArray& linhas) {
    return PacoteTabela(QJsonDocument(QJsonObject{{"Dados", linhas}}).toJson(QJsonDocument::Compact));
}

TEST(TabelaMemoria, TypeTagsBuildTheirKindsWithTheTwoDateTagsCrossed) {
    TabelaMemoria tabela;
    tabela.CriaCamposTabela({Campo("A", "TDateField"), Campo("B", "tdatetimefield"),
                             Campo("C", "TStringField", 3), Campo("D", "TWideStringField", 3),
                             Campo("E", "TLargeintField"), Campo("F", "TBCDField"),
                             Campo("G", "TBooleanField")});
    EXPECT_EQ(tabela.Campos().at(0).tipo, TipoCampo::DataHora);
    EXPECT_EQ(tabela.Campos().at(1).tipo, TipoCampo::Data);
    tabela.CarregaDadosTabela(Pacote({QJsonObject{{"A", "2026-12-22T10:11:12"},
                                                  {"B", "22/12/2026 10:11:12"},
                                                  {"C", "ABCDE"},
                                                  {"D", "ABCDE"},
                                                  {"E", "42"},
                                                  {"F", "1.234,5"},
                                                  {"G", "S"},
                                                  {"X", "ignorada"}},
                                      QJsonObject{}}));
    ASSERT_EQ(tabela.Linhas(), 2);
    const std::vector<QVariant>& v = tabela.Valores();
    EXPECT_EQ(v[0], QVariant(QDateTime(QDate(2026, 12, 22), QTime(10, 11, 12))));
    EXPECT_EQ(v[1], QVariant(QDate(2026, 12, 22))); // the time is dropped
    EXPECT_EQ(v[2], QVariant(QStringLiteral("ABC")));
    EXPECT_EQ(v[3], QVariant(QStringLiteral("ABCDE"))); // the size counts only for TStringField
    EXPECT_EQ(v[4], QVariant(qlonglong(42)));
    EXPECT_EQ(v[5], QVariant(1234.5));
    EXPECT_EQ(v[6], QVariant(true));
    for (size_t i = 7; i < 14; ++i)
        EXPECT_TRUE(v[i].isNull()) << i; // absent members are empty

    EXPECT_THROW(tabela.CarregaDadosTabela(Pacote({QJsonObject{{"E", "4,5"}}})), Falha);
    EXPECT_THROW(tabela.CriaCamposTabela({Campo("A", "TNaoExisteField")}), Falha);
}

TEST(TabelaMemoria, LargeAnswersAreReadInParallelInRowOrderAndTheFirstBadRowIsNamed) {
    TabelaMemoria tabela;
    tabela.CriaCamposTabela({Campo("N", "TIntegerField"), Campo("D", "TDateTimeField")});
    QJsonArray linhas;
    for (int i = 0; i < 50000; ++i)
        linhas.append(QJsonObject{{"N", QString::number(i)}, {"D", "22/12/2026"}});
    tabela.CarregaDadosTabela(Pacote(linhas));
    ASSERT_EQ(tabela.Linhas(), 50000);
    for (int i = 0; i < 50000; i += 997)
        ASSERT_EQ(tabela.Valores()[size_t(i) * 2], QVariant(qlonglong(i))) << i;
    EXPECT_EQ(tabela.Valores().back(), QVariant(QDate(2026, 12, 22)));

    linhas.replace(40000, QJsonObject{{"N", "quarenta mil"}});
    linhas.replace(10000, QJsonObject{{"N", "dez mil"}});
    try {
        tabela.CarregaDadosTabela(Pacote(linhas));
        ADD_FAILURE();
    } catch (const Falha& falha) {
        EXPECT_TRUE(falha.Mensagem().contains(QStringLiteral("dez mil"))) << falha.Mensagem().toStdString();
    }
    EXPECT_EQ(tabela.Linhas(), 50000); // the rows read before stay as they were
}

TEST(ComandosMescla, TheMergeMatchesByKeysUpdatesEveryOtherColumnAndInsertedRowsAreMarkedNew) {
    EstruturaMescla e;
    e.tabela = QStringLiteral("CUPONS");
    for (const char* nome : {"CUPONS_ID", "CHAVE", "VALOR"})
        e.colunas.append(ColunaLocal{QString::fromLatin1(nome)});
    e.chaves = {0};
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
    e.chaves = {0, 2};
    e.marcaNovo = false;
    EXPECT_TRUE(TextoMerge(e).contains(QStringLiteral("INSERT (CUPONS_ID, CHAVE, VALOR, DATA_ATUALIZACAO)")));
    EXPECT_EQ(TextoDelete(e), QStringLiteral("DELETE FROM ESTOQUE A WHERE A.CUPONS_ID = ? AND A.VALOR = ?"));
}

} // namespace
} // namespace orvik
