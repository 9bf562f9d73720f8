/*
 * Runs LeituraFirebird on a copy of the model database and takes LeituraLocal, on the same
 * connection, as the reference for what the Qt driver gives. One test covers parameters, nulls and
 * value types, and the other compares the error text of both readers for the same failing query.
 */
#include "db/LeituraFirebird.h"

#include "app/Falha.h"
#include "db/ConexaoFirebird.h"
#include "db/LeituraLocal.h"
#include "support/InstalacaoTeste.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {

class LeituraFirebirdTeste : public ::testing::Test {
protected:
    LeituraFirebirdTeste() {
        instalacao.CopiaBancoModelo();
        banco =
            ConexaoFirebird::Abre(QStringLiteral("leitura"), instalacao.Caminho(QStringLiteral("db/DB.FBD")));
    }
    ~LeituraFirebirdTeste() override {
        // The handle is dropped before the named connection is closed, because Qt regards a
        // connection as in use while a QSqlDatabase copy of it lives.
        banco = QSqlDatabase();
        ConexaoFirebird::Fecha(QStringLiteral("leitura"));
    }

    testes::InstalacaoTeste instalacao;
    QSqlDatabase banco;
};

// The name :a stands twice and takes one value, the quoted ':a' stays plain text, :b_2 has an
// underscore and a digit, and :nada gets no value and must read as null.
TEST_F(LeituraFirebirdTeste, NamedParametersAreBoundWhereverTheyStandAndNotInsideQuotes) {
    LeituraFirebird leitura(
        banco,
        QStringLiteral(
            "SELECT CAST(:a AS VARCHAR(10)), ':a', CAST(:a AS VARCHAR(10)) || CAST(:b_2 AS VARCHAR(10)), "
            "CAST(:nada AS INTEGER), CAST(:data AS DATE) FROM RDB$DATABASE"),
        {{QStringLiteral(":a"), QStringLiteral("ção'")},
         {QStringLiteral(":b_2"), QStringLiteral("x")},
         {QStringLiteral(":data"), QDate(2026, 12, 22)}},
        QStringLiteral("Erro"));
    ASSERT_TRUE(leitura.Proxima());
    EXPECT_EQ(leitura.Texto(0), QStringLiteral("ção'"));
    // A fixed-length text comes padded as the driver gives it.
    LeituraLocal doDriver(banco, QStringLiteral("SELECT ':a' FROM RDB$DATABASE"), {}, {});
    ASSERT_TRUE(doDriver.Proxima());
    EXPECT_EQ(leitura.Texto(1), doDriver.Valor(0).toString());
    EXPECT_TRUE(leitura.Texto(1).startsWith(QStringLiteral(":a")));
    EXPECT_EQ(leitura.Texto(2), QStringLiteral("ção'x"));
    EXPECT_TRUE(leitura.Nulo(3));
    EXPECT_FALSE(leitura.Valor(3).isValid());
    EXPECT_EQ(leitura.Valor(4), QVariant(QDate(2026, 12, 22)));
    EXPECT_FALSE(leitura.Proxima());
}

// The text the user reads is the one the driver's read gave for the same failure of a running read.
template <typename Leitura> QString Falhou(const QSqlDatabase& banco) {
    try {
        Leitura leitura(banco,
                        QStringLiteral("SELECT CAST('abc' || RDB$RELATION_ID AS INTEGER) FROM RDB$DATABASE"),
                        {}, QStringLiteral("Erro ao carregar"));
        // The loop stays inside the try so that a failure counts whether it comes on opening or on
        // fetching. If nothing is thrown, the empty text returned below shows it.
        while (leitura.Proxima()) {
        }
    } catch (const Falha& falha) {
        return falha.Mensagem();
    }
    return {};
}

TEST_F(LeituraFirebirdTeste, AFailedReadThrowsTheGivenTextWithTheDatabasesMessageAsTheDriverGivesIt) {
    const QString doDriver = Falhou<LeituraLocal>(banco);
    // Without this check, two readers that both failed to throw would return equal empty texts and
    // the comparison below would pass.
    ASSERT_TRUE(doDriver.startsWith(QStringLiteral("Erro ao carregar: "))) << doDriver.toStdString();
    EXPECT_EQ(Falhou<LeituraFirebird>(banco).toStdString(), doDriver.toStdString());
}

} // namespace
