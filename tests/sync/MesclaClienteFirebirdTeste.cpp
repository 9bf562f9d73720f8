// The merge writes and reads through the client library: what it stores must be what the Qt driver stored
// for the same rows, and what it reads what the driver read.
#include "AmbienteAtualizacaoTeste.h"

#include "db/MensagemBanco.h"
#include "sync/LinhasLocais.h"
#include "sync/MesclaTabela.h"
#include "sync/ValorLocal.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

// Every kind of column the merge knows, each table created twice: one written by the merge, one by the
// driver as the merge wrote before.
const char* const kColunas =
    "K VARCHAR(20) NOT NULL PRIMARY KEY, C CHAR(5), S SMALLINT, I INTEGER, B BIGINT, "
    "N2 NUMERIC(10,2), N3 NUMERIC(15,3), N4 NUMERIC(4,2), N0 NUMERIC(10), "
    "D DECIMAL(18,4), DP DOUBLE PRECISION, F FLOAT, DT DATE, TS TIMESTAMP, HR TIME, "
    "NOVO VARCHAR(1), DATA_ATUALIZACAO TIMESTAMP";

// Describes the columns of kColunas in the same order, since the rows below are positional. NOVO
// and DATA_ATUALIZACAO are left out because the statements fill them in by themselves. N0 has no
// decimals and is handled as an integer of up to 10 digits, while the other NUMERIC columns carry
// their scale and precision.
EstruturaMescla Estrutura(const QString& tabela) {
    const auto coluna = [](const char* nome, TipoLocal tipo, int escala = -1, int precisao = 0,
                           bool fixo = false) {
        return ColunaLocal{QString::fromLatin1(nome), tipo, escala, precisao, fixo};
    };
    EstruturaMescla e;
    e.tabela = tabela;
    e.colunas = {coluna("K", TipoLocal::Texto),
                 coluna("C", TipoLocal::Texto, -1, 0, true),
                 coluna("S", TipoLocal::Inteiro16),
                 coluna("I", TipoLocal::Inteiro32),
                 coluna("B", TipoLocal::Inteiro64),
                 coluna("N2", TipoLocal::Flutuante, 2, 10),
                 coluna("N3", TipoLocal::Flutuante, 3, 15),
                 coluna("N4", TipoLocal::Flutuante, 2, 4),
                 coluna("N0", TipoLocal::Inteiro64, -1, 10),
                 coluna("D", TipoLocal::Flutuante, 4, 18),
                 coluna("DP", TipoLocal::Flutuante),
                 coluna("F", TipoLocal::Flutuante),
                 coluna("DT", TipoLocal::Data),
                 coluna("TS", TipoLocal::DataHora),
                 coluna("HR", TipoLocal::Hora)};
    // K is the single key and the first column. MesclaPeloDriver relies on both facts when it
    // binds.
    e.chaves = {0};
    e.marcaNovo = true;
    return e;
}

// Rows as the server's answer gives them, converted to the local kinds.
std::vector<QVariant> Linhas(const EstruturaMescla& e, const QList<QVariantList>& linhas) {
    // The result is one flat list, row after row, as Compacta takes it.
    std::vector<QVariant> valores;
    for (const QVariantList& linha : linhas)
        for (int c = 0; c < e.colunas.size(); ++c) {
            // A copy, because the conversion changes the value in place. A value that does not
            // convert is reported with its column number, and the rest go on.
            QVariant valor = linha.at(c);
            EXPECT_TRUE(ConverteParaLocal(valor, e.colunas.at(c))) << c;
            valores.push_back(std::move(valor));
        }
    return valores;
}

// An invalid QVariant stands for SQL null in the rows below.
const QVariant Nulo;

// The values sit at the edges of their columns. 9007199254740993 is 2^53 + 1, which a double
// cannot hold, so a path through double would store ...992. 1.0005 has one decimal more than N3
// keeps and 1.00005 one more than D keeps, so rounding must agree with the driver. Other rows
// bring quotes, accents, nulls in every column but the key, and an empty text that is not null.
QList<QVariantList> Servidor() {
    const QDateTime momento(QDate(2026, 12, 22), QTime(23, 59, 58, 123));
    return {
        {"A1", "ab", 32767, 2147483647, qlonglong(9007199254740993), 12345678.91, 123456789012.345, 99.99,
         9999999999LL, 12345678901234.5678, 0.1, 1.5, QDate(2026, 2, 28), momento, QTime(0, 0, 0, 1)},
        {"B'2", "ção", -32768, -2147483647 - 1, -9007199254740993LL, -0.01, -0.005, -99.99, -1, -0.0001,
         -1e-300, -2.25, QDate(1900, 1, 1), QDateTime(QDate(1970, 1, 1), QTime(0, 0)),
         QTime(23, 59, 59, 999)},
        {"Çé ã 'x'", Nulo, Nulo, Nulo, Nulo, Nulo, Nulo, Nulo, Nulo, Nulo, Nulo, Nulo, Nulo, Nulo, Nulo},
        {"D4", "'", 0, 0, 0, 0.0, 1.0005, 0.5, 0, 1.00005, 1e300, 0.0, QDate(2000, 2, 29),
         QDateTime(QDate(2099, 12, 31), QTime(12, 0, 0, 999)), QTime(12, 30)},
        {"E5", QLatin1String(""), 1, 1, 1, 1.0, 1.0, 1.0, 1, 1.0, 1.0, 1.0, QDate(2026, 1, 1),
         QDateTime(QDate(2026, 1, 1), QTime(1, 2, 3)), QTime(1, 2, 3)},
    };
}

// The second answer: changed values, values become null and null become values, a row gone, a row new.
QList<QVariantList> ServidorAlterado() {
    // Compared with Servidor, A1, B'2 and the row of nulls change, D4 disappears, E5 stays the
    // same and Fé is new. That makes four rows to write and one to delete.
    QList<QVariantList> linhas = Servidor();
    // Index 5 is N2, which gets another value, and index 13 is TS, which becomes null.
    linhas[0][5] = 0.07;
    linhas[0][13] = Nulo;
    linhas[1] = QVariantList{"B'2",
                             "novo",
                             7,
                             7,
                             7,
                             7.77,
                             7.777,
                             7.7,
                             7,
                             7.7777,
                             7.5,
                             7.25,
                             QDate(2027, 7, 7),
                             QDateTime(QDate(2027, 7, 7), QTime(7, 7, 7, 7)),
                             QTime(7, 7, 7, 7)};
    // Indexes 2 and 12 are S and DT, both null before.
    linhas[2][2] = 5;
    linhas[2][12] = QDate(2030, 3, 3);
    linhas.removeAt(3);
    linhas.append(QVariantList{"Fé", "f", 2, 2, 2, 2.0, 2.0, 2.0, 2, 2.0, 2.0, 2.0, QDate(2026, 6, 6),
                               QDateTime(QDate(2026, 6, 6), QTime(6, 6)), QTime(6, 6)});
    return linhas;
}

// Holds two tables of the same shape. A test feeds the same rows to Mescla and to
// MesclaPeloDriver, in the same sequence, and EsperaIguais then compares what the tables store.
// Calling one without the other leaves them out of step.
class MesclaClienteFirebirdTeste : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tabela : {"FIXTURA", "FIXTURA_DRIVER"})
            banco.Executa(
                QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(tabela), QLatin1String(kColunas)));
    }

    // The merge of `servidor` into FIXTURA, through the client library.
    ResultadoMescla Mescla(const QList<QVariantList>& servidor) {
        // Compara works out which rows differ from the table and Grava writes that difference. The
        // MesclaTabela is new at each call, so a second merge does not lean on anything the first
        // object kept.
        const EstruturaMescla e = Estrutura(QStringLiteral("FIXTURA"));
        const ValoresCompactos linhas = Compacta(e.colunas, Linhas(e, servidor));
        MesclaTabela mescla(banco.Banco(), passos, mensageiro);
        return mescla.Grava(e, linhas, mescla.Compara(e, linhas, std::nullopt));
    }

    // The same merge into FIXTURA_DRIVER through the Qt driver, each statement bound as the merge bound it
    // there: the keys, the other columns, then every column.
    void MesclaPeloDriver(const QList<QVariantList>& servidor) {
        // Uses the same difference calculation and the same statement texts as the code under
        // test, so that the way of writing is what the comparison isolates. A failed ASSERT leaves
        // this helper but not the test that called it.
        const EstruturaMescla e = Estrutura(QStringLiteral("FIXTURA_DRIVER"));
        const std::vector<QVariant> linhas = Linhas(e, servidor);
        QSqlDatabase db = banco.Banco();
        const LinhasLocais local = LeLinhasLocais(db, e.tabela, e.colunas);
        const DiferencaTabela diferenca = CalculaDiferenca(e, Compacta(e.colunas, linhas), local.valores);
        const auto largura = size_t(e.colunas.size());
        ASSERT_TRUE(db.transaction());
        QSqlQuery comando(db);
        // An empty table takes the plain INSERT with 15 values. Otherwise the MERGE takes 30: the
        // key, the 14 other columns, then all 15 again for its insert branch.
        ASSERT_TRUE(comando.prepare(diferenca.localVazio ? TextoInsert(e) : TextoMerge(e)));
        for (const qsizetype i : diferenca.linhasGravar) {
            // Rows to write are given as row numbers, so row 2 starts at value 2 * 15 = 30.
            const QVariant* linha = &linhas[size_t(i) * largura];
            int posicao = 0;
            if (!diferenca.localVazio) {
                comando.bindValue(posicao++, linha[0]);
                for (size_t c = 1; c < largura; ++c)
                    comando.bindValue(posicao++, linha[c]);
            }
            // These positions follow on from the ones bound above for a MERGE and start at 0 for
            // an INSERT.
            for (size_t c = 0; c < largura; ++c)
                comando.bindValue(posicao++, linha[c]);
            ASSERT_TRUE(comando.exec()) << MensagemBanco(comando.lastError()).toStdString();
        }
        QSqlQuery apaga(db);
        ASSERT_TRUE(apaga.prepare(TextoDelete(e)));
        // Each entry is a whole key because the table has a single key column; a composite key
        // would need one bind per part.
        for (const QVariant& chave : diferenca.chavesApagar) {
            apaga.bindValue(0, chave);
            ASSERT_TRUE(apaga.exec()) << MensagemBanco(apaga.lastError()).toStdString();
        }
        ASSERT_TRUE(db.commit());
    }

    // The rows of one table that the other does not hold with every column equal, as the engine compares
    // the values stored (the refresh time aside).
    QList<QVariantList> Diferentes(const char* de, const char* em) const {
        QStringList iguais;
        // IS NOT DISTINCT FROM treats two nulls as equal. With a plain = the row of nulls would
        // match nothing and would be reported as different even when both tables hold it. The
        // table name passed to Estrutura does not matter here, since only the columns are used.
        for (const ColunaLocal& coluna : Estrutura({}).colunas)
            iguais.append(QStringLiteral("B.%1 IS NOT DISTINCT FROM A.%1").arg(coluna.nome));
        // NOVO is written by the statements and is not among the described columns, so it is added
        // by hand.
        iguais.append(QStringLiteral("B.NOVO IS NOT DISTINCT FROM A.NOVO"));
        return banco.Linhas(
            QStringLiteral("SELECT A.* FROM %1 A WHERE NOT EXISTS (SELECT 1 FROM %2 B WHERE %3)")
                .arg(QLatin1String(de), QLatin1String(em), iguais.join(QLatin1String(" AND "))));
    }

    void EsperaIguais() const {
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM FIXTURA")).toLongLong(),
                  banco.Valor(QStringLiteral("SELECT COUNT(*) FROM FIXTURA_DRIVER")).toLongLong());
        // Diferentes looks one way only, so it is asked both ways; otherwise a row found only in
        // the second table would go unnoticed.
        for (const auto& [de, em] :
             {std::pair{"FIXTURA", "FIXTURA_DRIVER"}, std::pair{"FIXTURA_DRIVER", "FIXTURA"}})
            for (const QVariantList& linha : Diferentes(de, em)) {
                // Null is spelled out so that it can be told from an empty text in the failure
                // message.
                QStringList textos;
                for (const QVariant& valor : linha)
                    textos.append(valor.isNull() ? QStringLiteral("NULL") : valor.toString());
                ADD_FAILURE() << de << " has a row " << em << " lacks: " << textos.join(u'|').toStdString();
            }
    }

    // The test framework builds a new fixture for each test, so tables and messages start afresh.
    // Within one test the messages add up over its merges.
    BancoTeste banco;
    PassosGravados passos;
    MensageiroRoteirizado mensageiro;
};

// The first round finds empty tables and goes through INSERT, and the second finds rows and goes
// through MERGE and DELETE, so both ways of writing are compared with the driver.
TEST_F(MesclaClienteFirebirdTeste, InsertsMergesAndDeletesExactlyWhatTheDriverWrote) {
    ResultadoMescla primeira = Mescla(Servidor());
    EXPECT_EQ(primeira.gravadas, 5);
    MesclaPeloDriver(Servidor());
    EsperaIguais();
    // EsperaIguais leaves the refresh time out, so here it is checked to be filled in.
    EXPECT_EQ(banco
                  .Valor(QStringLiteral("SELECT COUNT(*) FROM FIXTURA WHERE NOVO = 'S' AND "
                                        "DATA_ATUALIZACAO IS NOT NULL"))
                  .toLongLong(),
              5);

    const ResultadoMescla segunda = Mescla(ServidorAlterado());
    // Four writes out of five rows: E5 did not change and must be skipped. The one deletion is D4.
    EXPECT_EQ(segunda.gravadas, 4);
    EXPECT_EQ(segunda.apagadas, 1);
    MesclaPeloDriver(ServidorAlterado());
    EsperaIguais();
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(u'\n').toStdString();

    // What was written reads back equal: a third refresh of the same answer writes nothing.
    const ResultadoMescla terceira = Mescla(ServidorAlterado());
    // A value that came back slightly different, for instance through rounding, would show here as
    // a row to write again at every refresh.
    EXPECT_EQ(terceira.gravadas, 0);
    EXPECT_EQ(terceira.apagadas, 0);
}

TEST_F(MesclaClienteFirebirdTeste, LocalRowsReadAsTheDriverReadThem) {
    // The driver fills the table, so that an error in the merge's own writing cannot hide one in
    // the reading.
    MesclaPeloDriver(Servidor());
    const EstruturaMescla e = Estrutura(QStringLiteral("FIXTURA_DRIVER"));
    const LinhasLocais lidas = LeLinhasLocais(banco.Banco(), e.tabela, e.colunas);
    QSqlQuery consulta(banco.Banco());
    // The columns are named in the order of the structure because values are fetched by position.
    ASSERT_TRUE(consulta.exec(QStringLiteral("SELECT K, C, S, I, B, N2, N3, N4, N0, D, DP, F, DT, TS, HR "
                                             "FROM FIXTURA_DRIVER")));
    std::vector<QVariant> doDriver;
    while (consulta.next())
        for (int c = 0; c < e.colunas.size(); ++c) {
            // The driver's values pass through the same conversion as the server's, which brings
            // both sides to the local kinds before they are compared.
            QVariant valor = consulta.value(c);
            ConverteParaLocal(valor, e.colunas.at(c));
            doDriver.push_back(std::move(valor));
        }
    const ValoresCompactos esperados = Compacta(e.colunas, doDriver);
    // Five rows of 15 columns give 75 cells. The sizes are settled first because the loop below
    // indexes both blocks with the same number.
    ASSERT_EQ(lidas.valores.Celulas(), size_t(5 * e.colunas.size()));
    ASSERT_EQ(esperados.Celulas(), lidas.valores.Celulas());
    for (size_t n = 0; n < esperados.Celulas(); ++n) {
        // Cell 32 is column 32 % 15 = 2, which is S, and 32 - 2 = 30 is the key of its row, so a
        // failure names both the column and the row.
        const auto c = qsizetype(n % size_t(e.colunas.size()));
        SCOPED_TRACE(e.colunas.at(c).nome.toStdString() + " of " +
                     doDriver[n - size_t(c)].toString().toStdString());
        EXPECT_EQ(lidas.valores.Nulo(n), esperados.Nulo(n));
        EXPECT_TRUE(lidas.valores.Iguais(n, esperados, n)) << lidas.valores.Valor(n).toString().toStdString()
                                                           << " != " << doDriver[n].toString().toStdString();
        // What is bound to delete a vanished key is the value read.
        EXPECT_EQ(lidas.valores.Valor(n), doDriver[n]) << doDriver[n].toString().toStdString();
    }
}

TEST_F(MesclaClienteFirebirdTeste, ARefusedRowIsReportedWithTheMessageTheDriverGives) {
    // 32 characters for a column that holds 20.
    const QString longo = QStringLiteral("CHAVE LONGA DEMAIS PARA A COLUNA");
    QList<QVariantList> servidor = Servidor();
    servidor[2][0] = longo;
    const ResultadoMescla resultado = Mescla(servidor);
    // The refusal stays with its own row: the four others are still written.
    EXPECT_EQ(resultado.gravadas, 4);
    EXPECT_EQ(resultado.lotesComFalha, 1);

    QSqlQuery comando(banco.Banco());
    // The same key is refused through the driver to obtain the engine's message at run time, so
    // the test does not fix its wording.
    ASSERT_TRUE(comando.prepare(QStringLiteral("INSERT INTO FIXTURA_DRIVER (K) VALUES (?)")));
    comando.bindValue(0, longo);
    ASSERT_FALSE(comando.exec());
    const QString doDriver = MensagemBanco(comando.lastError());
    ASSERT_FALSE(doDriver.isEmpty());
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    // The report gives the table, the number of rows, the key of the refused row and then the
    // engine's message. Both sides are compared as std::string so that a failure prints readable
    // text.
    EXPECT_EQ(mensageiro.Textos().first().toStdString(),
              QString(QStringLiteral("O banco de dados recusou 1 linha(s) da tabela FIXTURA:\nK=") + longo +
                      QStringLiteral(": ") + doDriver)
                  .toStdString());
}

} // namespace
} // namespace orvik::testes
