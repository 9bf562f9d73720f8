/*
 * Checks which products count as newly arrived, and in what order, against a fixed moment instead
 * of the real clock. SetUp adds two manufacturers, then Produto and Chegou insert a product and
 * its arrival, and ProdutosFalta reads them back. The products go in before their arrivals.
 */
#include "screens/ProdutosFalta.h"

#include "app/BancoAppTeste.h"

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

const QDateTime Agora(QDate(2026, 3, 10), QTime(9, 0));

class ProdutosFaltaTeste : public BancoAppTeste {
protected:
    void SetUp() override {
        BancoAppTeste::SetUp();
        // Ids and names sort in opposite directions, F1 being ZETA and F2 ALFA, so a sort by the
        // wrong one would show.
        Executa(QStringLiteral(
            "insert into fabricante (fabricante_id, nome_fabricante) values ('F1', 'ZETA LAB')"));
        Executa(QStringLiteral(
            "insert into fabricante (fabricante_id, nome_fabricante) values ('F2', 'ALFA LAB')"));
    }
    void Produto(const char* id, const char* nome, const char* fabricante) const {
        // %1 appears twice and arg fills both, so P3 gets the barcode 789P3.
        Executa(QStringLiteral("insert into produtos (produto_id, nome_produto, codigo_barra, fabricante_id) "
                               "values ('%1', '%2', '789%1', '%3')")
                    .arg(QLatin1String(id), QLatin1String(nome), QLatin1String(fabricante)));
    }
    void Chegou(const char* id, int quantidade, const QDateTime& quando) const {
        Executa(QStringLiteral("insert into estoque_novo (produto_id, quantidade, data_hora_atualizacao) "
                               "values ('%1', %2, '%3')")
                    .arg(QLatin1String(id))
                    .arg(quantidade)
                    .arg(quando.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    }
};

TEST_F(ProdutosFaltaTeste, SoOsQueChegaramNosUltimosDoisDias) {
    Produto("P1", "XAROPE", "F1");
    Produto("P2", "AMOXICILINA", "F1");
    Produto("P3", "DIPIRONA", "F2");
    Produto("P4", "VELHO", "F2");
    Produto("P5", "ZERADO", "F2");
    Produto("P6", "LIMITE", "F2");
    Chegou("P1", 10, Agora.addSecs(-3600));
    Chegou("P2", 3, Agora.addDays(-1));
    Chegou("P3", 7, Agora);
    Chegou("P4", 9, Agora.addDays(-3)); // three days ago: no longer listed
    Chegou("P5", 0, Agora);             // nothing arrived
    Chegou("P6", 1, Agora.addDays(-2)); // exactly two days ago: still listed

    const auto produtos = ProdutosFalta(banco, Agora);
    QStringList ids;
    for (const auto& produto : produtos)
        ids << produto.produtoId;
    // Sorted by manufacturer name and then product name: ALFA LAB with DIPIRONA and LIMITE, then
    // ZETA LAB with AMOXICILINA and XAROPE. P4 is too old and P5 has quantity 0.
    EXPECT_EQ(ids, QStringList({"P3", "P6", "P2", "P1"}));
    ASSERT_FALSE(produtos.empty());
    EXPECT_EQ(produtos[0].codigoBarra, QStringLiteral("789P3"));
    EXPECT_EQ(produtos[0].nomeProduto, QStringLiteral("DIPIRONA"));
    EXPECT_EQ(produtos[0].nomeFabricante, QStringLiteral("ALFA LAB"));
}

} // namespace
} // namespace orvik::testes
