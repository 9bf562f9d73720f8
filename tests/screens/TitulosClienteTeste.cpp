/*
 * Checks the data side of the customer bills screen: when a bill counts as overdue, how amounts
 * and counts are written, and how TitulosCliente sorts and joins what it reads. The rule and the
 * formats are tested on plain values; the rest inserts customers in SetUp and bills through
 * Titulo. Today is passed in as a fixed date, so the results do not change with the clock.
 */
#include "screens/TitulosCliente.h"

#include "app/BancoAppTeste.h"
#include "app/Falha.h"

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

const QDate Hoje(2026, 3, 10);

TEST(TituloVencido, MaisDeDoisDiasAntesDeHoje) {
    struct Caso {
        QDate vencimento;
        bool vencido;
    };
    // The limit lies between 2 and 3 days: due on 8 March is not overdue on 10 March, due on 7
    // March is. A null date is not overdue.
    const Caso casos[] = {
        {Hoje.addDays(-3), true},                             // three days ago: red
        {Hoje.addDays(-30), true}, {Hoje.addDays(-2), false}, // the day before yesterday: not yet
        {Hoje.addDays(-1), false}, {Hoje, false},
        {Hoje.addDays(5), false},  {QDate(), false}, // no due date
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(TituloVencido(caso.vencimento, Hoje), caso.vencido)
            << caso.vencimento.toString().toStdString();
}

TEST(FormatoTitulos, ValorSomaEContagem) {
    // Single amounts have two spaces after R$ and sums have one, so the two formats are not
    // interchangeable.
    EXPECT_EQ(FormataValorTitulo(1234.56), QStringLiteral("R$  1.234,56"));
    EXPECT_EQ(FormataValorTitulo(-1234.5), QStringLiteral("-R$  1.234,50"));
    EXPECT_EQ(FormataValorTitulo(0), QStringLiteral("R$  0,00"));
    // Rounds to zero at two decimals, and the minus sign must go with it.
    EXPECT_EQ(FormataValorTitulo(-0.001), QStringLiteral("R$  0,00"));
    EXPECT_EQ(FormataValorTitulo(1234567.891), QStringLiteral("R$  1.234.567,89"));
    EXPECT_EQ(FormataSomaTitulos(98765.4), QStringLiteral("R$ 98.765,40"));
    EXPECT_EQ(FormataSomaTitulos(-12), QStringLiteral("-R$ 12,00"));
    EXPECT_EQ(FormataContagemTitulos(0), QStringLiteral("0"));
    EXPECT_EQ(FormataContagemTitulos(1234), QStringLiteral("1.234"));
}

class TitulosClienteTeste : public BancoAppTeste {
protected:
    void SetUp() override {
        BancoAppTeste::SetUp();
        Executa(
            QStringLiteral("insert into clientes (cliente_id, razao_social) values ('C1', 'BETA DROGARIA')"));
        Executa(
            QStringLiteral("insert into clientes (cliente_id, razao_social) values ('C2', 'ALFA FARMA')"));
    }
    void Titulo(const char* cliente, const char* documento, const QDate& vencimento,
                const char* valor) const {
        Executa(QStringLiteral("insert into titulos (cliente_id, documento, emissao, vencimento, valor) "
                               "values ('%1', '%2', '%3', '%4', %5)")
                    .arg(QLatin1String(cliente), QLatin1String(documento),
                         vencimento.addDays(-30).toString(Qt::ISODate), vencimento.toString(Qt::ISODate),
                         QLatin1String(valor)));
    }
};

TEST_F(TitulosClienteTeste, VencidosPrimeiroDepoisPorClienteVencimentoEDocumento) {
    Titulo("C2", "A-2", Hoje.addDays(10), "10.00");
    Titulo("C1", "B-1", Hoje.addDays(-2), "20.00");  // not overdue yet
    Titulo("C1", "B-9", Hoje.addDays(-3), "30.50");  // overdue
    Titulo("C2", "A-7", Hoje.addDays(-40), "40.00"); // overdue
    Titulo("C2", "A-1", Hoje.addDays(10), "50.00");
    Titulo("C1", "B-3", Hoje.addDays(-3), "60.00"); // overdue, same day as B-9
    // Seven bills go in and six come out: this one finds no row in clientes to join.
    Executa(QStringLiteral("insert into titulos (cliente_id, documento, vencimento, valor) "
                           "values ('SEM', 'X-1', '2026-01-01', 1)")); // no such customer

    const auto titulos = TitulosCliente(banco, Hoje);
    QStringList documentos;
    for (const auto& titulo : titulos)
        documentos << titulo.documento;
    // The overdue A-7, B-3 and B-9 come first. Each half is then sorted by customer name, ALFA
    // before BETA, which is why B-1 comes last although it falls due before A-1 and A-2.
    EXPECT_EQ(documentos, QStringList({"A-7", "B-3", "B-9", "A-1", "A-2", "B-1"}));
    ASSERT_EQ(titulos.size(), 6u);
    EXPECT_EQ(titulos[2].razaoSocial, QStringLiteral("BETA DROGARIA"));
    EXPECT_EQ(titulos[2].vencimento, Hoje.addDays(-3));
    EXPECT_EQ(titulos[2].emissao, Hoje.addDays(-33));
    EXPECT_DOUBLE_EQ(titulos[2].valor, 30.5);
}

TEST_F(TitulosClienteTeste, FalhaDoBancoChegaComoFalha) {
    // Makes the query itself fail, so a database error must come out as Falha.
    Executa(QStringLiteral("drop table titulos"));
    EXPECT_THROW(TitulosCliente(banco, Hoje), Falha);
}

} // namespace
} // namespace orvik::testes
