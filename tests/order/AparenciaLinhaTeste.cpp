/*
 * Checks how a product row is shown in the search and order grids: the stock band derived from the
 * stock quantity, and the text colour derived from combo, quantity, stock and promotion.
 * LinhaDoCaso turns each colour case into a LinhaProduto, which then goes through CorTextoLinha
 * and CorTextoNomeFocado for both grids.
 */
#include "order/AparenciaLinha.h"

#include <gtest/gtest.h>

#include <limits>

using namespace orvik;

namespace {

// Packs the channels as 0xRRGGBB, so Rgb(0, 151, 0) is 0x009700. A channel above 255 would spill
// into its neighbour.
constexpr quint32 Rgb(quint32 r, quint32 g, quint32 b) {
    return r << 16 | g << 8 | b;
}

constexpr quint32 Roxo = Rgb(100, 33, 100);
constexpr quint32 Verde = Rgb(0, 151, 0);
constexpr quint32 Azul = Rgb(0, 0, 255);
constexpr quint32 Preto = Rgb(0, 0, 0);
constexpr quint32 VermelhoClaro = Rgb(254, 114, 114);

struct CasoCor {
    const char* combo;
    std::optional<int> quantidade;
    std::optional<double> estoque;
    bool promocao;
    // Three colours serve four checks: in the order grid the focused name must have the same
    // colour as the rest of the row.
    quint32 pesquisa, pedido, nomeFocadoPesquisa;
};

LinhaProduto LinhaDoCaso(const CasoCor& caso) {
    LinhaProduto linha;
    linha.TABELA_PROMOCIONAL_ID_COMBO = QString::fromLatin1(caso.combo);
    linha.QUANTIDADE = caso.quantidade;
    linha.ESTOQ = caso.estoque;
    linha.PROMOCAO = caso.promocao;
    return linha;
}

} // namespace

// Missing, NaN, zero and negative stock all count as none. The low band runs from just above 0 up
// to and including 10, without rounding to whole units: 0.5 is low and 10.5 is already above it.
TEST(SituacaoDoEstoque, Faixas) {
    const struct {
        std::optional<double> estoque;
        SituacaoEstoque esperada;
    } casos[] = {
        {std::nullopt, SituacaoEstoque::SemEstoque},
        {std::numeric_limits<double>::quiet_NaN(), SituacaoEstoque::SemEstoque},
        {-3, SituacaoEstoque::SemEstoque},
        {0, SituacaoEstoque::SemEstoque},
        {0.5, SituacaoEstoque::EstoqueBaixo},
        {1, SituacaoEstoque::EstoqueBaixo},
        {10, SituacaoEstoque::EstoqueBaixo},
        {10.5, SituacaoEstoque::ComEstoque},
        {11, SituacaoEstoque::ComEstoque},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(SituacaoDoEstoque(caso.estoque), caso.esperada) << caso.estoque.value_or(-999);
}

// A combo wins over everything. Next comes a quantity above zero, green except in the order grid
// without stock, then lack of stock, which beats a promotion. A promotion turns the row blue only
// in the search grid, and not its focused name.
TEST(CorTextoLinha, PrimeiraRegraQueVale) {
    const CasoCor casos[] = {
        // combo, quantity, stock, promotion: search grid, order grid, focused name in the search grid
        {"C1", 5, 20, true, Roxo, Roxo, Roxo},
        {"C1", std::nullopt, 0, false, Roxo, Roxo, Roxo},
        {"", 5, 20, true, Verde, Verde, Verde},
        {"", 5, 0, false, Verde, VermelhoClaro, Verde},
        {"", 5, std::nullopt, false, Verde, VermelhoClaro, Verde},
        {"", 0, 20, true, Azul, Preto, Preto},
        {"", std::nullopt, 20, true, Azul, Preto, Preto},
        {"", std::nullopt, 20, false, Preto, Preto, Preto},
        {"", std::nullopt, 0, true, VermelhoClaro, VermelhoClaro, VermelhoClaro},
        {"", std::nullopt, std::nullopt, false, VermelhoClaro, VermelhoClaro, VermelhoClaro},
    };
    for (const auto& caso : casos) {
        const LinhaProduto linha = LinhaDoCaso(caso);
        const auto descricao = ::testing::Message()
                               << "combo '" << caso.combo << "' quantidade " << caso.quantidade.value_or(-1)
                               << " estoque " << caso.estoque.value_or(-1) << " promocao " << caso.promocao;
        EXPECT_EQ(CorTextoLinha(linha, GradeProdutos::Pesquisa), caso.pesquisa) << descricao;
        EXPECT_EQ(CorTextoLinha(linha, GradeProdutos::Pedido), caso.pedido) << descricao;
        EXPECT_EQ(CorTextoNomeFocado(linha, GradeProdutos::Pesquisa), caso.nomeFocadoPesquisa) << descricao;
        EXPECT_EQ(CorTextoNomeFocado(linha, GradeProdutos::Pedido), caso.pedido) << descricao;
    }
    EXPECT_EQ(CorFundoNomeFocado, Rgb(252, 220, 130));
}
