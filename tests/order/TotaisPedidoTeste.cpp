/*
 * Checks the order's footer totals and when a bonus tier makes the lines be read again. PmPedido
 * and CalculaTotais are called directly with plain figures. AtualizacaoTotais runs against a test
 * database, with callbacks that take the place of the screen: they supply the customer and sums
 * and count repaints and re-reads. Its re-read callback ends by calling AposLeituraLinhas, so
 * control returns to the object while it is still updating, and the tests check that this settles
 * after one round.
 */
#include "order/TotaisPedido.h"

#include "app/BancoAppTeste.h"
#include "order/AtualizacaoTotais.h"
#include "support/MensageiroRoteirizado.h"
#include "support/RelogioTeste.h"

using namespace orvik;
using namespace orvik::testes;

namespace {

struct CasoPm {
    double calculoPrazo;
    double totalEstoque;
    double maximo;
    const char* pm;
};

class PmPedidoCasos : public ::testing::TestWithParam<CasoPm> {};

TEST_P(PmPedidoCasos, PrazoMedioDoPedido) {
    const CasoPm& caso = GetParam();
    EXPECT_EQ(PmPedido(caso.calculoPrazo, caso.totalEstoque, caso.maximo), QLatin1String(caso.pm));
}

INSTANTIATE_TEST_SUITE_P(TotaisPedido, PmPedidoCasos,
                         ::testing::Values(CasoPm{2850, 100, 60, "28"}, CasoPm{2899, 100, 60, "28"},
                                           CasoPm{0, 0, 60, "7"}, CasoPm{50, 100, 60, "1"},
                                           CasoPm{1000000, 100, 20000, "7"}, CasoPm{9000, 100, 45, "45"}));

// Lines worth 1000.00, 800.00 of it in stock, 40.00 of ST, 16.00 financial and 24.00 bonus discount.
EntradaTotais Entrada(const char* pmParcelas, const char* qtd) {
    EntradaTotais entrada;
    // The third figure is the value in stock times 28 days, which makes the order's average term
    // 28.
    entrada.somas = {1000, 40, 800 * 28, 800, 16, 24};
    entrada.pmParcelas = QLatin1String(pmParcelas);
    entrada.qtd = QLatin1String(qtd);
    entrada.pagaSt = true;
    entrada.prazoMedioMaximo = 60;
    entrada.minimo = 0;
    entrada.valorMinimoParcelas = 300;
    return entrada;
}

struct CasoTotais {
    const char* pmParcelas;
    const char* qtd;
    double descFin;
    double totalLiquido;
    const char* parcela;
    quint32 corParcela;
};

class TotaisCasos : public ::testing::TestWithParam<CasoTotais> {};

TEST_P(TotaisCasos, DescontoFinanceiroSoAte11DiasEValorDaParcela) {
    const CasoTotais& caso = GetParam();
    // The net total starts from the value in stock and not from the whole order: 800 + 40 of ST -
    // 24 of bonus is 816, less 16 of financial discount is 800. Both discounts come back as
    // negative numbers.
    const ValoresTotais valores = CalculaTotais(Entrada(caso.pmParcelas, caso.qtd));
    EXPECT_DOUBLE_EQ(valores.totalPedido, 1000);
    EXPECT_DOUBLE_EQ(valores.totalDisp, 800);
    EXPECT_DOUBLE_EQ(valores.totalSt, 40);
    EXPECT_DOUBLE_EQ(valores.descFin, caso.descFin);
    EXPECT_DOUBLE_EQ(valores.descBonus, -24);
    EXPECT_DOUBLE_EQ(valores.totalLiquido, caso.totalLiquido);
    EXPECT_EQ(valores.pmPedido, QStringLiteral("28"));
    EXPECT_EQ(valores.valorParcela, QLatin1String(caso.parcela));
    EXPECT_EQ(valores.corValorParcela, caso.corParcela);
}

// The financial discount applies at 11 days and ends at 12; an empty term gets none either. A
// count that is no number is treated as one instalment. 816 in three is 272, below the minimum of
// 300, which changes the colour.
INSTANTIATE_TEST_SUITE_P(TotaisPedido, TotaisCasos,
                         ::testing::Values(CasoTotais{"11", "1", -16, 800, "R$ 800,00", CorParcelaNormal},
                                           CasoTotais{"12", "1", 0, 816, "R$ 816,00", CorParcelaNormal},
                                           CasoTotais{"", "3", 0, 816, "R$ 272,00", CorParcelaAbaixoMinimo},
                                           CasoTotais{"7", "x", -16, 800, "R$ 800,00", CorParcelaNormal},
                                           CasoTotais{"7", "2", -16, 800, "R$ 400,00", CorParcelaNormal}));

TEST(TotaisPedido, PainelVermelhoAbaixoDoMinimoOuSemComoSaber) {
    EntradaTotais entrada = Entrada("11", "1");
    entrada.minimo = 1200;
    EXPECT_EQ(CalculaTotais(entrada).corPainel, CorPainelAbaixoMinimo);
    // What the customer has already ordered counts towards the minimum.
    entrada.valorJaPedido = 200;
    EXPECT_EQ(CalculaTotais(entrada).corPainel, CorPainelNormal);
    // An unknown minimum is treated as not reached, unlike a minimum of 0.
    entrada.minimo.reset();
    EXPECT_EQ(CalculaTotais(entrada).corPainel, CorPainelAbaixoMinimo);
    // Without ST the net total drops by its 40, from 800 to 760.
    entrada.pagaSt = false;
    EXPECT_DOUBLE_EQ(CalculaTotais(entrada).totalLiquido, 760);
}

// A bonus tier of 1000.00: the lines are read again once when the value in stock crosses it, each way.
class FaixaBonusTotais : public BancoAppTeste {
protected:
    // The base class has to run first, since the inserts need its database. The object under test
    // is created last, once customer and callbacks are filled in.
    void SetUp() override {
        BancoAppTeste::SetUp();
        Executa(
            QStringLiteral("insert into desc_adicional (desc_id, data_inicial, data_final, todos_requisitos, "
                           "desconto, pedido_minimo) values (1, '2026-03-01', '2026-03-31', 'S', 5, 1000)"));
        // Asks for only some requirements and names none: never in force.
        Executa(
            QStringLiteral("insert into desc_adicional (desc_id, data_inicial, data_final, todos_requisitos, "
                           "desconto, pedido_minimo) values (2, '2026-03-01', '2026-03-31', 'N', 9, 500)"));
        cliente.CLIENTE_ID = QStringLiteral("C1");
        cliente.PRAZO_MEDIO_MAXIMO = 60;
        // The callbacks read the fixture's members when they are called, so a test changes the
        // sums just by assigning disponivel.
        tela.cliente = [this] { return &cliente; };
        tela.somas = [this] { return SomasRodape{disponivel, 0, disponivel * 28, disponivel, 0, 0}; };
        // Plays the part of reading the lines again: it notes the value in stock at that moment
        // and then reports the end of the reading.
        tela.atualizarPedidos = [this] {
            releituras << totais->TotalDispAtual();
            totais->AposLeituraLinhas();
        };
        tela.mostraBonus = [this](bool ativa) { bonusVisivel = ativa; };
        tela.mostraTotais = [this](const ValoresTotais&) { ++pinturas; };
        totais = std::make_unique<AtualizacaoTotais>(NomeConexao, mensageiro, tela);
    }

    // The fixed day lies inside the tiers' period and is the one the order dates below are
    // compared with.
    RelogioTeste relogio{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    MensageiroRoteirizado mensageiro;
    ClientePedido cliente;
    TelaTotais tela;
    // Declared after the messenger, the customer and the screen it works with, so it is destroyed
    // before them.
    std::unique_ptr<AtualizacaoTotais> totais;
    double disponivel = 0;
    QList<double> releituras;
    bool bonusVisivel = false;
    int pinturas = 0;
};

TEST_F(FaixaBonusTotais, CruzarAFaixaReleUmaVezEmCadaSentido) {
    // One cent below the tier. The bonus already shows, because a tier in force is enough for
    // that, but the tier reached is still 0.
    disponivel = 999.99;
    totais->AposLeituraLinhas();
    EXPECT_TRUE(releituras.isEmpty());
    EXPECT_TRUE(bonusVisivel);
    EXPECT_DOUBLE_EQ(totais->FaixaBonusAtual(), 0);

    // Reaching exactly 1000 counts as crossing.
    disponivel = 1000;
    totais->AtualizaTotais();
    EXPECT_EQ(releituras, QList<double>{1000});
    EXPECT_DOUBLE_EQ(totais->FaixaBonusAtual(), 1000);

    // The value has not changed, so a second update must not read the lines again.
    totais->AtualizaTotais();
    EXPECT_EQ(releituras.size(), 1);

    disponivel = 999.99;
    totais->AtualizaTotais();
    EXPECT_EQ(releituras, (QList<double>{1000, 999.99}));
    EXPECT_DOUBLE_EQ(totais->FaixaBonusAtual(), 0);
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
}

// A tier whose own discount moved the value in stock back below it is not chased for ever.
TEST_F(FaixaBonusTotais, FaixaQueMudaAoReleNaoReleDeNovo) {
    // Each re-read pushes the value to the other side of the tier, from 1010 to 990 and back. If
    // the update that follows a re-read could start another one, this would not end.
    tela.atualizarPedidos = [this] {
        releituras << totais->TotalDispAtual();
        disponivel = disponivel >= 1000 ? 990 : 1010;
        totais->AposLeituraLinhas();
    };
    // Created again so that it receives the screen with the replaced callback.
    totais = std::make_unique<AtualizacaoTotais>(NomeConexao, mensageiro, tela);
    disponivel = 1010;
    totais->AtualizaTotais();
    EXPECT_EQ(releituras.size(), 1);
    EXPECT_GE(pinturas, 1);
}

TEST_F(FaixaBonusTotais, SemFaixaEmVigorEscondeOBonus) {
    // Ends the tier on the day before the test's clock.
    Executa(QStringLiteral("update desc_adicional set data_final='2026-03-01' where desc_id=1"));
    disponivel = 2000;
    totais->AposLeituraLinhas();
    // The other tier asks for only 500 and its dates still hold, so this also proves that it does
    // not count with 2000 in stock.
    EXPECT_FALSE(bonusVisivel);
    EXPECT_TRUE(releituras.isEmpty());
}

TEST_F(FaixaBonusTotais, ValorJaPedidoSomaPendentesEPedidosDeHojeEnviados) {
    // Only today's orders with status C or D count: 100.25 + 50. The rows that must stay out carry
    // 900 each, so including one would show at once.
    for (const auto& [id, status, data, total] :
         {std::tuple{1, "C", "2026-03-02", 100.25}, std::tuple{2, "D", "2026-03-02", 50.0},
          std::tuple{3, "B", "2026-03-02", 900.0}, std::tuple{4, "A", "2026-03-02", 900.0},
          std::tuple{5, "I", "2026-03-02", 900.0}, std::tuple{6, "C", "2026-03-01", 900.0}})
        Executa(
            QStringLiteral("insert into pedido (pedido_id, cliente_id, status, data_pedido, total_liquido) "
                           "values (%1, 'C1', '%2', '%3', %4)")
                .arg(id)
                .arg(QLatin1String(status), QLatin1String(data))
                .arg(total));
    // Same day and status but another customer, so it must not count either.
    Executa(QStringLiteral("insert into pedido (pedido_id, cliente_id, status, data_pedido, total_liquido) "
                           "values (7, 'C2', 'C', '2026-03-02', 900)"));
    // Pending sales are added as well: 150.25 + 10.5 + 2 makes 162.75.
    Executa(QStringLiteral("insert into vendas_pendentes (cliente_id, valor) values ('C1', 10.5)"));
    Executa(QStringLiteral("insert into vendas_pendentes (cliente_id, valor) values ('C1', 2)"));
    totais->RecalculaValorJaPedido();
    EXPECT_DOUBLE_EQ(totais->ValorJaPedido(), 162.75);
}

} // namespace
