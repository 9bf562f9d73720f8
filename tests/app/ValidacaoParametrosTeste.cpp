/*
 * Checks what the parameters table makes of the home window: which menu entries show, what the
 * title says and which working values the program gets. RegrasMenu and TituloHome are tested alone
 * with plain values, then ValidacaoInicial is run against a test database, where it reads the row,
 * fills ParametrosTrabalho and returns success, menu and title together. For an inactive
 * representative it also clears commercial tables, and on failure it falls back to a reduced menu.
 */
#include "app/ValidacaoParametros.h"

#include "app/BancoAppTeste.h"

using namespace orvik;
using namespace orvik::testes;

namespace {

// One row of the menu table: five parameter texts as the database holds them, then the visibility
// expected from them.
struct CasoMenu {
    const char* status;
    const char* portifolio;
    const char* catalogo;
    const char* link;
    const char* remota;
    bool pedidos; // Novo Pedido, Pedidos, Promoções, Titulos
    bool portfolio;
    bool catalogoVisivel;
    bool helvaro;
};

class RegrasMenuHome : public ::testing::TestWithParam<CasoMenu> {};

// Status "S" opens the order entries; the portfolio, catalogue and support entries need it as well
// as their own "S". The comparison is exact, so "s", "X" and an empty text all count as no.
TEST_P(RegrasMenuHome, MostraSoOQueORepresentantePodeUsar) {
    const CasoMenu& c = GetParam();
    const MenuHome menu = ValidacaoParametros::RegrasMenu(
        QString::fromLatin1(c.status), QString::fromLatin1(c.portifolio), QString::fromLatin1(c.catalogo),
        QString::fromLatin1(c.link), QString::fromLatin1(c.remota));
    EXPECT_EQ(menu.NovoPedido, c.pedidos);
    EXPECT_EQ(menu.Pedidos, c.pedidos);
    EXPECT_EQ(menu.Promocoes, c.pedidos);
    EXPECT_EQ(menu.Titulos, c.pedidos);
    EXPECT_EQ(menu.Portifolio, c.portfolio);
    // Both flags are joined because the button flag alone does not show the catalogue: an inactive
    // representative can still have it set, as RepresentanteInativoEsvaziaAsTabelasComerciais
    // expects.
    EXPECT_EQ(menu.Catalogo && menu.BotaoCatalogo, c.catalogoVisivel);
    EXPECT_EQ(menu.Helvaro, c.helvaro);
    // These three do not depend on the parameters: updating the data stays available even to an
    // inactive representative.
    EXPECT_TRUE(menu.AtualizaDados);
    EXPECT_FALSE(menu.Utilitarios);
    EXPECT_FALSE(menu.Configuracoes);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RegrasMenuHome,
    ::testing::Values(CasoMenu{"S", "N", "N", "", "N", true, false, false, false},
                      CasoMenu{"S", "S", "S", "http://catalogo", "S", true, true, true, true},
                      CasoMenu{"S", "N", "S", "", "N", true, false, false, false}, // catalogue without link
                      CasoMenu{"S", "N", "N", "http://catalogo", "N", true, false, false, false},
                      CasoMenu{"S", "", "s", "http://catalogo", "", true, false, false, false},
                      CasoMenu{"N", "S", "S", "http://catalogo", "S", false, false, false, false},
                      CasoMenu{"X", "S", "S", "http://catalogo", "S", false, false, false, false},
                      CasoMenu{"", "S", "S", "http://catalogo", "S", false, false, false, false}));

// Names are put in capitals, accented letters included. Missing user data leaves its separators
// standing, hence the three blanks after "USUÁRIO -", and a null date reads as NUNCA.
TEST(TituloHome, ComESemAtualizacao) {
    EXPECT_EQ(
        ValidacaoParametros::TituloHome(QStringLiteral("Brenal Distribuidora"), QStringLiteral("42"),
                                        QStringLiteral("Ana Souza"),
                                        QDateTime(QDate(2026, 3, 1), QTime(17, 5, 9))),
        QStringLiteral(
            "TORVANE - BRENAL DISTRIBUIDORA -> USUÁRIO - 42 ANA SOUZA -> ATUALIZAÇÃO - 01/03/2026 17:05:09"));
    EXPECT_EQ(
        ValidacaoParametros::TituloHome(QStringLiteral("Marvet Saúde"), QString(), QString(), QDateTime()),
        QStringLiteral("TORVANE - MARVET SAÚDE -> USUÁRIO -   -> ATUALIZAÇÃO - NUNCA"));
}

class ValidacaoInicialBanco : public BancoAppTeste {};

TEST_F(ValidacaoInicialBanco, ConverteOsParametros) {
    // The zeros and the null are there to bring out the replacement values: multiple 0 becomes 1,
    // limit 0 becomes 5000 and the missing minimum-price setting becomes "S".
    Executa(QStringLiteral(
        "update parametros set status='S', usuario_id=42, nome_usuario='Ana', prazo_multiplo=0, "
        "prazo_limite=0, prazo_tipo='D', respeita_preco_min_produto=null, valor_minimo_pedido=150.255, "
        "perc_emb_padrao=12.5, dif_data_inicial_promo=-2, dif_data_final_promo=3, qtde_parcelas=4, "
        "cor_padrao='clSkyBlue', data_hora_atualizacao='2026-03-01 17:05:09'"));
    ParametrosTrabalho p;
    const auto resultado = ValidacaoParametros::ValidacaoInicial(banco, QStringLiteral("Brenal"), p);
    ASSERT_TRUE(resultado.sucesso);
    EXPECT_EQ(p.prazo_multiplo, Fixo4::DeInteiro(1));
    EXPECT_EQ(p.prazo_limite, Fixo4::DeInteiro(5000));
    EXPECT_EQ(p.RESPEITA_PRECO_MIN_PRODUTO, QStringLiteral("S"));
    // Fixo4 holds four decimals as an integer, so 150.26 is stored as 150.26 * 10000 = 1502600.
    EXPECT_EQ(p.valor_minimo_pedido.escalado, 1502600); // NUMERIC(10,2) keeps 150.26
    EXPECT_EQ(p.perc_emb_padrao, QStringLiteral("12.5"));
    EXPECT_EQ(p.DIF_DATA_INICIAL_PROMO, Fixo4::DeInteiro(-2));
    EXPECT_EQ(p.DIF_DATA_FINAL_PROMO, Fixo4::DeInteiro(3));
    EXPECT_EQ(p.qtde_parcelas, Fixo4::DeInteiro(4));
    EXPECT_EQ(p.COR_PADRAO, QStringLiteral("clSkyBlue"));
    // value_or turns a missing title into a failed comparison instead of an access to an empty
    // optional.
    EXPECT_EQ(resultado.titulo.value_or(QString()),
              QStringLiteral("TORVANE - BRENAL -> USUÁRIO - 42 ANA -> ATUALIZAÇÃO - 01/03/2026 17:05:09"));

    Executa(QStringLiteral("update parametros set prazo_multiplo=7, prazo_limite=90, prazo_tipo='M'"));
    // The same p is filled again, so values from the earlier call have to be overwritten.
    ValidacaoParametros::ValidacaoInicial(banco, QStringLiteral("Brenal"), p);
    EXPECT_EQ(p.prazo_multiplo, Fixo4::DeInteiro(7));
    EXPECT_EQ(p.prazo_limite, Fixo4::DeInteiro(5000)); // "M" always gives 5000
    // Changing the type alone brings back 90, which shows that the 5000 used for "M" was never
    // written to the stored limit.
    Executa(QStringLiteral("update parametros set prazo_tipo='D'"));
    ValidacaoParametros::ValidacaoInicial(banco, QStringLiteral("Brenal"), p);
    EXPECT_EQ(p.prazo_limite, Fixo4::DeInteiro(90));
}

TEST_F(ValidacaoInicialBanco, RepresentanteInativoEsvaziaAsTabelasComerciais) {
    Executa(
        QStringLiteral("update parametros set status='N', portifolio='S', catalogo='S', link_catalogo='x'"));
    // Three products cover quantity above zero, zero and null; the last two must both be removed.
    Executa(QStringLiteral("insert into produtos (produto_id, quantidade) values ('P1', 3)"));
    Executa(QStringLiteral("insert into produtos (produto_id, quantidade) values ('P2', 0)"));
    Executa(QStringLiteral("insert into produtos (produto_id) values ('P3')"));
    Executa(QStringLiteral("insert into estoque (produto_id, quantidade) values ('P1', 10)"));
    Executa(QStringLiteral("insert into tabela_preco (tabela_id) values ('T1')"));
    Executa(QStringLiteral("insert into tabela_promocional (tabela_id, data_inicial, data_final, tipo) "
                           "values ('9', '2026-01-01', '2026-12-31', 'A')"));
    Executa(QStringLiteral("insert into titulos (cliente_id) values ('C1')"));
    ParametrosTrabalho p;
    const auto resultado = ValidacaoParametros::ValidacaoInicial(banco, QStringLiteral("Brenal"), p);
    EXPECT_TRUE(resultado.sucesso);
    // Fields not named here keep their defaults, so the comparison covers the whole menu and not
    // just the catalogue button.
    EXPECT_EQ(resultado.menu, (MenuHome{.BotaoCatalogo = true}));
    // The test fills four of these tables itself: estoque, tabela_preco, tabela_promocional and
    // titulos.
    for (const char* tabela :
         {"estoque", "estoque_novo", "estoque_temp", "tabela_preco_cliente", "tabela_preco_item",
          "tabela_preco", "tabela_promocional_cliente", "tabela_promocional_item", "tabela_promocional",
          "titulos", "tabela_promocional_item_brinde", "tabela_promocional_tabela"})
        EXPECT_EQ(Conta(QString::fromLatin1(tabela)), 0) << tabela;
    // list() joins the remaining ids with commas, so "P1" alone means that P2 and P3 are gone. P1
    // stays although its stock row was deleted.
    EXPECT_EQ(Valor(QStringLiteral("select list(produto_id) from produtos")).toString(),
              QStringLiteral("P1"));
}

TEST_F(ValidacaoInicialBanco, FalhaDeixaSoAtualizarDados) {
    ParametrosTrabalho p;
    // Copies of a QSqlDatabase share one connection, so closing this one closes it for all handles
    // under that name; it is opened again at the end for that reason.
    QSqlDatabase fechado = QSqlDatabase::database(NomeConexao);
    fechado.close();
    const auto resultado = ValidacaoParametros::ValidacaoInicial(fechado, QStringLiteral("Brenal"), p);
    EXPECT_FALSE(resultado.sucesso);
    // No title is returned on failure, which lets a caller tell it from an empty one.
    EXPECT_FALSE(resultado.titulo.has_value());
    EXPECT_EQ(resultado.menu, ValidacaoParametros::MenuErro());
    EXPECT_TRUE(resultado.menu.AtualizaDados);
    EXPECT_FALSE(resultado.menu.NovoPedido);
    fechado.open();
}

} // namespace
