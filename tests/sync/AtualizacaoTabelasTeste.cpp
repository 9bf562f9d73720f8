/*
 * Tests the table refresh from the answer it receives to the rows it leaves in the local database.
 * The fixture runs AtualizacaoTabelas on a migrated copy, with the answer coming either from the
 * substitute server or from tables put together in the test. A test then compares the summary of
 * each table, the recorded steps and messages, and the database itself. Steps and messages pile up
 * in the fixture over several refreshes, so a test that judges a later run alone must clear them
 * first.
 */
#include "AmbienteAtualizacaoTeste.h"

#include "support/RelogioTeste.h"
#include "sync/ListaTabelas.h"

#include <QJsonDocument>

#include <ctime>

#include <zlib.h>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

class AtualizacaoTabelasTeste : public ::testing::Test {
protected:
    // Runs one refresh as user 1001. The default token is just a non-empty text, enough for a
    // fixed answer; AtualizaDoServidor passes one obtained from the server.
    ResultadoAtualizacao Atualiza(const QString& tarefa, const ChamadaServidor& chamada,
                                  const QString& token = QStringLiteral("token")) {
        const AmbienteAtualizacao ambiente{banco.Banco(), 1001, token, chamada, passos, mensageiro};
        return AtualizacaoTabelas(tarefa, ambiente);
    }
    ResultadoAtualizacao AtualizaDoServidor(const QString& tarefa = QStringLiteral("AtualizaGeral")) {
        return Atualiza(tarefa, ChamadaHttp(servidor.Metodo({})), TokenServidor(servidor.Metodo({})));
    }
    // Returns a reference into resultado, so the result must outlive its use. For a table answered
    // more than once it gives the first summary, and a missing table throws, which fails the test
    // instead of passing for zero rows.
    static const ResumoTabela& Resumo(const ResultadoAtualizacao& resultado, const QString& tabela) {
        for (const ResumoTabela& resumo : resultado.tabelas)
            if (resumo.tabela == tabela)
                return resumo;
        throw std::runtime_error("tabela não processada: " + tabela.toStdString());
    }
    // The text goes into the SQL as it is, which lets callers add a condition after the table
    // name, as in "ESTOQUE WHERE PRODUTO_ID = 'X1'".
    qint64 Conta(const QString& tabela) const {
        return banco.Valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLongLong();
    }

    // Starts from the present moment; the shortage test takes its times from this clock and
    // expects the refresh to stamp the same one.
    RelogioTeste relogio{QDateTime::currentDateTime()};
    ServidorTeste servidor;
    BancoTeste banco;
    PassosGravados passos;
    MensageiroRoteirizado mensageiro;
};

TEST_F(AtualizacaoTabelasTeste, FullRefreshCopiesEveryTableAndARepeatWritesNothing) {
    const ResultadoAtualizacao primeira = AtualizaDoServidor();
    EXPECT_TRUE(primeira.sucesso);
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(u'\n').toStdString();
    ASSERT_EQ(primeira.tabelas.size(), ListaTabelas().size());
    for (const ResumoTabela& resumo : primeira.tabelas) {
        SCOPED_TRACE(resumo.tabela.toStdString());
        EXPECT_GT(resumo.gravadas, 0);
        // Rows counted afterwards equal the rows reported as written, which leaves no room for
        // leftovers or for rows lost on the way.
        EXPECT_EQ(Conta(resumo.tabela), resumo.gravadas);
    }
    EXPECT_EQ(passos.passos.first(), QStringLiteral("Texto: Iniciando download das atualizações!"));
    EXPECT_EQ(passos.passos.at(1), QStringLiteral("Texto: Download das atualizações concluído!"));
    // Both numbers follow from the table list: PRODUTOS is the 21st of 29 entries, so a table
    // added or moved changes this text.
    EXPECT_TRUE(passos.passos.contains(QStringLiteral("Texto: Processando 21 de 29 tabelas")));
    const qsizetype produtos = Resumo(primeira, QStringLiteral("PRODUTOS")).gravadas;
    EXPECT_TRUE(passos.passos.contains(QStringLiteral("Progresso %1/%1").arg(produtos)));

    // The same answer against a filled database: rows that compare equal are not written, so a
    // value that changed its form on the way in would show as a write here.
    const ResultadoAtualizacao segunda = AtualizaDoServidor();
    EXPECT_TRUE(segunda.sucesso);
    for (const ResumoTabela& resumo : segunda.tabelas) {
        SCOPED_TRACE(resumo.tabela.toStdString());
        EXPECT_EQ(resumo.gravadas, 0);
        EXPECT_EQ(resumo.apagadas, 0);
    }
}

TEST_F(AtualizacaoTabelasTeste, OnlyTheDifferingRowIsMergedWithEveryColumnAndVanishedKeysAreDeleted) {
    ASSERT_TRUE(AtualizaDoServidor().sucesso);
    const QVariantList original =
        banco
            .Linhas(QStringLiteral(
                "SELECT PRODUTO_ID, NOME_PRODUTO, PMC, PRECO FROM PRODUTOS ORDER BY PRODUTO_ID"))
            .first();
    const QString id = original.at(0).toString();
    // An old stamp on all rows marks the untouched ones: the refresh must leave it alone on rows
    // that compare equal, and a difference in this column alone must not cause a write.
    banco.Executa(QStringLiteral("UPDATE PRODUTOS SET DATA_ATUALIZACAO = '2001-01-01 00:00:00'"));
    banco.Executa(QStringLiteral("UPDATE PRODUTOS SET NOME_PRODUTO = 'OUTRO NOME' WHERE PRODUTO_ID = ?"),
                  {id});
    // Working columns of the open order are not server columns: they make no row differ.
    banco.Executa(QStringLiteral("UPDATE PRODUTOS SET QUANTIDADE = 3 WHERE PRODUTO_ID <> ?"), {id});
    // X1 is a key the server doesn't send, placed in two tables to see each one drop it by its own
    // answer.
    banco.Executa(QStringLiteral("INSERT INTO PRODUTOS (PRODUTO_ID, NOME_PRODUTO) VALUES ('X1', 'SUMIU')"));
    banco.Executa(QStringLiteral("INSERT INTO ESTOQUE (PRODUTO_ID, QUANTIDADE) VALUES ('X1', 4)"));

    const ResultadoAtualizacao resultado = AtualizaDoServidor();
    EXPECT_TRUE(resultado.sucesso);
    EXPECT_EQ(Resumo(resultado, QStringLiteral("PRODUTOS")).gravadas, 1);
    EXPECT_EQ(Resumo(resultado, QStringLiteral("PRODUTOS")).apagadas, 1);
    EXPECT_EQ(Resumo(resultado, QStringLiteral("ESTOQUE")).apagadas, 1);
    EXPECT_EQ(banco
                  .Linhas(QStringLiteral("SELECT PRODUTO_ID, NOME_PRODUTO, PMC, PRECO FROM PRODUTOS ORDER BY "
                                         "PRODUTO_ID"))
                  .first(),
              original);
    EXPECT_EQ(
        banco.Valor(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE DATA_ATUALIZACAO > '2001-01-01'"))
            .toInt(),
        1);
    EXPECT_EQ(Conta(QStringLiteral("PRODUTOS WHERE PRODUTO_ID = 'X1'")), 0);
    EXPECT_EQ(Conta(QStringLiteral("ESTOQUE WHERE PRODUTO_ID = 'X1'")), 0);
}

// Zero rows is a complete answer, meaning that no key remains, so the earlier rows of TITULOS go
// as vanished keys.
TEST_F(AtualizacaoTabelasTeste, ATableAnsweredWithoutRowsIsEmptied) {
    ASSERT_TRUE(AtualizaDoServidor().sucesso);
    ASSERT_GT(Conta(QStringLiteral("TITULOS")), 0);
    const QJsonArray estrutura{CampoServidor("CLIENTE_ID", "TStringField", 10),
                               CampoServidor("DOCUMENTO", "TStringField", 50)};
    const ResultadoAtualizacao resultado =
        Atualiza(QStringLiteral("AtualizaGeral"),
                 ChamadaFixa({TabelaServidor("TITULOS", estrutura, {}, "CLIENTE_ID;DOCUMENTO")}));
    EXPECT_TRUE(resultado.sucesso);
    EXPECT_EQ(Conta(QStringLiteral("TITULOS")), 0);
    EXPECT_GT(Conta(QStringLiteral("CLIENTES")), 0); // tables not answered are left alone
}

// The tables of one answer are merged in turn: the first leaves A and B, the second knows only A,
// so B is deleted as vanished.
TEST_F(AtualizacaoTabelasTeste, ATableAnsweredTwiceEndsAsItsSecondAnswer) {
    const QJsonArray estrutura{CampoServidor("CLIENTE_ID", "TStringField", 10),
                               CampoServidor("DOCUMENTO", "TStringField", 50)};
    const auto titulo = [](const char* documento) {
        return QJsonObject{{"CLIENTE_ID", "C1"}, {"DOCUMENTO", documento}};
    };
    const ResultadoAtualizacao resultado = Atualiza(
        QStringLiteral("AtualizaGeral"),
        ChamadaFixa({TabelaServidor("TITULOS", estrutura, {titulo("A"), titulo("B")}, "CLIENTE_ID;DOCUMENTO"),
                     TabelaServidor("TITULOS", estrutura, {titulo("A")}, "CLIENTE_ID;DOCUMENTO")}));
    EXPECT_TRUE(resultado.sucesso);
    EXPECT_EQ(banco.Linhas(QStringLiteral("SELECT DOCUMENTO FROM TITULOS")), QList<QVariantList>{{"A"}});
}

// Day 22 can't be a month, so a month-first reading of 22/12/2026 or 22.12.2026 couldn't pass. In
// 1.234,56 the point groups thousands and the comma starts the decimals, giving 1234.56.
TEST_F(AtualizacaoTabelasTeste, ApostrophesDecimalCommasAndBrazilianDatesArriveAsValues) {
    const QJsonArray estrutura{
        CampoServidor("CLIENTE_ID", "TStringField", 10), CampoServidor("DOCUMENTO", "TStringField", 50),
        CampoServidor("EMISSAO", "TDateTimeField"), CampoServidor("VALOR", "TFloatField"),
        CampoServidor("VENCIMENTO", "TDateTimeField")};
    const QJsonArray dados{QJsonObject{{"CLIENTE_ID", "5001"},
                                       {"DOCUMENTO", "NF 'A' D'ÁVILA"},
                                       {"EMISSAO", "22/12/2026"},
                                       {"VALOR", "12,5"},
                                       {"VENCIMENTO", "2027-01-05T00:00:00"}},
                           QJsonObject{{"CLIENTE_ID", "5001"},
                                       {"DOCUMENTO", "'); DELETE FROM PEDIDO; --"},
                                       {"EMISSAO", "22.12.2026"},
                                       {"VALOR", "1.234,56"},
                                       {"VENCIMENTO", QJsonValue()}}};
    const auto chamada = ChamadaFixa({TabelaServidor("TITULOS", estrutura, dados, "CLIENTE_ID;DOCUMENTO")});
    ASSERT_TRUE(Atualiza(QStringLiteral("AtualizaGeral"), chamada).sucesso);
    const QList<QVariantList> linhas = banco.Linhas(
        QStringLiteral("SELECT DOCUMENTO, EMISSAO, VALOR, VENCIMENTO FROM TITULOS ORDER BY VALOR"));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(0).at(0).toString(), QStringLiteral("NF 'A' D'ÁVILA"));
    EXPECT_EQ(linhas.at(0).at(1).toDate(), QDate(2026, 12, 22));
    EXPECT_DOUBLE_EQ(linhas.at(0).at(2).toDouble(), 12.5);
    EXPECT_EQ(linhas.at(0).at(3).toDate(), QDate(2027, 1, 5));
    // Stored letter for letter: the quote in it ends no string, and the DELETE is not run as a
    // statement.
    EXPECT_EQ(linhas.at(1).at(0).toString(), QStringLiteral("'); DELETE FROM PEDIDO; --"));
    EXPECT_DOUBLE_EQ(linhas.at(1).at(2).toDouble(), 1234.56);
    EXPECT_TRUE(linhas.at(1).at(3).isNull());

    // The same texts again are the same values: nothing to write.
    const ResultadoAtualizacao repetida = Atualiza(QStringLiteral("AtualizaGeral"), chamada);
    EXPECT_EQ(Resumo(repetida, QStringLiteral("TITULOS")).gravadas, 0);
}

// In the first run all bonuses are new rows and get NOVO = 'S', and the windows open. In the
// second they exist already and are merely updated, so they become 'N' and no window opens,
// although each row was written again.
TEST_F(AtualizacaoTabelasTeste, ANewBonusValidTodayOpensItsWindowAndStaysNotNewWhenUpdatedLater) {
    const ResultadoAtualizacao primeira = AtualizaDoServidor(QStringLiteral("AtualizaEstoque"));
    EXPECT_TRUE(primeira.sucesso);
    EXPECT_EQ(primeira.tabelas.size(), 8);
    EXPECT_EQ(Conta(QStringLiteral("DESC_ADICIONAL WHERE NOVO = 'S'")),
              Conta(QStringLiteral("DESC_ADICIONAL")));
    EXPECT_TRUE(passos.passos.contains(QStringLiteral("AbreDescontoAdicional")));
    EXPECT_TRUE(passos.passos.contains(QStringLiteral("AbreCupons")));

    passos.passos.clear();
    // A changed description makes each bonus differ from the server's row, so the refresh has to
    // write them all.
    banco.Executa(QStringLiteral("UPDATE DESC_ADICIONAL SET DESCRICAO = 'ALTERADA'"));
    const ResultadoAtualizacao segunda = AtualizaDoServidor(QStringLiteral("AtualizaEstoque"));
    EXPECT_EQ(Resumo(segunda, QStringLiteral("DESC_ADICIONAL")).gravadas,
              Conta(QStringLiteral("DESC_ADICIONAL")));
    EXPECT_EQ(Conta(QStringLiteral("DESC_ADICIONAL WHERE NOVO = 'N'")),
              Conta(QStringLiteral("DESC_ADICIONAL")));
    EXPECT_EQ(Conta(QStringLiteral("DESC_ADICIONAL WHERE DESCRICAO = 'ALTERADA'")), 0);
    EXPECT_FALSE(passos.passos.contains(QStringLiteral("AbreDescontoAdicional")));
    EXPECT_FALSE(passos.passos.contains(QStringLiteral("AbreCupons")));
}

// P1 goes from 5 to 20 and so crosses ten; P2 goes from 12 to 30, was not short before, and stays
// out of ESTOQUE_NOVO. The list is filled in both rounds; the hours since the last opening decide
// only on the window: 7 opens it, 5 does not.
TEST_F(AtualizacaoTabelasTeste, StockBackFromBelowTenOpensTheShortageWindowOnlyAfterSixHours) {
    const QJsonArray estrutura{CampoServidor("PRODUTO_ID", "TStringField", 10),
                               CampoServidor("QUANTIDADE", "TLargeintField")};
    const auto chamada = ChamadaFixa({TabelaServidor("ESTOQUE", estrutura,
                                                     {QJsonObject{{"PRODUTO_ID", "P1"}, {"QUANTIDADE", 20}},
                                                      QJsonObject{{"PRODUTO_ID", "P2"}, {"QUANTIDADE", 30}}},
                                                     "PRODUTO_ID")});
    const QDateTime agora = relogio.Agora();
    for (const auto& [horas, abre] : {std::pair{7, true}, std::pair{5, false}}) {
        SCOPED_TRACE(horas);
        passos.passos.clear();
        // Each round starts from the same stock, because the refresh of the round before has
        // already raised both quantities.
        banco.Executa(QStringLiteral("DELETE FROM ESTOQUE_NOVO"));
        banco.Executa(QStringLiteral("DELETE FROM ESTOQUE"));
        banco.Executa(QStringLiteral("INSERT INTO ESTOQUE (PRODUTO_ID, QUANTIDADE) VALUES ('P1', 5)"));
        banco.Executa(QStringLiteral("INSERT INTO ESTOQUE (PRODUTO_ID, QUANTIDADE) VALUES ('P2', 12)"));
        banco.Executa(QStringLiteral("UPDATE PARAMETROS SET DATA_HORA_ABERTURA_ESTOQUE_NOVO = ?"),
                      {agora.addSecs(-horas * 3600)});

        EXPECT_TRUE(Atualiza(QStringLiteral("AtualizaEstoque"), chamada).sucesso);
        EXPECT_EQ(banco.Linhas(QStringLiteral("SELECT PRODUTO_ID, QUANTIDADE FROM ESTOQUE_NOVO")),
                  (QList<QVariantList>{{QStringLiteral("P1"), 20}}));
        EXPECT_EQ(passos.passos.contains(QStringLiteral("AbreFaltas")), abre);
        // Opening the window stamps the clock's time, which starts the next wait; when it stays
        // closed the old stamp remains, so the wait isn't prolonged.
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT DATA_HORA_ABERTURA_ESTOQUE_NOVO FROM PARAMETROS"))
                      .toDateTime(),
                  abre ? agora : agora.addSecs(-horas * 3600));
        // ESTOQUE_TEMP holds the quantities from before the merge: 5 and 12, not 20 and 30.
        EXPECT_EQ(banco.Linhas(QStringLiteral("SELECT PRODUTO_ID, QUANTIDADE FROM ESTOQUE_TEMP ORDER BY 1")),
                  (QList<QVariantList>{{QStringLiteral("P1"), 5}, {QStringLiteral("P2"), 12}}));
    }
}

// The third element arrives without its packed data. Tables one and two stay written, the third
// has been announced as a step but yields no summary, and the fourth isn't reached.
TEST_F(AtualizacaoTabelasTeste, AnElementWithoutCompacStopsTheRefreshAfterTheTablesBeforeIt) {
    servidor.Controle("POST", QStringLiteral("/controle/falhas"),
                      {{"Metodo", "BuscaAtualizacao"}, {"Tipo", "semcompac"}, {"Elemento", 3}});
    const ResultadoAtualizacao resultado = AtualizaDoServidor();
    EXPECT_FALSE(resultado.sucesso);
    ASSERT_EQ(resultado.tabelas.size(), 2);
    EXPECT_GT(Conta(QStringLiteral("PARAMETROS WHERE USUARIO_ID = 1001")), 0);
    EXPECT_GT(Conta(QStringLiteral("BLOQUEIOS_GERAIS")), 0);
    EXPECT_EQ(Conta(QStringLiteral("CATEGORIA")), 0);
    EXPECT_EQ(Conta(QStringLiteral("CLIENTES")), 0);
    EXPECT_TRUE(passos.passos.contains(QStringLiteral("Texto: Processando 3 de 29 tabelas")));
    EXPECT_FALSE(passos.passos.contains(QStringLiteral("Texto: Processando 4 de 29 tabelas")));
}

// One unknown column, unreadable value or unknown index column is enough to refuse an element
// whole: even its well-formed rows and columns are not written.
TEST_F(AtualizacaoTabelasTeste, UnknownColumnsUnrequestedTablesAndUnreadableValuesAreRefusedWhole) {
    const QJsonArray estoque{CampoServidor("PRODUTO_ID", "TStringField", 10),
                             CampoServidor("QUANTIDADE", "TLargeintField")};
    const QJsonArray linhaEstoque{QJsonObject{{"PRODUTO_ID", "P1"}, {"QUANTIDADE", 7}}};
    // The third name would read as an assignment if it were pasted into an UPDATE, so it must
    // match a local column by name or be refused.
    const QJsonArray comColunaEstranha{CampoServidor("PRODUTO_ID", "TStringField", 10),
                                       CampoServidor("QUANTIDADE", "TLargeintField"),
                                       CampoServidor("QUANTIDADE = 0, PRODUTO_ID", "TStringField", 10)};
    const QJsonArray valorIlegivel{QJsonObject{{"PRODUTO_ID", "P2"}, {"QUANTIDADE", "muitos"}}};
    const ResultadoAtualizacao resultado = Atualiza(
        QStringLiteral("AtualizaEstoque"),
        ChamadaFixa(
            {TabelaServidor("ESTOQUE", comColunaEstranha, linhaEstoque, "PRODUTO_ID"),
             TabelaServidor("PRODUTOS", estoque, linhaEstoque, "PRODUTO_ID"),
             TabelaServidor("PRODUTOS", estoque, linhaEstoque,
                            "PRODUTO_ID"), // the same refusal is shown once
             TabelaServidor("PEDIDO; DROP TABLE PEDIDO", estoque, linhaEstoque, "PRODUTO_ID"),
             TabelaServidor("ESTOQUE", estoque, valorIlegivel, "PRODUTO_ID"),
             TabelaServidor("ESTOQUE", estoque, linhaEstoque, "PRODUTO_ID;DESCONHECIDA"),
             TabelaServidor(
                 "DESC_ADICIONAL_ITEM_BLOQUEIO",
                 {CampoServidor("CODIGO_ID", "TStringField", 10), CampoServidor("TIPO", "TStringField", 10)},
                 {QJsonObject{{"CODIGO_ID", "212"}, {"TIPO", "FAB"}}}, "CODIGO_ID;TIPO")}));
    EXPECT_TRUE(resultado.sucesso); // refusals are shown, not retried
    ASSERT_EQ(resultado.tabelas.size(), 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(resultado.tabelas.at(i).recusada) << i;
    EXPECT_FALSE(resultado.tabelas.at(6).recusada); // the refresh goes on after a refusal
    EXPECT_EQ(Conta(QStringLiteral("ESTOQUE")), 0);
    EXPECT_EQ(Conta(QStringLiteral("PRODUTOS")), 0);
    EXPECT_EQ(Conta(QStringLiteral("DESC_ADICIONAL_ITEM_BLOQUEIO")), 1);
    const QStringList textos = mensageiro.Textos();
    // Six refusals give five messages because the two for PRODUTOS have the same text, so the
    // unreadable value is at index 3.
    ASSERT_EQ(textos.size(), 5);
    EXPECT_EQ(textos.at(0), QStringLiteral("A tabela ESTOQUE enviada pelo servidor foi recusada: a coluna "
                                           "QUANTIDADE = 0, PRODUTO_ID não existe na tabela local."));
    EXPECT_EQ(textos.at(1),
              QStringLiteral("A tabela PRODUTOS enviada pelo servidor foi recusada: a tabela não "
                             "foi pedida nesta atualização."));
    EXPECT_TRUE(textos.at(3).contains(QStringLiteral("muitos"))) << textos.at(3).toStdString();
    EXPECT_EQ(mensageiro.mensagens.first().tipo, TipoMensagem::Erro);
}

// The value is text in the answer but a number in the table: "20" converts and is stored as 20,
// yet the mismatch is flagged and makes sucesso false.
TEST_F(AtualizacaoTabelasTeste, AColumnOfAnotherTypeFailsTheJobButIsStillMerged) {
    const QJsonArray estrutura{CampoServidor("PRODUTO_ID", "TStringField", 10),
                               CampoServidor("QUANTIDADE", "TStringField", 10)};
    const ResultadoAtualizacao resultado = Atualiza(
        QStringLiteral("AtualizaEstoque"),
        ChamadaFixa({TabelaServidor(
            "ESTOQUE", estrutura, {QJsonObject{{"PRODUTO_ID", "P1"}, {"QUANTIDADE", "20"}}}, "PRODUTO_ID")}));
    EXPECT_FALSE(resultado.sucesso);
    EXPECT_TRUE(resultado.tabelas.first().tiposDiferentes);
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT QUANTIDADE FROM ESTOQUE WHERE PRODUTO_ID = 'P1'")).toInt(),
              20);
}

TEST_F(AtualizacaoTabelasTeste, OnlyTheListedTypePairsPassAndDatesKeepTheCalendarDayAsWritten) {
    // West of Greenwich, where midnight UTC is still the day before.
    const QByteArray fusoAnterior = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // tzset makes the C library read the changed TZ; setting the variable alone may not be
    // noticed.
    tzset();
    // Puts the zone back on every way out of the test, since later tests in the same process would
    // otherwise inherit it. A null array means TZ was not set, which is different from empty, so
    // the variable is removed again.
    const struct Restaura {
        QByteArray fuso;
        ~Restaura() {
            fuso.isNull() ? qunsetenv("TZ") : qputenv("TZ", fuso);
            tzset();
        }
    } restaura{fusoAnterior};
    // The second value says whether the tag may stand for the numeric column VALOR: three pass,
    // three fail the job, and in both cases the row is merged.
    const std::pair<const char*, bool> tipos[] = {{"TFloatField", true},     {"TExtendedField", true},
                                                  {"TIntegerField", true},   {"TBCDField", false},
                                                  {"TCurrencyField", false}, {"TFMTBcdField", false}};
    for (const auto& [tag, passa] : tipos) {
        SCOPED_TRACE(tag);
        // The same row comes in each round; left in place it would compare equal, and the final
        // check wouldn't prove that this round wrote it.
        banco.Executa(QStringLiteral("DELETE FROM TITULOS"));
        const QJsonArray estrutura{CampoServidor("CLIENTE_ID", "TStringField", 10),
                                   CampoServidor("DOCUMENTO", "TStringField", 50),
                                   CampoServidor("EMISSAO", "TDateTimeField"), CampoServidor("VALOR", tag)};
        // Midnight UTC on 21 April is 21:00 on the 20th in São Paulo, three hours behind, so a
        // conversion to local time would store the wrong day.
        const QJsonArray dados{QJsonObject{{"CLIENTE_ID", "C1"},
                                           {"DOCUMENTO", "D1"},
                                           {"EMISSAO", "2027-04-21T00:00:00.000Z"},
                                           {"VALOR", 12}}};
        const ResultadoAtualizacao resultado =
            Atualiza(QStringLiteral("AtualizaGeral"),
                     ChamadaFixa({TabelaServidor("TITULOS", estrutura, dados, "CLIENTE_ID;DOCUMENTO")}));
        EXPECT_EQ(resultado.sucesso, passa);
        EXPECT_EQ(resultado.tabelas.first().tiposDiferentes, !passa);
        EXPECT_EQ(banco.Linhas(QStringLiteral("SELECT EMISSAO, VALOR FROM TITULOS")),
                  (QList<QVariantList>{{QDate(2027, 4, 21), 12}})); // merged all the same
    }
}

// Good rows of a failing batch are still written: 600 rows with numbers 10 and 400 refused give
// 598. Vanished keys are deleted only if at least one row could be written, so when all three are
// refused the old V1 to V3 remain.
TEST_F(AtualizacaoTabelasTeste, ARefusedRowLosesOnlyItselfAndAnAnswerWithNoWritableRowDeletesNothing) {
    const QJsonArray estrutura{CampoServidor("CATEGORIA_ID", "TWideStringField"),
                               CampoServidor("NOME_CATEGORIA", "TWideStringField")};
    const QString longo = QStringLiteral("LONGO_DEMAIS_PARA_A_COLUNA");
    struct Caso {
        const char* nome;
        int linhas;
        QList<int> recusadas; // rows whose key is too long for the column
        qint64 gravadas;
        qint64 restantes; // rows of the table afterwards
    };
    // With batches of 250 rows, row 10 falls in the first, row 400 in the second, and the third
    // has nothing to refuse; that makes two failing batches.
    const QList<Caso> casos{
        {"one bad row of 40", 40, {7}, 39, 39},
        {"one bad row in each of two batches", 600, {10, 400}, 598, 598},
        {"every row bad", 3, {0, 1, 2}, 0, 3}, // the three old rows stay
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mensageiro.mensagens.clear();
        banco.Executa(QStringLiteral("DELETE FROM CATEGORIA"));
        // Keys that the answer doesn't hold: they are deleted as vanished once something was
        // written, so the case of 40 rows ends with 39 and not 42.
        for (const char* antiga : {"V1", "V2", "V3"})
            banco.Executa(
                QStringLiteral("INSERT INTO CATEGORIA (CATEGORIA_ID, NOME_CATEGORIA) VALUES (?, 'VELHA')"),
                {QString::fromLatin1(antiga)});
        QJsonArray dados;
        // The refused keys end in their row number, so the messages can be matched to single rows,
        // as in LONGO_DEMAIS_PARA_A_COLUNA7.
        for (int i = 0; i < caso.linhas; ++i)
            dados.append(
                QJsonObject{{"CATEGORIA_ID", caso.recusadas.contains(i) ? longo + QString::number(i)
                                                                        : QStringLiteral("C%1").arg(i)},
                            {"NOME_CATEGORIA", QStringLiteral("CATEGORIA %1").arg(i)}});
        const ResultadoAtualizacao resultado =
            Atualiza(QStringLiteral("AtualizaGeral"),
                     ChamadaFixa({TabelaServidor("CATEGORIA", estrutura, dados, "CATEGORIA_ID")}));
        EXPECT_TRUE(resultado.sucesso); // refused rows are shown, not reported
        const ResumoTabela& resumo = resultado.tabelas.first();
        EXPECT_EQ(resumo.gravadas, caso.gravadas);
        EXPECT_EQ(Conta(QStringLiteral("CATEGORIA")), caso.restantes);
        EXPECT_EQ(Conta(QStringLiteral("CATEGORIA WHERE NOME_CATEGORIA = 'VELHA'")), caso.gravadas ? 0 : 3);
        // One dialog per failing batch, naming each refused key with the database's message.
        const int lotes = caso.linhas > 250 ? 2 : 1;
        EXPECT_EQ(resumo.lotesComFalha, lotes);
        ASSERT_EQ(mensageiro.mensagens.size(), lotes);
        for (const auto& mensagem : mensageiro.mensagens) {
            EXPECT_EQ(mensagem.tipo, TipoMensagem::Erro);
            EXPECT_EQ(mensagem.botoes, Botoes(Botao::Fechar));
        }
        const QString textos = mensageiro.Textos().join(u'\n');
        for (const int i : caso.recusadas)
            EXPECT_TRUE(textos.contains(QStringLiteral("CATEGORIA_ID=") + longo + QString::number(i) +
                                        QStringLiteral(": ")))
                << textos.toStdString();
        EXPECT_TRUE(textos.contains(QStringLiteral("truncation"))) << textos.toStdString();
        // Accepted keys start with C and a number; none of them may be named, even though they
        // shared a batch with a refused one.
        EXPECT_FALSE(textos.contains(QStringLiteral("CATEGORIA_ID=C"))) << textos.toStdString();
    }
}

// The double nearest to 1.005 lies slightly below it, so rounding the binary number would give
// 1.00; rounding the written digits gives 1.01. Away from zero means that -1.005 becomes -1.01,
// while 12.344 falls to 12.34.
TEST_F(AtualizacaoTabelasTeste,
       DecimalsRoundHalfAwayFromZeroAsWrittenAndValuesBeyondTheirColumnRefuseTheirRow) {
    struct Caso {
        const char* documento;
        QJsonValue valor;
        std::optional<double> gravado; // nothing: the row is refused
    };
    // H is the largest value the column takes. I, J and K are beyond its range, whether sent as
    // number or text, and must refuse their row rather than be cut to fit.
    const QList<Caso> casos{{"A", 1.005, 1.01},
                            {"B", "1,275", 1.28},
                            {"C", 0.285, 0.29},
                            {"D", -1.005, -1.01},
                            {"E", 12.344, 12.34},
                            {"F", 0.29, 0.29},
                            {"G", "2,675", 2.68},
                            {"H", 99999999.99, 99999999.99},
                            {"I", 1e300, std::nullopt},
                            {"J", 5e9, std::nullopt},
                            {"K", "-100000000", std::nullopt}}; // NUMERIC(10,2): 8 digits before the point
    QJsonArray titulos;
    for (const Caso& caso : casos)
        titulos.append(
            QJsonObject{{"CLIENTE_ID", "C1"}, {"DOCUMENTO", caso.documento}, {"VALOR", caso.valor}});
    // 5e9 is above 2147483647, the limit of a 32-bit integer. Row 1 is refused for it, while row 2
    // with 7 is written.
    const QJsonArray parametros{QJsonObject{{"USUARIO_ID", 1}, {"DIF_DATA_FINAL_PROMO", 5e9}},
                                QJsonObject{{"USUARIO_ID", 2}, {"DIF_DATA_FINAL_PROMO", 7}}};
    const ResultadoAtualizacao resultado =
        Atualiza(QStringLiteral("AtualizaGeral"),
                 ChamadaFixa({TabelaServidor("TITULOS",
                                             {CampoServidor("CLIENTE_ID", "TStringField", 10),
                                              CampoServidor("DOCUMENTO", "TStringField", 50),
                                              CampoServidor("VALOR", "TFloatField")},
                                             titulos, "CLIENTE_ID;DOCUMENTO"),
                              TabelaServidor("PARAMETROS",
                                             {CampoServidor("USUARIO_ID", "TLargeintField"),
                                              CampoServidor("DIF_DATA_FINAL_PROMO", "TIntegerField")},
                                             parametros, "USUARIO_ID")}));
    EXPECT_TRUE(resultado.sucesso);
    const QString textos = mensageiro.Textos().join(u'\n');
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.documento);
        const QList<QVariantList> linha =
            banco.Linhas(QStringLiteral("SELECT VALOR FROM TITULOS WHERE DOCUMENTO = '%1'")
                             .arg(QLatin1String(caso.documento)));
        // The colon closes the key, and the message goes on with the reason right after it, so a
        // hit means that this row was refused for its value.
        const QString chave = QStringLiteral("DOCUMENTO=") + QLatin1String(caso.documento) + u':';
        if (caso.gravado) {
            ASSERT_EQ(linha.size(), 1);
            EXPECT_EQ(linha.first().first().toDouble(), *caso.gravado);
            EXPECT_FALSE(textos.contains(chave));
        } else {
            EXPECT_TRUE(linha.isEmpty());
            EXPECT_TRUE(textos.contains(chave + QStringLiteral(" o valor"))) << textos.toStdString();
        }
    }
    EXPECT_EQ(banco.Linhas(QStringLiteral(
                  "SELECT USUARIO_ID, DIF_DATA_FINAL_PROMO FROM PARAMETROS WHERE USUARIO_ID IS NOT NULL")),
              (QList<QVariantList>{{2, 7}}));
    EXPECT_TRUE(textos.contains(QStringLiteral("USUARIO_ID=1: o valor 5000000000 não cabe na coluna "
                                               "DIF_DATA_FINAL_PROMO.")))
        << textos.toStdString();
}

// A packed element of an answer from the raw bytes of its JSON, which need not be valid text.
QJsonObject ElementoBruto(const QString& tabela, const QByteArray& json) {
    // compressBound gives the most the packed data can take; compress2 then puts the real length
    // into tamanho, and the buffer is cut to it so that no unset bytes get encoded.
    uLongf tamanho = compressBound(uLong(json.size()));
    QByteArray compactado(qsizetype(tamanho), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(compactado.data()), &tamanho,
              reinterpret_cast<const Bytef*>(json.constData()), uLong(json.size()), Z_DEFAULT_COMPRESSION);
    compactado.truncate(qsizetype(tamanho));
    return {{"Tabela", tabela}, {"Compac", QString::fromLatin1(compactado.toBase64())}};
}

TEST_F(AtualizacaoTabelasTeste, HostilePackagesAreRefusedOrStopTheRefreshWithAMessageNamingTheTable) {
    // The brackets are balanced, so the depth alone is the reason to refuse the text.
    const QByteArray fundo = QByteArray(100000, '[') + QByteArray(100000, ']');
    // An opening that stops inside the Dados array; each use adds its rows and closes with ]}.
    const QByteArray categoria = R"({"Tabela":"CATEGORIA","Index":"CATEGORIA_ID","Structure":[)"
                                 R"({"fieldName":"CATEGORIA_ID","fieldclass":"TWideStringField"}],"Dados":[)";
    // A good TITULOS element that follows the bad one in each case: its row in the database tells
    // whether the refresh went on.
    const QByteArray valida =
        QJsonDocument(TabelaServidor("TITULOS",
                                     {CampoServidor("CLIENTE_ID", "TStringField", 10),
                                      CampoServidor("DOCUMENTO", "TStringField", 50)},
                                     {QJsonObject{{"CLIENTE_ID", "C1"}, {"DOCUMENTO", "D1"}}},
                                     "CLIENTE_ID;DOCUMENTO"))
            .toJson(QJsonDocument::Compact);
    // 50,000 rows of about 26 bytes come to some 1.29 million bytes, above the 1,048,576 allowed
    // below, while the repetition packs very small.
    QByteArray grande = categoria;
    for (int i = 0; i < 50000; ++i)
        grande += (i ? "," : "") + QByteArray(R"({"CATEGORIA_ID":"C)") + QByteArray::number(i) + "\"}";
    grande += "]}";
    struct Caso {
        const char* nome;
        QByteArray json;
        bool continua; // refused and the refresh goes on; otherwise the refresh stops here
        QString motivo;
    };
    // The first three cost only their own table; the broken UTF-8 ends the whole refresh, so
    // TITULOS isn't reached.
    const QList<Caso> casos{
        {"structure nested 100,000 deep",
         R"({"Tabela":"CATEGORIA","Index":"CATEGORIA_ID","Structure":[)" + fundo + "]}", true,
         QStringLiteral("a descrição das colunas passa de 64 níveis.")},
        {"cell nested 100,000 deep", categoria + R"({"CATEGORIA_ID":)" + fundo + "}]}", true,
         QStringLiteral("Valor inválido")},
        {"unpacks past the bound", grande, true, QStringLiteral("o texto descompactado passa de 1 MB.")},
        {"invalid UTF-8", categoria + "{\"CATEGORIA_ID\":\"C\xff\xfe\"}]}", false,
         QStringLiteral("não é UTF-8 válido")},
    };
    // Guards the sample: were it below the limit, the third case would no longer test the bound.
    ASSERT_GT(grande.size(), 1 << 20);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        mensageiro.mensagens.clear();
        banco.Executa(QStringLiteral("DELETE FROM TITULOS"));
        const QJsonObject envelope{
            {"Dados", QJsonArray{ElementoBruto("CATEGORIA", caso.json), ElementoBruto("TITULOS", valida)}}};
        AmbienteAtualizacao ambiente{banco.Banco(),
                                     1001,
                                     QStringLiteral("token"),
                                     [&](auto&&...) { return std::optional(envelope); },
                                     passos,
                                     mensageiro};
        ambiente.limiteDescompactado = 1 << 20;
        const ResultadoAtualizacao resultado = AtualizacaoTabelas(QStringLiteral("AtualizaGeral"), ambiente);
        EXPECT_EQ(Conta(QStringLiteral("CATEGORIA")), 0);
        EXPECT_EQ(Conta(QStringLiteral("TITULOS")), caso.continua ? 1 : 0);
        ASSERT_EQ(mensageiro.mensagens.size(), 1);
        const QString texto = mensageiro.mensagens.first().texto;
        EXPECT_TRUE(texto.contains(QStringLiteral("tabela CATEGORIA"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(caso.motivo)) << texto.toStdString();
        if (caso.continua)
            EXPECT_TRUE(resultado.tabelas.first().recusada);
        else
            EXPECT_FALSE(resultado.sucesso);
    }
}

// The database ignores trailing spaces when it compares, so "P7 " is the key P7 again. It comes as
// row 301, after P7 itself was written in an earlier batch, and updates that row: 300 rows remain
// and P7 holds 70. A plain insert would break the key and fail the batch, even though the table
// was empty at the start.
TEST_F(AtualizacaoTabelasTeste,
       AKeyTheDatabaseHoldsEqualToAnotherIsMergedIntoAnEmptyTableWithoutLosingItsBatch) {
    QJsonArray dados;
    for (int i = 0; i < 300; ++i)
        dados.append(QJsonObject{{"PRODUTO_ID", QStringLiteral("P%1").arg(i)}, {"QUANTIDADE", i}});
    dados.append(QJsonObject{{"PRODUTO_ID", "P7 "}, {"QUANTIDADE", 70}}); // equal to "P7" for the database
    const QJsonArray estrutura{CampoServidor("PRODUTO_ID", "TWideStringField"),
                               CampoServidor("QUANTIDADE", "TLargeintField")};
    const ResultadoAtualizacao resultado =
        Atualiza(QStringLiteral("AtualizaEstoque"),
                 ChamadaFixa({TabelaServidor("ESTOQUE", estrutura, dados, "PRODUTO_ID")}));
    EXPECT_TRUE(resultado.sucesso);
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(u'\n').toStdString();
    EXPECT_EQ(resultado.tabelas.first().lotesComFalha, 0);
    EXPECT_EQ(Conta(QStringLiteral("ESTOQUE")), 300);
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT QUANTIDADE FROM ESTOQUE WHERE PRODUTO_ID = 'P7'")).toInt(),
              70);
}

// Two kinds of failure: without a token the refresh ends before the download is announced, and
// with one the server's answer is unusable. Both leave sucesso false and PRODUTOS empty.
TEST_F(AtualizacaoTabelasTeste, NoUsableAnswerReportsFailureAndWritesNothing) {
    EXPECT_FALSE(
        Atualiza(QStringLiteral("AtualizaGeral"), ChamadaHttp(servidor.Metodo({})), QString()).sucesso);
    EXPECT_FALSE(passos.passos.contains(QStringLiteral("Texto: Iniciando download das atualizações!")));
    for (const char* falha : {"500", "400", "semdados", "null", "naojson"}) {
        SCOPED_TRACE(falha);
        servidor.Controle("POST", QStringLiteral("/controle/falhas"),
                          {{"Metodo", "BuscaAtualizacao"}, {"Tipo", falha}, {"Obs", "falhou"}});
        const ResultadoAtualizacao resultado = AtualizaDoServidor();
        EXPECT_FALSE(resultado.sucesso);
        EXPECT_TRUE(resultado.tabelas.isEmpty());
    }
    // An answer that arrives but holds Erro in place of Dados counts as a failure too.
    const QJsonObject erro{{"Erro", QJsonArray{QJsonObject{{"Obs", "falhou"}, {"Contato", "x"}}}}};
    EXPECT_FALSE(
        Atualiza(QStringLiteral("AtualizaGeral"), [&](auto&&...) { return std::optional(erro); }).sucesso);
    EXPECT_EQ(Conta(QStringLiteral("PRODUTOS")), 0);
}

// The open order lives in working columns of PRODUTOS itself, so merging a product must leave
// quantity, block, promotional table and change time as they are. The second half takes the other
// way: the rows are gone and the order has to come back from PRODUTOS_TEMP.
TEST_F(AtualizacaoTabelasTeste, TheOpenOrderSurvivesARefreshThatRewritesProducts) {
    ASSERT_TRUE(AtualizaDoServidor().sucesso);
    const QString pedido = QStringLiteral(
        "SELECT PRODUTO_ID, QUANTIDADE, BLOQUEADO, TABELA_PROMOCIONAL_ID, DATA_HORA_ALTERACAO FROM PRODUTOS "
        "WHERE QUANTIDADE IS NOT NULL ORDER BY PRODUTO_ID");
    const QDateTime alteracao(QDate(2026, 12, 1), QTime(10, 30, 15));
    banco.Executa(
        QStringLiteral("UPDATE PRODUTOS SET QUANTIDADE = 2, TABELA_PROMOCIONAL_ID = '9001', BLOQUEADO = "
                       "'S', DATA_HORA_ALTERACAO = ? WHERE PRODUTO_ID IN ('0010001', '0010002')"),
        {alteracao});
    // The third product gets no promotional table or block, so the comparison also covers columns
    // the order left unset.
    banco.Executa(
        QStringLiteral("UPDATE PRODUTOS SET QUANTIDADE = 5, DATA_HORA_ALTERACAO = ? WHERE PRODUTO_ID = "
                       "'0010003'"),
        {alteracao});
    const QList<QVariantList> antes = banco.Linhas(pedido);
    // Three rows are required first: two empty lists would be equal and prove nothing.
    ASSERT_EQ(antes.size(), 3);

    // Every product differs from the server's: all are merged again.
    banco.Executa(QStringLiteral("UPDATE PRODUTOS SET NOME_PRODUTO = 'X', PMC = 0"));
    const ResultadoAtualizacao reescrita = AtualizaDoServidor();
    // As many written as there are products: the order's rows were rewritten as well, not passed
    // over.
    EXPECT_EQ(Resumo(reescrita, QStringLiteral("PRODUTOS")).gravadas, Conta(QStringLiteral("PRODUTOS")));
    EXPECT_EQ(banco.Linhas(pedido), antes);

    // As the schema migration leaves it: products emptied, the order kept aside.
    banco.Executa(
        QStringLiteral("INSERT INTO PRODUTOS_TEMP (PRODUTO_ID,QUANTIDADE,BLOQUEADO, "
                       "TABELA_PROMOCIONAL_ID,DATA_HORA_ALTERACAO) SELECT PRODUTO_ID,QUANTIDADE,BLOQUEADO, "
                       "TABELA_PROMOCIONAL_ID,DATA_HORA_ALTERACAO FROM PRODUTOS WHERE QUANTIDADE>0"));
    banco.Executa(QStringLiteral("DELETE FROM PRODUTOS"));
    ASSERT_TRUE(AtualizaDoServidor().sucesso);
    EXPECT_EQ(banco.Linhas(pedido), antes);
    EXPECT_EQ(Conta(QStringLiteral("PRODUTOS_TEMP")), 0);
}

} // namespace
} // namespace orvik::testes
