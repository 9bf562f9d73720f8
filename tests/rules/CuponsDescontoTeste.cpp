/*
 * Checks what LeCuponsDesconto reads for the coupon window: each coupon with its items and
 * customers, and the list of items that coupons disregard. SomaCupons then adds up the coupon
 * values as text in reais, and the last test covers that format on its own through MoedaReais. The
 * tests fill a test database through the fixture and compare names, order and totals.
 */
#include "rules/CuponsDesconto.h"

#include "app/BancoAppTeste.h"
#include "rules/MoedaReais.h"

using namespace orvik;
using namespace orvik::testes;

namespace {

class CuponsDescontoTeste : public BancoAppTeste {
protected:
    // The names sort against the ids: P2 AMOXICILINA comes before P1 DIPIRONA, and C2 DROGARIA
    // before C1 FARMA. A list sorted by id instead of by name would therefore fail.
    void SetUp() override {
        BancoAppTeste::SetUp();
        Executa(QStringLiteral(
            "insert into fabricante (fabricante_id, nome_fabricante) values ('F1', 'LAB UM')"));
        Executa(QStringLiteral("insert into produtos (produto_id, nome_produto, fabricante_id) values "
                               "('P1', 'DIPIRONA 500MG', 'F1')"));
        Executa(QStringLiteral("insert into produtos (produto_id, nome_produto, fabricante_id) values "
                               "('P2', 'AMOXICILINA 500MG', 'F1')"));
        Executa(
            QStringLiteral("insert into clientes (cliente_id, razao_social) values ('C1', 'FARMA ZETA')"));
        Executa(
            QStringLiteral("insert into clientes (cliente_id, razao_social) values ('C2', 'DROGARIA ALFA')"));
    }
    void Cupom(int id, double valor, const char* inicio, const char* final) const {
        Executa(QStringLiteral("insert into cupons (cupons_id, valor, data_inicial, data_final) values "
                               "(%1, %2, '%3', '%4')")
                    .arg(id)
                    .arg(valor)
                    .arg(QLatin1String(inicio), QLatin1String(final)));
    }
    // The type is stored in capitals and read back as "Produto" or "Fabricante"; the code is
    // looked up among products or manufacturers according to it.
    void Item(int id, const char* tipo, const char* codigo) const {
        Executa(
            QStringLiteral("insert into cupons_itens (cupons_id, tipo, codigo_id) values (%1, '%2', '%3')")
                .arg(id)
                .arg(QLatin1String(tipo), QLatin1String(codigo)));
    }
};

TEST_F(CuponsDescontoTeste, TodosOsCuponsComItensEClientes) {
    Cupom(1, 25.50, "2020-01-01", "2020-01-31"); // long expired: still listed
    Cupom(2, 50.00, "2026-05-01", "2026-05-31");
    Item(2, "FABRICANTE", "F1");
    Item(2, "PRODUTO", "P1");
    Item(2, "PRODUTO", "P2");
    Item(2, "PRODUTO", "X9"); // names no product
    Executa(QStringLiteral("insert into cupons_usuario (cupons_id, cliente_id) values (2, 'C1')"));
    Executa(QStringLiteral("insert into cupons_usuario (cupons_id, cliente_id) values (2, 'C2')"));

    const CuponsDesconto cupons = LeCuponsDesconto(banco);
    // Both coupons come back, 2 before 1. Coupon 2 has both the higher value and the later dates,
    // so this data doesn't tell which of them sets the order.
    ASSERT_EQ(cupons.cupons.size(), 2u);
    const CupomDesconto& maior = cupons.cupons[0];
    EXPECT_EQ(maior.CUPONS_ID, 2);
    EXPECT_FALSE(maior.todosProdutos);
    // Four items went in and three come out, as X9 has no name to show.
    ASSERT_EQ(maior.itens.size(), 3u);
    // Products come before manufacturers, and by name within the type, whatever the order of
    // insertion.
    const std::vector<std::pair<QString, QString>> itens{
        {QStringLiteral("Produto"), QStringLiteral("AMOXICILINA 500MG")},
        {QStringLiteral("Produto"), QStringLiteral("DIPIRONA 500MG")},
        {QStringLiteral("Fabricante"), QStringLiteral("LAB UM")},
    };
    for (size_t i = 0; i < itens.size(); ++i)
        EXPECT_EQ(std::pair(maior.itens[i].tipo, maior.itens[i].descricao), itens[i]) << i;
    ASSERT_EQ(maior.clientes.size(), 2u);
    EXPECT_EQ(maior.clientes[0].RAZAO_SOCIAL, QStringLiteral("DROGARIA ALFA"));
    EXPECT_EQ(maior.clientes[1].CLIENTE_ID, QStringLiteral("C1"));

    const CupomDesconto& vencido = cupons.cupons[1];
    EXPECT_EQ(vencido.CUPONS_ID, 1);
    EXPECT_EQ(vencido.final, QDate(2020, 1, 31));
    // A coupon with no items applies to all products.
    EXPECT_TRUE(vencido.todosProdutos);
    EXPECT_TRUE(vencido.itens.empty());

    // 25.50 + 50.00, so the expired coupon counts in the sum too.
    EXPECT_EQ(SomaCupons(cupons.cupons), QStringLiteral("R$ 75,50"));
}

// The manufacturer is inserted first but listed after the product, the same order as a coupon's
// items. With no coupons the sum is a formatted zero, not empty text.
TEST_F(CuponsDescontoTeste, ItensDesconsiderados) {
    Executa(QStringLiteral("insert into cupons_itens_desc (tipo, codigo_id) values ('FABRICANTE', 'F1')"));
    Executa(QStringLiteral("insert into cupons_itens_desc (tipo, codigo_id) values ('PRODUTO', 'P1')"));
    const CuponsDesconto cupons = LeCuponsDesconto(banco);
    ASSERT_EQ(cupons.desconsiderados.size(), 2u);
    EXPECT_EQ(cupons.desconsiderados[0].tipo, QStringLiteral("Produto"));
    EXPECT_EQ(cupons.desconsiderados[0].CODIGO_ID, QStringLiteral("P1"));
    EXPECT_EQ(cupons.desconsiderados[1].descricao, QStringLiteral("LAB UM"));
    EXPECT_EQ(SomaCupons(cupons.cupons), QStringLiteral("R$ 0,00"));
}

// Points separate thousands, a comma the cents, and the minus goes before the currency sign.
// 1234567.891 rounds to 89 cents. -0.001 rounds to zero and must lose its minus, and a value that
// is not a number shows as zero.
TEST(MoedaReais, Formatos) {
    const std::vector<std::pair<double, QString>> casos{
        {75.5, QStringLiteral("R$ 75,50")},      {1234567.891, QStringLiteral("R$ 1.234.567,89")},
        {-1500, QStringLiteral("-R$ 1.500,00")}, {-0.001, QStringLiteral("R$ 0,00")},
        {qQNaN(), QStringLiteral("R$ 0,00")},
    };
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(MoedaReais(valor), texto) << valor;
}

} // namespace
