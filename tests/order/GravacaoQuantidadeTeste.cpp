/*
 * Writes a quantity to product P1 through GravaQuantidade and reads it back both as raw columns
 * and through QuantidadeGravada, so writer and reader are held to the same meaning. A number is
 * stored, std::nullopt clears the column to null, and both writes stamp the given time. An empty
 * string returned means success; a refused write returns the database's message instead.
 */
#include "order/GravacaoQuantidade.h"

#include "app/BancoAppTeste.h"

using namespace orvik;
using namespace orvik::testes;

namespace {

class GravacaoQuantidadeTeste : public BancoAppTeste {
protected:
    void SetUp() override {
        BancoAppTeste::SetUp();
        Executa(
            QStringLiteral("insert into produtos (produto_id, nome_produto, quantidade, data_hora_alteracao) "
                           "values ('P1', 'DIPIRONA', 4, '2026-03-01 08:00:00')"));
    }
    QVariant Campo(const char* coluna) const {
        return Valor(
            QStringLiteral("select %1 from produtos where produto_id='P1'").arg(QLatin1String(coluna)));
    }

    // A later day than the one SetUp stores, so a time left unwritten cannot pass as the new one.
    const QDateTime agora{QDate(2026, 3, 2), QTime(9, 30, 15)};
};

TEST_F(GravacaoQuantidadeTeste, GravaERemoveComAHoraDaAlteracao) {
    EXPECT_EQ(GravaQuantidade(banco, QStringLiteral("P1"), 12, agora), QString());
    EXPECT_EQ(Campo("quantidade").toInt(), 12);
    EXPECT_EQ(Campo("data_hora_alteracao").toDateTime(), agora);
    EXPECT_EQ(QuantidadeGravada(banco, QStringLiteral("P1")), std::optional<int>(12));

    // A minute after the first write, which shows that clearing a quantity moves the change time
    // too.
    const QDateTime depois = agora.addSecs(60);
    EXPECT_EQ(GravaQuantidade(banco, QStringLiteral("P1"), std::nullopt, depois), QString());
    EXPECT_TRUE(Campo("quantidade").isNull());
    EXPECT_EQ(Campo("data_hora_alteracao").toDateTime(), depois);
    EXPECT_EQ(QuantidadeGravada(banco, QStringLiteral("P1")), std::nullopt);
}

// An update the database refuses comes back as its message and changes nothing.
TEST_F(GravacaoQuantidadeTeste, FalhaDoBancoDevolveAMensagemENadaMuda) {
    // The trigger fires on update only and is created after SetUp has inserted P1, so just the
    // write under test hits it.
    Executa(QStringLiteral("create exception e_quantidade 'quantidade recusada pelo teste'"));
    Executa(QStringLiteral("create trigger t_quantidade for produtos before update as begin "
                           "exception e_quantidade; end"));
    const QString erro = GravaQuantidade(banco, QStringLiteral("P1"), 12, agora);
    EXPECT_TRUE(erro.contains(QStringLiteral("quantidade recusada pelo teste"))) << erro.toStdString();
    EXPECT_EQ(Campo("quantidade").toInt(), 4);
    EXPECT_EQ(Campo("data_hora_alteracao").toDateTime(), QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    EXPECT_EQ(QuantidadeGravada(banco, QStringLiteral("P1")), std::optional<int>(4));
}

} // namespace
