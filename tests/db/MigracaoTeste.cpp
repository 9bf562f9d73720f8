/*
 * Runs Migracao on real Firebird databases and compares the schema, rows, progress calls and
 * messages it leaves with expected values. The fixture starts each test on a database without
 * tables, and Abre(true) replaces it with a copy of the model. Migra runs one migration with the
 * fixture's messenger and progress recorder and keeps the number of commands sent, and the tests
 * then read the result through Catalogo. MigracaoFatal reuses the fixture with altered column
 * lists to make the migration fail.
 */
#include "db/Migracao.h"

#include "db/CatalogoTeste.h"
#include "db/ConexaoFirebird.h"
#include "db/ProgressoRegistrado.h"
#include "support/InstalacaoTeste.h"
#include "support/LinhasConsulta.h"
#include "support/MensageiroRoteirizado.h"
#include "support/RelogioTeste.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testes;

namespace {

const QString Versao = QStringLiteral("2.0.0.0");
// The fixed start of the fatal error message. What follows it is the database's own text, so the
// tests compare only this prefix.
const QString InicioErroFatal =
    QStringLiteral("Tivemos um probleminha.\nEntre em contato com o suporte.\nErro: \n");

// A resource that does not open is recorded as a failure and gives an empty text, and the calling
// test continues.
QString recurso(const QString& nome) {
    ListasEsquema::DoPrograma(); // loads the resources
    QFile arquivo(nome);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    return QString::fromUtf8(arquivo.readAll());
}

// Gives the raw text instead of the parsed list. The seed test can then split the lines without
// relying on the parser, and the fatal cases can add or remove a line.
QString textoColunas() {
    return recurso(QStringLiteral(":/esquema/colunas.txt"));
}
QString textoRestricoes() {
    return recurso(QStringLiteral(":/esquema/restricoes.txt"));
}

class MigracaoBanco : public ::testing::Test {
protected:
    // A test that needs the model calls Abre(true) afterwards, which throws this empty database
    // away.
    void SetUp() override { Abre(false); }
    void TearDown() override { Fecha(); }

    // A fresh database with no tables, or a copy of the test model (made by the seed command).
    void Abre(bool modelo) {
        // The open connection must end first, because its file is about to be deleted and its name
        // is used again below.
        Fecha();
        const QString arquivo = instalacao.Caminho(QStringLiteral("db/DB.FBD"));
        // Clears the path for both branches, as each of them puts a new file in the same place.
        QFile::remove(arquivo);
        if (modelo)
            instalacao.CopiaBancoModelo();
        else
            ConexaoFirebird::CriaBanco(arquivo);
        banco = ConexaoFirebird::Abre(QStringLiteral("migracao_teste"), arquivo);
    }
    void Fecha() {
        // Releases the fixture's handle before the connection is closed by name. Abre depends on
        // this when it runs a second time within a test.
        banco = QSqlDatabase();
        ConexaoFirebird::Fecha(QStringLiteral("migracao_teste"));
    }

    // Each call builds a new Migracao, so comandos holds the count of the latest run alone. A
    // false result can mean that the version already matches or that the migration failed, and
    // mensageiro tells the two apart.
    bool Migra(const QString& versao = Versao, const ListasEsquema& listas = ListasEsquema::DoPrograma()) {
        Migracao migracao(banco, mensageiro, progresso, versao, listas);
        const bool concluida = migracao.Migrar();
        comandos = migracao.ComandosEnviados();
        return concluida;
    }

    void Executa(const QString& sql) { Catalogo::Executa(banco, sql); }
    QList<QVariantList> Linhas(const QString& sql) { return testes::Linhas(banco, sql); }
    QStringList Texto(const QString& sql) { return Catalogo::Texto(banco, sql); }
    QString Coluna(const char* tabela, const char* coluna) {
        return Catalogo::Coluna(banco, QLatin1String(tabela), QLatin1String(coluna));
    }

    InstalacaoTeste instalacao;
    // A fixed moment, so a date filled in by the migration can be compared exactly. It comes back
    // as 2026-03-02T09:30:15 in the order that had no sending time.
    RelogioTeste relogio{QDateTime(QDate(2026, 3, 2), QTime(9, 30, 15))};
    MensageiroRoteirizado mensageiro;
    ProgressoRegistrado progresso;
    QSqlDatabase banco;
    int comandos = 0;
};

TEST_F(MigracaoBanco, BancoSemTabelasGanhaOEsquemaInteiro) {
    ASSERT_TRUE(Migra());
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();

    struct Esperado {
        const char* tabela;
        const char* coluna;
        const char* descricao;
    };
    // The list takes in columns whose names repeat with different types, such as QUANTIDADE, an
    // INTEGER in PRODUTOS and a NUMERIC(10) in ESTOQUE. A type carried over from one table to
    // another would show here.
    for (const Esperado& e :
         {Esperado{"PRODUTOS", "QUANTIDADE", "INTEGER"}, Esperado{"ESTOQUE", "QUANTIDADE", "NUMERIC(10)"},
          Esperado{"PEDIDO", "DATA_HORA_ALTERACAO", "VARCHAR(20)"},
          Esperado{"PEDIDO_ITEM", "DATA_HORA_ALTERACAO", "VARCHAR(20)"},
          Esperado{"PRODUTOS", "PRECO", "NUMERIC(15,3)"},
          Esperado{"TABELA_PRECO_ITEM", "DESCONTO1", "NUMERIC(15,2)"},
          Esperado{"PEDIDO", "PEDIDO_ID", "NUMERIC(10) NOT NULL"},
          Esperado{"ESTOQUE_NOVO", "DATA_HORA_ATUALIZACAO", "TIMESTAMP NOT NULL"},
          Esperado{"TABELA_PROMOCIONAL", "DATA_FINAL", "DATE NOT NULL"},
          Esperado{"TABELA_PROMOCIONAL_ITEM", "PROGRESSIVO_ID", "VARCHAR(30) NOT NULL"},
          Esperado{"PARAMETROS", "LINK_CATALOGO", "VARCHAR(500)"},
          Esperado{"PARAMETROS", "DIF_DATA_FINAL_PROMO", "INTEGER"},
          Esperado{"CLIENTES", "DATA_ALVARA", "DATE"}, Esperado{"SEQ_PEDIDO", "PEDIDO_ID", "NUMERIC(10)"}}) {
        EXPECT_EQ(Coluna(e.tabela, e.coluna), QLatin1String(e.descricao)) << e.tabela << '.' << e.coluna;
    }
    const QStringList produtos = Catalogo::Colunas(banco, QStringLiteral("PRODUTOS"));
    // Stops the test on a wrong count, since the indexes read below need the columns to be there.
    ASSERT_EQ(produtos.size(), 29);
    EXPECT_EQ(produtos.first(), QStringLiteral("PRODUTO_ID VARCHAR(10) NOT NULL"));
    EXPECT_EQ(produtos.at(1), QStringLiteral("BLOQUEADO VARCHAR(1)"));
    EXPECT_EQ(produtos.last(), QStringLiteral("DATA_ATUALIZACAO TIMESTAMP"));

    const QStringList relacoes = Catalogo::TabelasEVisoes(banco);
    EXPECT_EQ(relacoes.size(), 39); // 37 tables and the two views
    EXPECT_TRUE(relacoes.contains(QStringLiteral("VW_TABELA_PROMOCIONAL")));
    EXPECT_TRUE(relacoes.contains(QStringLiteral("VW_TABELA_PROMOCIONAL_BRINDE")));
    EXPECT_TRUE(relacoes.contains(QStringLiteral("PRODUTOS_TEMP")));

    EXPECT_EQ(
        Catalogo::Indice(banco, QStringLiteral("IDX_PRODUTOS2")),
        QStringLiteral(
            "PRODUTOS (PRODUTO_ID,CODIGO_BARRA,NOME_PRODUTO,PRINCIPIO_ATIVO,REFERENCIA,NOME_FABRICANTE)"));
    EXPECT_EQ(Catalogo::Indice(banco, QStringLiteral("IDX_ESTOQUE_NOVO1")),
              QStringLiteral("ESTOQUE_NOVO (PRODUTO_ID,DATA_HORA_ATUALIZACAO)"));
    EXPECT_EQ(Catalogo::Indice(banco, QStringLiteral("PK_TABELA_PROMOCIONAL_TABELA")),
              QStringLiteral("TABELA_PROMOCIONAL_TABELA (TABELA_ID,TABELA_PROMOCIONAL_ID)"));
    // Indice describes a key and a plain index in the same way, so the constraint table is asked
    // whether PK_CLIENTES really is a primary key.
    const auto chave =
        Linhas(QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_TYPE), TRIM(RDB$RELATION_NAME) FROM "
                              "RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'PK_CLIENTES'"));
    ASSERT_EQ(chave.size(), 1);
    EXPECT_EQ(chave.first(), (QVariantList{QStringLiteral("PRIMARY KEY"), QStringLiteral("CLIENTES")}));
    // Keys over nullable columns are refused by the database, and the migration goes on without them.
    for (const char* recusada :
         {"PK_GRUPO_PRODUTO_PRAZO", "PK_TABELA_PRECO_ITEM", "PK_TABELA_PROMOCIONAL_ITEM"})
        EXPECT_TRUE(Catalogo::Indice(banco, QLatin1String(recusada)).isEmpty()) << recusada;

    // Reads the domain's type, null flag, default and check. Firebird returns the last two as
    // source text, with the words DEFAULT and CHECK included.
    const auto dominio = Linhas(QStringLiteral("SELECT RDB$FIELD_TYPE, RDB$NULL_FLAG, RDB$DEFAULT_SOURCE, "
                                               "RDB$VALIDATION_SOURCE FROM RDB$FIELDS WHERE RDB$FIELD_NAME = "
                                               "'T_BOOLEAN_INT'"));
    ASSERT_EQ(dominio.size(), 1);
    EXPECT_EQ(dominio.first().at(0).toInt(), 7); // SMALLINT
    EXPECT_EQ(dominio.first().at(1).toInt(), 1);
    EXPECT_EQ(dominio.first().at(2).toString(), QStringLiteral("DEFAULT 0"));
    EXPECT_EQ(dominio.first().at(3).toString(), QStringLiteral("CHECK (VALUE IN (0,1))"));

    // A database without tables has no PARAMETROS row to stamp, so the migration must leave
    // exactly one, with the version and the ID filled and USUARIO_ID still null.
    const auto parametros = Linhas(QStringLiteral("SELECT VERSAO, ID, USUARIO_ID FROM PARAMETROS"));
    ASSERT_EQ(parametros.size(), 1);
    EXPECT_EQ(parametros.first().at(0).toString(), Versao);
    EXPECT_EQ(parametros.first().at(1).toString(), QStringLiteral("1"));
    EXPECT_TRUE(parametros.first().at(2).isNull());
}

// The seed database of orvik-admin holds every line of both lists, and nothing else.
TEST_F(MigracaoBanco, BancoSementeTemCadaLinhaDasListas) {
    Abre(true);
    int linhas = 0;
    for (const QString& linha : textoColunas().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList campos = linha.split(QLatin1Char('|'));
        // The fields are table, column, type, size and null rule.
        // "PRODUTOS|FERIR_PRECO_MINIMO|VARCHAR|(1)||" gives "VARCHAR(1)", and a filled fifth field
        // adds " NOT NULL", which is the form Coluna returns.
        const QString esperado =
            campos.at(2) + campos.at(3) + (campos.at(4).isEmpty() ? QString() : QStringLiteral(" NOT NULL"));
        EXPECT_EQ(Catalogo::Coluna(banco, campos.at(0), campos.at(1)), esperado) << linha.toStdString();
        ++linhas;
    }
    // The loop above cannot notice a column that is in the database but not in the list, and this
    // count can. Columns of views are stored in the same system table, so they are left out.
    const auto colunas =
        Linhas(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS F JOIN RDB$RELATIONS R ON "
                              "R.RDB$RELATION_NAME = F.RDB$RELATION_NAME WHERE R.RDB$VIEW_BLR IS NULL "
                              "AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"));
    EXPECT_EQ(colunas.first().first().toInt(), linhas);

    // These keys are in the list, but the database refuses them because they cover nullable
    // columns, so they are expected to be absent.
    const QStringList recusadas = {QStringLiteral("PK_GRUPO_PRODUTO_PRAZO"),
                                   QStringLiteral("PK_TABELA_PRECO_ITEM"),
                                   QStringLiteral("PK_TABELA_PROMOCIONAL_ITEM")};
    int indices = 0;
    for (const QString& linha : textoRestricoes().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList campos = linha.split(QLatin1Char('|'));
        // Table and column list joined by a space make the form Indice returns, as in
        // "ESTOQUE_NOVO (PRODUTO_ID,DATA_HORA_ATUALIZACAO)". A refused key is expected as the
        // empty text.
        const QString esperado =
            recusadas.contains(campos.at(0)) ? QString() : campos.at(1) + QLatin1Char(' ') + campos.at(2);
        EXPECT_EQ(Catalogo::Indice(banco, campos.at(0)), esperado) << linha.toStdString();
        // Only the entries expected to exist are counted, so the total below shows an index that
        // no line of the list accounts for.
        indices += esperado.isEmpty() ? 0 : 1;
    }
    const auto existentes =
        Linhas(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    EXPECT_EQ(existentes.first().first().toInt(), indices);
}

TEST_F(MigracaoBanco, VisoesCalculamDescontoEBrinde) {
    ASSERT_TRUE(Migra());
    Executa(QStringLiteral(
        "INSERT INTO PRODUTOS (PRODUTO_ID, NOME_PRODUTO, PRECO_MINIMO, FERIR_PRECO_MINIMO) VALUES "
        "('P1', 'DIPIRONA', 1.5, 'N')"));
    Executa(QStringLiteral(
        "INSERT INTO PRODUTOS (PRODUTO_ID, NOME_PRODUTO, PRECO_MINIMO) VALUES ('G1', 'BRINDE', 2)"));
    Executa(
        QStringLiteral("INSERT INTO TABELA_PROMOCIONAL (TABELA_ID, DATA_INICIAL, DATA_FINAL, TIPO, "
                       "RESPEITA_PRECO_MIN_PRODUTO) VALUES ('T1', '2026-03-01', '2026-03-31', 'A', 'S')"));
    Executa(
        QStringLiteral("INSERT INTO TABELA_PROMOCIONAL_CLIENTE (CLIENTE_ID, TABELA_ID) VALUES ('C1', 'T1')"));
    // Two discounts of 10 and a third of 0 tell compounding from adding: the price goes to 90% and
    // then to 81%, a discount of 19, where a sum would give 20.
    Executa(QStringLiteral(
        "INSERT INTO TABELA_PROMOCIONAL_ITEM (TABELA_ID, PRODUTO_ID, QUANTIDADE, QUANTIDADE_MAXIMA, "
        "PROGRESSIVO_ID, DESCONTO1, DESCONTO2, DESCONTO3) VALUES ('T1', 'P1', 1, 10, '1', 10, 10, 0)"));
    // PRODUTO_ID is the gift and PRODUTO_REF_ID the product that earns it. G1 and P1 have
    // different names and minimum prices, so a join on the wrong column would show in the results.
    Executa(QStringLiteral(
        "INSERT INTO TABELA_PROMOCIONAL_ITEM_BRINDE (TABELA_ID, PRODUTO_ID, PRODUTO_REF_ID, "
        "QUANTIDADE, DESCONTO1, DESCONTO2, DESCONTO3) VALUES ('T1', 'G1', 'P1', 1, 100, 0, 0)"));

    const auto promocao =
        Linhas(QStringLiteral("SELECT CLIENTE_ID, DESCONTO, DESCONTO_COM, BRINDE, PRECO_MINIMO "
                              "FROM VW_TABELA_PROMOCIONAL"));
    ASSERT_EQ(promocao.size(), 1);
    EXPECT_EQ(promocao.first().at(0).toString(), QStringLiteral("C1"));
    EXPECT_DOUBLE_EQ(promocao.first().at(1).toDouble(), 19.0); // 10% then 10%
    EXPECT_DOUBLE_EQ(promocao.first().at(2).toDouble(), 19.0);
    EXPECT_EQ(promocao.first().at(3).toString().trimmed(),
              QStringLiteral("S")); // CHAR comes back blank-padded
    // P1 has a minimum price of 1.5, yet the view must give 0 for this mix of FERIR_PRECO_MINIMO
    // 'N' and RESPEITA_PRECO_MIN_PRODUTO 'S'. The gift view below does return the gift's own
    // minimum of 2.
    EXPECT_DOUBLE_EQ(promocao.first().at(4).toDouble(), 0.0);

    const auto brinde =
        Linhas(QStringLiteral("SELECT PRODUTO_REF_ID, NOME_PRODUTO, PRECO_MINIMO, DESCONTO FROM "
                              "VW_TABELA_PROMOCIONAL_BRINDE"));
    ASSERT_EQ(brinde.size(), 1);
    EXPECT_EQ(brinde.first().at(0).toString(), QStringLiteral("P1"));
    EXPECT_EQ(brinde.first().at(1).toString(), QStringLiteral("BRINDE"));
    EXPECT_DOUBLE_EQ(brinde.first().at(2).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(brinde.first().at(3).toDouble(), 100.0);
}

TEST_F(MigracaoBanco, MostraCadaPassoEVoltaABarraAoZero) {
    ASSERT_TRUE(Migra());
    // LinhasColunas counts blank lines too, and this full number is both the range of the bar and
    // the total shown in the texts.
    const int linhas = static_cast<int>(ListasEsquema::DoPrograma().LinhasColunas().size());
    EXPECT_EQ(progresso.faixas, QList<int>{linhas});
    // More texts follow the two passes, so this is a lower bound. It also makes the indexes used
    // below valid.
    ASSERT_GE(progresso.textos.size(), 26 + linhas);
    EXPECT_EQ(progresso.textos.at(0), QStringLiteral("Limpando 1 de 26!"));
    EXPECT_EQ(progresso.textos.at(25), QStringLiteral("Limpando 26 de 26!"));
    EXPECT_EQ(progresso.textos.at(26), QStringLiteral("Atualizando 1 de %1").arg(linhas));
    // The cleaning texts take indexes 0 to 25 and the update texts start at 26, so the last one is
    // at 25 + linhas. With 3 lines that is index 28, and both places marked %1 get the 3.
    EXPECT_EQ(progresso.textos.at(25 + linhas), QStringLiteral("Atualizando %1 de %1").arg(linhas));
    EXPECT_EQ(progresso.textos.last(), QStringLiteral("Domain criado!"));
    EXPECT_EQ(progresso.posicoes.first(), 0);
    // The bar has to reach its end before it is reset, which makes the last two positions the full
    // count and then 0.
    EXPECT_EQ(progresso.posicoes.at(progresso.posicoes.size() - 2), linhas);
    EXPECT_EQ(progresso.posicoes.last(), 0);
    EXPECT_GE(progresso.repinturas, 26 + linhas);
}

TEST_F(MigracaoBanco, MesmaVersaoNaoMigra) {
    Abre(true);
    const QStringList antes = Catalogo::Retrato(banco);
    // The version asked for is the one the model carries, so the run must end with false after a
    // single command and leave the schema as it was.
    EXPECT_FALSE(Migra(QStringLiteral(ORVIK_VERSAO_PROJETO)));
    EXPECT_EQ(comandos, 1);
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
    EXPECT_EQ(Catalogo::Retrato(banco), antes);
}

TEST_F(MigracaoBanco, DuasVezesOMesmoEsquemaESoAsTabelasAtualizadasPerdemLinhas) {
    ASSERT_TRUE(Migra());
    Executa(QStringLiteral("INSERT INTO CLIENTES (CLIENTE_ID, RAZAO_SOCIAL) VALUES ('C1', 'FARMACIA')"));
    // The sending time, the authentication and the stock total are filled in because a migration
    // repairs orders that lack them, as the old database test shows. With them set, the row must
    // come through unchanged.
    Executa(QStringLiteral(
        "INSERT INTO PEDIDO (PEDIDO_ID, CLIENTE_ID, STATUS, TOTAL_LIQUIDO, DATA_HORA_ENVIO, "
        "AUTENTICACAO, TOTAL_LIQUIDO_ESTOQUE) VALUES (7, 'C1', 'D', 10.5, '2026-01-02 03:04:05', "
        "9, 1)"));
    Executa(
        QStringLiteral("INSERT INTO PEDIDO_ITEM (PEDIDO_ID, PRODUTO_ID, QUANTIDADE) VALUES (7, 'P1', 2)"));
    Executa(QStringLiteral(
        "INSERT INTO PRODUTOS (PRODUTO_ID, QUANTIDADE, BLOQUEADO, TABELA_PROMOCIONAL_ID) VALUES "
        "('P1', 2, 'N', 'COMBO1')"));
    // A product without a quantity is not part of the open order, so P2 must be missing from
    // PRODUTOS_TEMP at the end.
    Executa(QStringLiteral("INSERT INTO PRODUTOS (PRODUTO_ID) VALUES ('P2')"));
    Executa(QStringLiteral(
        "INSERT INTO PEDIDO_ITEM_COMPLEMENTO (CODIGO_BARRA, PEDIDO_ID, QUANTIDADE) VALUES ('789', 7, 2)"));
    // The snapshots are taken after the inserts and before the second run, so they hold both the
    // schema and the order rows that this run has to keep.
    const QStringList antes = Catalogo::Retrato(banco);
    const QStringList pedidos = Texto(QStringLiteral("SELECT * FROM PEDIDO"));
    const QStringList itens = Texto(QStringLiteral("SELECT * FROM PEDIDO_ITEM"));

    // A version other than the one just stamped is needed here, or the second run would have
    // nothing to do and the test would prove nothing.
    ASSERT_TRUE(Migra(QStringLiteral("3.0.0.0")));
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
    EXPECT_EQ(Catalogo::Retrato(banco), antes);
    EXPECT_EQ(Texto(QStringLiteral("SELECT * FROM PEDIDO")), pedidos);
    EXPECT_EQ(Texto(QStringLiteral("SELECT * FROM PEDIDO_ITEM")), itens);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_ITEM_COMPLEMENTO")).first().first().toInt(),
              1);
    // CLIENTES and PRODUTOS are emptied by the migration, while the order tables keep their rows.
    // The one product with a quantity moves to PRODUTOS_TEMP.
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM CLIENTES")).first().first().toInt(), 0);
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).first().first().toInt(), 0);
    EXPECT_EQ(Texto(QStringLiteral(
                  "SELECT PRODUTO_ID, QUANTIDADE, BLOQUEADO, TABELA_PROMOCIONAL_ID FROM PRODUTOS_TEMP")),
              QStringList{QStringLiteral("P1|2|N|COMBO1")});
    EXPECT_EQ(Texto(QStringLiteral("SELECT VERSAO, ID FROM PARAMETROS")),
              QStringList{QStringLiteral("3.0.0.0|1")});
}

// A database of an older program: narrower and differently typed columns, missing columns, a legacy index.
TEST_F(MigracaoBanco, BancoAntigoConverteSemPerderPedidos) {
    // PRODUTOS lacks TABELA_PROMOCIONAL_ID although PRODUTOS_TEMP has it, so the open order has to
    // be saved without that column. PEDIDO has no DATA_HORA_ENVIO at all, and
    // PEDIDO_ITEM_COMPLEMENTO keeps its numbers as text.
    for (const char* sql : {
             "CREATE TABLE PRODUTOS (PRODUTO_ID VARCHAR(10) NOT NULL, NOME_PRODUTO VARCHAR(100), QUANTIDADE "
             "INTEGER, "
             "BLOQUEADO VARCHAR(1), DATA_HORA_ALTERACAO TIMESTAMP)",
             "CREATE INDEX IDX_PRODUTOS ON PRODUTOS (NOME_PRODUTO)",
             "CREATE TABLE PRODUTOS_TEMP (PRODUTO_ID VARCHAR(10) NOT NULL, QUANTIDADE INTEGER, BLOQUEADO "
             "VARCHAR(1), "
             "DATA_HORA_ALTERACAO TIMESTAMP, TABELA_PROMOCIONAL_ID VARCHAR(20))",
             "CREATE TABLE PEDIDO (PEDIDO_ID NUMERIC(10) NOT NULL, CLIENTE_ID VARCHAR(10), OBS VARCHAR(50), "
             "TOTAL_LIQUIDO NUMERIC(10,2), AUTENTICACAO NUMERIC(10), TOTAL_LIQUIDO_ESTOQUE NUMERIC(10,2))",
             "CREATE TABLE PEDIDO_ITEM (PEDIDO_ID NUMERIC(10) NOT NULL, PRODUTO_ID VARCHAR(10), QUANTIDADE "
             "NUMERIC(10))",
             "CREATE TABLE PEDIDO_ITEM_COMPLEMENTO (CODIGO_BARRA VARCHAR(16), PEDIDO_ID VARCHAR(10), "
             "QUANTIDADE "
             "VARCHAR(10))",
             "CREATE TABLE PARAMETROS (VERSAO VARCHAR(20), ID VARCHAR(1), USUARIO_ID NUMERIC(10), "
             "AUTENTICACAO "
             "NUMERIC(10))",
         })
        Executa(QLatin1String(sql));
    // The inserts name no columns, so the values must follow the order of the CREATE TABLE
    // statements above. Of the three products, with 3, 0 and null, only P1 counts as open order.
    // 'x1' is there as a text that cannot become a number.
    for (const char* sql : {
             "INSERT INTO PRODUTOS VALUES ('P1', 'DIPIRONA', 3, 'N', '2026-03-01 08:00:00')",
             "INSERT INTO PRODUTOS VALUES ('P2', 'AAS', 0, 'N', NULL)",
             "INSERT INTO PRODUTOS VALUES ('P3', 'SORO', NULL, NULL, NULL)",
             "INSERT INTO PEDIDO VALUES (1, 'C1', 'UMA OBSERVACAO DE QUARENTA E TRES CARACTERES', 123.45, "
             "NULL, NULL)",
             "INSERT INTO PEDIDO_ITEM VALUES (1, 'P1', 3)",
             "INSERT INTO PEDIDO_ITEM VALUES (1, NULL, 1)",
             "INSERT INTO PEDIDO_ITEM_COMPLEMENTO VALUES ('789', '1', '7')",
             "INSERT INTO PEDIDO_ITEM_COMPLEMENTO VALUES ('790', 'x1', '12')",
             "INSERT INTO PARAMETROS VALUES ('0.9', '1', 42, 777)",
         })
        Executa(QLatin1String(sql));

    ASSERT_TRUE(Migra());
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();

    // Grown in place: same position, same value.
    EXPECT_EQ(Catalogo::Colunas(banco, QStringLiteral("PEDIDO")).at(2), QStringLiteral("OBS VARCHAR(100)"));
    EXPECT_EQ(Texto(QStringLiteral("SELECT PEDIDO_ID, CLIENTE_ID, OBS, TOTAL_LIQUIDO FROM PEDIDO")),
              QStringList{QStringLiteral("1|C1|UMA OBSERVACAO DE QUARENTA E TRES CARACTERES|123.45")});
    // Text to number through the temporary column: what converts is kept, what does not ends empty.
    EXPECT_EQ(Coluna("PEDIDO_ITEM_COMPLEMENTO", "QUANTIDADE"), QStringLiteral("NUMERIC(10)"));
    EXPECT_EQ(Coluna("PEDIDO_ITEM_COMPLEMENTO", "PEDIDO_ID"), QStringLiteral("NUMERIC(10)"));
    // The outcome is per column and not per row. 'x1' cannot be converted, so PEDIDO_ID ends null
    // in both rows, even where it held '1', while '7' and '12' both convert and QUANTIDADE is
    // kept.
    EXPECT_EQ(Texto(QStringLiteral(
                  "SELECT CODIGO_BARRA, QUANTIDADE, PEDIDO_ID FROM PEDIDO_ITEM_COMPLEMENTO ORDER BY 1")),
              (QStringList{QStringLiteral("789|7|NULL"), QStringLiteral("790|12|NULL")}));
    EXPECT_TRUE(Coluna("PEDIDO_ITEM_COMPLEMENTO", "XPEDIDO_ID").isEmpty());
    EXPECT_TRUE(Coluna("PEDIDO_ITEM_COMPLEMENTO", "XQUANTIDADE").isEmpty());
    // Became NOT NULL: filled, then constrained.
    EXPECT_EQ(Coluna("PEDIDO_ITEM", "PRODUTO_ID"), QStringLiteral("VARCHAR(10) NOT NULL"));
    // The item without a product gets '0', since the column could not become NOT NULL while a null
    // was left. Its quantity of 1 puts it first in this order.
    EXPECT_EQ(Texto(QStringLiteral("SELECT PRODUTO_ID, QUANTIDADE FROM PEDIDO_ITEM ORDER BY QUANTIDADE")),
              (QStringList{QStringLiteral("0|1"), QStringLiteral("P1|3")}));
    // Order repairs.
    EXPECT_EQ(
        Texto(QStringLiteral("SELECT DATA_HORA_ENVIO, AUTENTICACAO, TOTAL_LIQUIDO_ESTOQUE FROM PEDIDO")),
        QStringList{QStringLiteral("2026-03-02T09:30:15|777|0")});
    // The open order waits in PRODUTOS_TEMP, saved by the copy without the combo column.
    EXPECT_EQ(Coluna("PRODUTOS", "TABELA_PROMOCIONAL_ID"), QStringLiteral("VARCHAR(20)"));
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).first().first().toInt(), 0);
    // P2 with 0 and P3 with null are left behind, and P1 keeps its quantity, its flag and its
    // change time.
    EXPECT_EQ(Texto(QStringLiteral("SELECT PRODUTO_ID, QUANTIDADE, BLOQUEADO, DATA_HORA_ALTERACAO, "
                                   "TABELA_PROMOCIONAL_ID FROM PRODUTOS_TEMP")),
              QStringList{QStringLiteral("P1|3|N|2026-03-01T08:00:00|NULL")});
    // The old index over NOME_PRODUTO must disappear, while the primary key that the old table did
    // not have is created.
    EXPECT_TRUE(Catalogo::Indice(banco, QStringLiteral("IDX_PRODUTOS")).isEmpty());
    EXPECT_FALSE(Catalogo::Indice(banco, QStringLiteral("PK_PRODUTOS")).isEmpty());
    // The existing row is stamped in place: the version changes from 0.9, and the user 42 stays.
    EXPECT_EQ(Texto(QStringLiteral("SELECT VERSAO, ID, USUARIO_ID FROM PARAMETROS")),
              QStringList{Versao + QStringLiteral("|1|42")});
}

TEST_F(MigracaoBanco, SemOndeGuardarOPedidoAbertoOsProdutosFicam) {
    // There is no PRODUTOS_TEMP here when the migration begins, so the open order cannot be
    // copied. PRODUTOS must then keep its row, and the migration still has to end with true.
    Executa(QStringLiteral("CREATE TABLE PRODUTOS (PRODUTO_ID VARCHAR(10) NOT NULL, QUANTIDADE INTEGER)"));
    Executa(QStringLiteral("INSERT INTO PRODUTOS VALUES ('P1', 3)"));
    ASSERT_TRUE(Migra());
    EXPECT_EQ(Texto(QStringLiteral("SELECT PRODUTO_ID, QUANTIDADE FROM PRODUTOS")),
              QStringList{QStringLiteral("P1|3")});
}

// The column list is a function and not a text, so it is read when the test runs. The cases
// themselves are built while the test program is still registering its tests.
struct CasoFatal {
    const char* nome;
    bool modelo;          // start from the seed database (old stamp) or from a database with no tables
    QString (*colunas)(); // column list used
};

// Adds the case parameter to the same fixture, so Abre, Migra and the query helpers work as in the
// tests above.
class MigracaoFatal : public MigracaoBanco, public ::testing::WithParamInterface<CasoFatal> {};

TEST_P(MigracaoFatal, MostraOErroENaoCarimbaAVersao) {
    Abre(GetParam().modelo);
    // The model carries the current stamp, which could end the run before it reached the failing
    // step. The value 0.9 also serves at the end to show that a failed migration leaves the stamp
    // alone.
    if (GetParam().modelo)
        Executa(QStringLiteral("UPDATE PARAMETROS SET VERSAO = '0.9'"));
    const ListasEsquema listas(GetParam().colunas(), textoRestricoes());

    EXPECT_FALSE(Migra(Versao, listas));
    // Exactly one message may appear, and the test stops here otherwise because first() needs one
    // to read.
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    const MensagemRegistrada& erro = mensageiro.mensagens.first();
    EXPECT_TRUE(erro.texto.startsWith(InicioErroFatal)) << erro.texto.toStdString();
    // The text after the fixed prefix must not be blank, or the user would see an error without
    // its cause.
    EXPECT_FALSE(erro.texto.mid(InicioErroFatal.size()).trimmed().isEmpty()); // the database's own message
    EXPECT_EQ(erro.tipo, TipoMensagem::Erro);
    EXPECT_EQ(erro.botoes, Botoes(Botao::Fechar));
    // The bar must return to zero after a failure too, just as it does after a complete run.
    EXPECT_EQ(progresso.posicoes.last(), 0);
    // With the model, the old stamp is still there. Without it no stamp row was written, so the
    // query gives an empty list.
    EXPECT_EQ(Texto(QStringLiteral("SELECT VERSAO FROM PARAMETROS")),
              GetParam().modelo ? QStringList{QStringLiteral("0.9")} : QStringList());
}

// The two cases fail at different stages, one when a column is added to the model and the other on
// a database built from nothing. The last argument makes each case name part of the test name.
INSTANTIATE_TEST_SUITE_P(
    Casos, MigracaoFatal,
    ::testing::Values(CasoFatal{"ColunaQueNaoSeCria", true,
                                []() -> QString {
                                    // Adds a line whose type the database does not know, so
                                    // creating that column fails. The lambda captures nothing and
                                    // returns exactly QString, as its conversion to the function
                                    // pointer in CasoFatal requires.
                                    return textoColunas() +
                                           QStringLiteral("PEDIDO|NOVA|TIPO_INEXISTENTE|||\n");
                                }},
                      CasoFatal{"VisaoPromocionalSemColuna", false,
                                [] {
                                    // Takes one column out of the list, so it is missing when the
                                    // promotional view is created. The text must match the line in
                                    // the resource exactly: if it did not, nothing would be
                                    // removed, the migration would succeed and the case would
                                    // fail.
                                    return textoColunas().remove(
                                        QStringLiteral("PRODUTOS|FERIR_PRECO_MINIMO|VARCHAR|(1)||\n"));
                                }}),
    [](const ::testing::TestParamInfo<CasoFatal>& info) { return std::string(info.param.nome); });

} // namespace
