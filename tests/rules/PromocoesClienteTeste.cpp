#include "rules/PromocoesCliente.h"

#include "app/BancoAppTeste.h"
#include "order/FaixasPedido.h"
#include "order/PesquisaProdutos.h"

#include <functional>

using namespace orvik;
using namespace orvik::testes;

namespace {

const QDate kHoje(2026, 12, 22);

// Customer C1 (price type 1) with table T1; products with stock and the promotions a case adds.
class PromocoesClienteTeste : public BancoAppTeste {
protected:
    void SetUp() override {
        BancoAppTeste::SetUp();
        contexto.cliente.CLIENTE_ID = QStringLiteral("C1");
        contexto.cliente.UF = QStringLiteral("SP");
        contexto.cliente.TIPO_PRECO = 1;
        contexto.tabela.TABELA_ID = QStringLiteral("T1");
        contexto.tabela.CONDICAO_PGTO = QStringLiteral("V");
        contexto.hoje = kHoje;
        Executa(QStringLiteral(
            "insert into fabricante (fabricante_id, nome_fabricante) values ('F1', 'LAB UM')"));
    }

public:
    using BancoAppTeste::Executa;

    void Produto(const char* id, const char* nome, double estoque) const {
        Executa(QStringLiteral("insert into produtos (produto_id, nome_produto, fabricante_id, codigo_barra) "
                               "values ('%1', '%2', 'F1', '789%1')")
                    .arg(QLatin1String(id), QLatin1String(nome)));
        Executa(QStringLiteral("insert into estoque (produto_id, quantidade) values ('%1', %2)")
                    .arg(QLatin1String(id))
                    .arg(estoque));
        Executa(QStringLiteral("insert into tabela_preco_item (tabela_id, produto_id, tipo_preco, preco, "
                               "desconto1, desconto2) values ('T1', '%1', 1, 10, 0, 0)")
                    .arg(QLatin1String(id)));
    }
    void Promocao(const char* id, const char* nome, const char* tipo, const char* inicio = "2026-12-01",
                  const char* condicao = "V") const {
        Executa(
            QStringLiteral("insert into tabela_promocional (tabela_id, nome_tabela, tipo, data_inicial, "
                           "data_final, condicao_pgto) values ('%1', '%2', '%3', '%4', '2026-12-31', '%5')")
                .arg(QLatin1String(id), QLatin1String(nome), QLatin1String(tipo), QLatin1String(inicio),
                     QLatin1String(condicao)));
    }
    void Item(const char* tabela, const char* produto, int minimo, int maximo = 0, int tipoPreco = 1) const {
        Executa(
            QStringLiteral("insert into tabela_promocional_item (tabela_id, produto_id, tipo_preco, preco, "
                           "desconto1, desconto2, quantidade, quantidade_maxima, progressivo_id) "
                           "values ('%1', '%2', %5, 10, 10, 0, %3, %4, '%1-%2-%3')")
                .arg(QLatin1String(tabela), QLatin1String(produto))
                .arg(minimo)
                .arg(maximo)
                .arg(tipoPreco));
    }
    PromocoesLidas Le(const QSet<QString>& combos = {}) const {
        return LePromocoesCliente(banco, contexto, combos, QStringLiteral("S"));
    }
    QStringList Promocoes(const QSet<QString>& combos = {}) const {
        QStringList ids;
        for (const PromocaoCliente& promocao : Le(combos).promocoes)
            ids << promocao.TABELA_ID;
        return ids;
    }
    ContextoPesquisa contexto;
};

// Which promotions and items are listed.
TEST_F(PromocoesClienteTeste, Listagem) {
    const struct {
        const char* descricao;
        std::function<void(PromocoesClienteTeste&)> prepara;
        QStringList promocoes;
        QStringList itens;
    } casos[] = {
        {"the start offset is taken off today: a promotion starting today waits for tomorrow",
         [](PromocoesClienteTeste& t) {
             t.contexto.DIF_DATA_INICIAL_PROMO = 1;
             t.Produto("P1", "DIPIRONA", 50);
             t.Promocao("HOJE", "HOJE", "A", "2026-12-22");
             t.Promocao("ONTEM", "ONTEM", "A", "2026-12-21");
             t.Item("HOJE", "P1", 1);
             t.Item("ONTEM", "P1", 1);
         },
         {"ONTEM"},
         {"ONTEM:P1"}},
        {"an item is listed only while its stock exceeds the range minimum",
         [](PromocoesClienteTeste& t) {
             t.Produto("P1", "DIPIRONA", 10);
             t.Promocao("A1", "PROMO", "A");
             t.Item("A1", "P1", 10);
             t.Item("A1", "P1", 9, 20);
         },
         {"A1"},
         {"A1:P1"}},
        {"a promotion needs an item in stock",
         [](PromocoesClienteTeste& t) {
             t.Produto("P1", "DIPIRONA", 0);
             t.Produto("P2", "NIMESULIDA", 5);
             t.Promocao("VAZIA", "VAZIA", "A");
             t.Promocao("CHEIA", "CHEIA", "A");
             t.Item("VAZIA", "P1", 1);
             t.Item("CHEIA", "P2", 1);
         },
         {"CHEIA"},
         {"CHEIA:P2"}},
        {"products blocked for the customer, or by the general restrictions, do not count",
         [](PromocoesClienteTeste& t) {
             t.Produto("P1", "DIPIRONA", 50);
             t.Produto("P2", "NIMESULIDA", 50);
             t.Produto("P3", "PARACETAMOL", 50);
             t.Promocao("A1", "UM", "A");
             t.Promocao("A2", "DOIS", "A");
             t.Item("A1", "P1", 1);
             t.Item("A2", "P2", 1);
             t.Item("A2", "P3", 1);
             t.Executa(QStringLiteral(
                 "insert into produtos_blo_cliente (produto_id, cliente_id) values ('P1', 'C1')"));
             t.Executa(
                 QStringLiteral("insert into bloqueios_gerais (origem_tipo, origem_id, tipo, codigo_id, "
                                "autorizado) values ('PRODUTO', 'P2', 'UF', 'SP', 'N')"));
         },
         {"A2"},
         {"A2:P3"}},
        {"combos the customer cannot be served are left out; combos first, then by name",
         [](PromocoesClienteTeste& t) {
             t.Produto("P1", "DIPIRONA", 50);
             t.Promocao("N2", "BETA", "A");
             t.Promocao("N1", "ALFA", "A");
             t.Promocao("C1", "ZETA", "F");
             t.Promocao("C2", "GAMA", "F");
             for (const char* id : {"N2", "N1", "C1", "C2"})
                 t.Item(id, "P1", 1);
         },
         {"C1", "N1", "N2"},
         {"C1:P1", "N1:P1", "N2:P1"}},
        {"of the table's payment condition and the customer's price type",
         [](PromocoesClienteTeste& t) {
             t.contexto.vinculo_prom_tabela_tipo = QStringLiteral("S");
             t.Produto("P1", "DIPIRONA", 50);
             t.Promocao("VISTA", "VISTA", "A");
             t.Promocao("PRAZO", "PRAZO", "A", "2026-12-01", "P");
             t.Promocao("TIPO2", "TIPO2", "A");
             t.Item("VISTA", "P1", 1);
             t.Item("PRAZO", "P1", 1);
             t.Item("TIPO2", "P1", 1, 0, 2);
         },
         {"VISTA"},
         {"VISTA:P1"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        TearDown();
        SetUp();
        caso.prepara(*this);
        EXPECT_EQ(Promocoes({QStringLiteral("C2")}), caso.promocoes);
        QStringList itens;
        for (const ItemPromocao& item : Le({QStringLiteral("C2")}).itens)
            itens << item.TABELA_ID + QLatin1Char(':') + item.PRODUTO_ID;
        EXPECT_EQ(itens, caso.itens);
    }
}

// The same promotion starting today is a range of the order form with the start offset, not a line here.
TEST_F(PromocoesClienteTeste, InicioHojeSoNoPedido) {
    contexto.DIF_DATA_INICIAL_PROMO = 1;
    Produto("P1", "DIPIRONA", 50);
    Promocao("HOJE", "HOJE", "A", "2026-12-22");
    Item("HOJE", "P1", 1);
    FaixasPedido faixas;
    faixas.CarregaPromocoes(banco, contexto, QStringLiteral("S"));
    EXPECT_EQ(faixas.Faixas(GradeItens::Pesquisa, QStringLiteral("P1")).size(), 1u);
    EXPECT_TRUE(Le().promocoes.empty());
}

// What an item row and a gift row carry.
TEST_F(PromocoesClienteTeste, ColunasDasLinhas) {
    Produto("P1", "DIPIRONA", 50);
    Produto("P2", "NIMESULIDA", 50);
    Produto("G1", "BRINDE", 50);
    Executa(QStringLiteral("update produtos set quantidade = 7 where produto_id in ('P1', 'P2')"));
    Executa(QStringLiteral("update produtos set tabela_promocional_id = 'C1' where produto_id = 'P2'"));
    Executa(QStringLiteral("update produtos set preco_minimo = 3 where produto_id = 'G1'"));
    Promocao("A1", "NORMAL", "A");
    Promocao("C1", "COMBO", "F", "2026-12-01", "P");
    Item("A1", "P1", 1);
    Item("A1", "P2", 1);
    Item("C1", "P1", 1);
    Executa(
        QStringLiteral("insert into tabela_promocional_item_brinde (tabela_id, produto_ref_id, produto_id, "
                       "tipo_preco, quantidade, preco, desconto1, desconto2) values ('X9', 'P1', 'G1', 1, 2, "
                       "4, 50, 0)"));
    const PromocoesLidas lidas = Le();
    ASSERT_EQ(lidas.promocoes.size(), 2u);
    EXPECT_EQ(lidas.promocoes[0].CONDICAO_PGTO, QStringLiteral("A Prazo"));
    EXPECT_EQ(lidas.promocoes[0].TIPO_DESCRICAO, QStringLiteral("Combo"));
    EXPECT_EQ(lidas.promocoes[1].CONDICAO_PGTO, QStringLiteral("A Vista"));
    EXPECT_EQ(lidas.promocoes[1].TIPO_DESCRICAO, QStringLiteral("Normal"));
    ASSERT_EQ(lidas.itens.size(), 3u);
    const ItemPromocao& normal = lidas.itens[0];
    EXPECT_EQ(normal.TABELA_ID, QStringLiteral("A1"));
    EXPECT_EQ(normal.QUANTIDADE_PEDIR, 7);
    EXPECT_EQ(normal.BRINDE, QStringLiteral("S"));
    EXPECT_EQ(normal.BLOQUEADO, QStringLiteral("N"));
    EXPECT_EQ(normal.ESTOQUE, QStringLiteral("SIM"));
    EXPECT_EQ(normal.NOME_FABRICANTE, QStringLiteral("LAB UM"));
    EXPECT_DOUBLE_EQ(normal.PRECO_LIQUIDO, 9);
    EXPECT_DOUBLE_EQ(normal.DESCONTO2, 10);
    EXPECT_EQ(lidas.itens[1].PRODUTO_ID, QStringLiteral("P2"));
    EXPECT_EQ(lidas.itens[1].BLOQUEADO, QStringLiteral("S"));
    EXPECT_EQ(lidas.itens[1].BRINDE, QStringLiteral("N"));
    EXPECT_EQ(lidas.itens[2].TABELA_ID, QStringLiteral("C1"));
    EXPECT_EQ(lidas.itens[2].QUANTIDADE_PEDIR, 0);

    const std::vector<BrindePromocao> brindes = LeBrindesPromocoes(banco, contexto);
    ASSERT_EQ(brindes.size(), 1u);
    EXPECT_EQ(brindes[0].PRODUTO_REF_ID, QStringLiteral("P1"));
    EXPECT_EQ(brindes[0].NOME_PRODUTO, QStringLiteral("BRINDE"));
    EXPECT_DOUBLE_EQ(brindes[0].PRECO_MINIMO, 3);
    EXPECT_DOUBLE_EQ(brindes[0].DESCONTO, 50);
}

} // namespace
