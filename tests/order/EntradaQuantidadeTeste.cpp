/*
 * Drives EntradaQuantidade::Aceita, which turns the text typed into a quantity cell into an
 * accepted quantity with its price, a stop, or a barcode search. A scripted messenger supplies the
 * answers and records every dialog, so the tests can compare the exact questions and warnings as
 * well as the result. The large table runs one line per case through both grids' rules, and
 * smaller tests cover the dialog buttons, the one-time quantity from the image, the key filter and
 * the change check. QuantidadeImagem lives in the shared EntregaPedido() object, so the fixture
 * clears it after each test.
 */
#include "order/EntradaQuantidade.h"

#include "app/ValoresEntregaPedido.h"
#include "order/LinhaProduto.h"
#include "support/MensageiroRoteirizado.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace orvik;
using namespace orvik::testes;

namespace {

using Desfecho = ResultadoEntrada::Desfecho;

// A product with plenty of stock, no limit, multiple or box, at 10.00 from the table.
LinhaProduto Produto() {
    LinhaProduto linha;
    linha.PRODUTO_ID = QStringLiteral("P1");
    linha.ESTOQ = 1000;
    // Shown and table prices start equal, so a case that needs a promotional price or a different
    // table price changes just one of them.
    linha.PRECO = linha.PRECO_TABELA = 10.00;
    linha.PRECO_LIQUIDO = linha.PRECO_LIQUIDO_TABELA = 10.00;
    return linha;
}

// A maximum of 0 leaves the range open upwards, as the 10-to-0 range below shows by accepting 12.
FaixaPromocional Faixa(double minimo, double maximo, double preco, double liquido) {
    FaixaPromocional faixa;
    faixa.PRODUTO_ID = QStringLiteral("P1");
    faixa.QUANTIDADE = minimo;
    faixa.QUANTIDADE_MAXIMA = maximo;
    faixa.PRECO = preco;
    faixa.PRECO_LIQUIDO = liquido;
    return faixa;
}

// 30 is two and a half times 12, so the next whole multiple, 3 x 12 = 36, is proposed. The line
// breaks inside the text are bare CRs and are part of the comparison.
const QString kMultiplo12 = QStringLiteral("Esse produto, só pode ser vendido em quantidades múltiplas de "
                                           "12!\rExemplos: 12, 24 e 36.\rDeseja pedir 36 "
                                           "unidades?");
// With boxes of 10 and a threshold of 50 %, 17 leaves 7 in the second box, which is over half, so
// 2 boxes = 20 are proposed. 14 leaves only 4 and raises no question.
const QString kCaixa20 = QStringLiteral(
    "Deseja arredondar a quantidade  para 20?\r20 Unidades, corresponde a 2 Caixa(s) Fechada!");
// The price named is the table's net price, the one the line falls back to when no range fits the
// quantity.
const QString kSemFaixa = QStringLiteral(
    "A quantidade escolhida não corresponde a nenhuma faixa de preço.\rO preço vai para R$ 10,00");

// One row of the table test: the line is built by Produto(), changed by ajusta, and then given
// texto as if typed. respostas holds the answers to the questions in the order they come up, and
// textos every message expected, in order.
struct Caso {
    const char* descricao;
    GradeItens grade;
    std::function<void(LinhaProduto&)> ajusta;
    const char* texto;
    std::vector<FaixaPromocional> faixas;
    QList<Botao> respostas;
    Desfecho desfecho;
    // Empty both when the line is removed, which counts as accepted, and when the entry was
    // stopped or became a search; desfecho tells them apart.
    std::optional<qint64> quantidade;
    // Compared only for accepted entries; the other rows carry a 0 that is not looked at.
    double liquido;
    QStringList textos;
    // Index into faixas of the range that holds the quantity, or -1 for none. It is set even when
    // the table price turns out cheaper than the range's.
    int faixa = -1;
};

// 1 to 9 at a net 10.00 and 10 upwards at a net 9.00. With a table net of 10.50, 12 takes 9.00 and
// 5 takes 10.00; with a table net of 8.50 the table wins at both quantities, while the range index
// is still 1 or 0.
const std::vector<FaixaPromocional> kFaixas = {Faixa(1, 9, 11.00, 10.00), Faixa(10, 0, 10.00, 9.00)};

class EntradaQuantidadeCasos : public ::testing::Test {
protected:
    // The value outlives the test that set it, and a leftover would replace the typed text in the
    // next one.
    void TearDown() override { EntregaPedido().QuantidadeImagem = 0; }
};

TEST_F(EntradaQuantidadeCasos, Tabela) {
    // The inner lambda captures the price by value because it runs in the loop below, long after
    // this call's parameter is gone.
    const auto comTabela = [](double liquido) {
        return [liquido](LinhaProduto& l) { l.PRECO_LIQUIDO_TABELA = liquido; };
    };
    // Rows come in pairs or small groups around one boundary, so a changed rule shows up as a
    // single failing row. They also fix the order of the dialogs: where a stock warning and a
    // closed-box question both apply, the warning comes first.
    const Caso casos[] = {
        {"clearing removes the line without a question",
         GradeItens::Pedido,
         [](LinhaProduto& l) {
             // Everything here would normally raise a dialog: 30 is not a multiple of 12 and the
             // stock is 0. Clearing the cell must skip all of these checks and still give back the
             // table price.
             l.QUANTIDADE = 30;
             l.MULTIPLO_VENDA = 12;
             l.ESTOQ = 0;
         },
         "",
         {},
         {},
         Desfecho::Aceito,
         std::nullopt,
         10.00,
         {}},
        {"a zero removes the line too",
         GradeItens::Pesquisa,
         [](LinhaProduto& l) { l.QUANTIDADE = 4; },
         "0",
         {},
         {},
         Desfecho::Aceito,
         std::nullopt,
         10.00,
         {}},
        {"multiple 12 with 30 proposes 36",
         GradeItens::Pedido,
         [](LinhaProduto& l) { l.MULTIPLO_VENDA = 12; },
         "30",
         {},
         {Botao::Sim},
         Desfecho::Aceito,
         36,
         10.00,
         {kMultiplo12}},
        {"No to the multiple stops",
         GradeItens::Pesquisa,
         [](LinhaProduto& l) { l.MULTIPLO_VENDA = 12; },
         "30",
         {},
         {Botao::Nao},
         Desfecho::Parado,
         std::nullopt,
         0,
         {kMultiplo12}},
        {"a whole multiple asks nothing",
         GradeItens::Pesquisa,
         [](LinhaProduto& l) { l.MULTIPLO_VENDA = 12; },
         "24",
         {},
         {},
         Desfecho::Aceito,
         24,
         10.00,
         {}},
        {"closed box 10 at 50 %: 17 proposes 20 in the order grid",
         GradeItens::Pedido,
         [](LinhaProduto& l) { l.EMBALAGEM_PADRAO = QStringLiteral("10"); },
         "17",
         {},
         {Botao::Sim},
         Desfecho::Aceito,
         20,
         10.00,
         {kCaixa20}},
        {"No to the closed box keeps 17",
         GradeItens::Pedido,
         [](LinhaProduto& l) { l.EMBALAGEM_PADRAO = QStringLiteral("10"); },
         "17",
         {},
         {Botao::Nao},
         Desfecho::Aceito,
         17,
         10.00,
         {kCaixa20}},
        {"closed box: 14 asks nothing",
         GradeItens::Pedido,
         [](LinhaProduto& l) { l.EMBALAGEM_PADRAO = QStringLiteral("10"); },
         "14",
         {},
         {},
         Desfecho::Aceito,
         14,
         10.00,
         {}},
        {"search grid: no closed box without a daily limit",
         GradeItens::Pesquisa,
         [](LinhaProduto& l) { l.EMBALAGEM_PADRAO = QStringLiteral("10"); },
         "17",
         {},
         {},
         Desfecho::Aceito,
         17,
         10.00,
         {}},
        {"search grid: closed box with limit 21 and stock 21",
         GradeItens::Pesquisa,
         [](LinhaProduto& l) {
             // In the search grid the closed box is offered only with a daily limit, and only
             // while the rounded 20 stays below both limit and stock. 21 is the smallest value
             // that passes for each; the two rows after this set one of them to 20 and the
             // question disappears. Stock 21 is also under the warning level of 100, hence the
             // extra message.
             l.EMBALAGEM_PADRAO = QStringLiteral("10");
             l.QUANTIDADE_LIMITE_VENDA = 21;
             l.ESTOQ = 21;
         },
         "17",
         {},
         {Botao::Sim},
         Desfecho::Aceito,
         20,
         10.00,
         {QStringLiteral(
              "Este produto está com o estoque baixo. \rExiste a possibilidade de falta deste produto, "
              "no seu pedido!"),
          kCaixa20}},
        {"search grid: no closed box with limit 20",
         GradeItens::Pesquisa,
         [](LinhaProduto& l) {
             // The limit alone is at the edge here. The stock stays at 1000, so no stock warning
             // appears either.
             l.EMBALAGEM_PADRAO = QStringLiteral("10");
             l.QUANTIDADE_LIMITE_VENDA = 20;
         },
         "17",
         {},
         {},
         Desfecho::Aceito,
         17,
         10.00,
         {}},
        {"search grid: no closed box with stock 20",
         GradeItens::Pesquisa,
         [](LinhaProduto& l) {
             // Now the stock alone is at the edge. It suppresses the box question, but the
             // low-stock warning is still given.
             l.EMBALAGEM_PADRAO = QStringLiteral("10");
             l.QUANTIDADE_LIMITE_VENDA = 100;
             l.ESTOQ = 20;
         },
         "17",
         {},
         {},
         Desfecho::Aceito,
         17,
         10.00,
         {QStringLiteral(
             "Este produto está com o estoque baixo. \rExiste a possibilidade de falta deste produto, "
             "no seu pedido!")}},
        {"an unreadable box size skips the check",
         GradeItens::Pedido,
         [](LinhaProduto& l) { l.EMBALAGEM_PADRAO = QStringLiteral("CX"); },
         "17",
         {},
         {},
         Desfecho::Aceito,
         17,
         10.00,
         {}},
        {"150 with limit 100 becomes 100 (search grid)",
         GradeItens::Pesquisa,
         [](LinhaProduto& l) { l.QUANTIDADE_LIMITE_VENDA = 100; },
         "150",
         {},
         {},
         Desfecho::Aceito,
         100,
         10.00,
         {QStringLiteral("Esse produto está limitado em 100 unidades por dia!")}},
        {"150 with limit 100 becomes 100 (order grid)",
         GradeItens::Pedido,
         [](LinhaProduto& l) { l.QUANTIDADE_LIMITE_VENDA = 100; },
         "150",
         {},
         {},
         Desfecho::Aceito,
         100,
         10.00,
         {QStringLiteral("Esse produto está com a compra limitada em 100 unidades por dia!")}},
        {"limit 0 is no limit",
         GradeItens::Pesquisa,
         [](LinhaProduto& l) { l.QUANTIDADE_LIMITE_VENDA = 0; },
         "150",
         {},
         {},
         Desfecho::Aceito,
         150,
         10.00,
         {}},
        {"an unreadable limit is no limit",
         GradeItens::Pesquisa,
         [](LinhaProduto& l) { l.QUANTIDADE_LIMITE_VENDA = std::nan(""); },
         "150",
         {},
         {},
         Desfecho::Aceito,
         150,
         10.00,
         {}},
        {"low stock warns, order grid words",
         GradeItens::Pedido,
         [](LinhaProduto& l) { l.ESTOQ = 5; },
         "3",
         {},
         {},
         Desfecho::Aceito,
         3,
         10.00,
         {QStringLiteral(
             "Esse produto está com o estoque baixo, haverá a \rpossibilidade de falta desse produto, "
             "no seu pedido!")}},
        {"the stored quantity again warns of nothing",
         GradeItens::Pedido,
         [](LinhaProduto& l) {
             // 8 is more than the stock of 5, yet entering the quantity already stored must not
             // repeat the warning.
             l.ESTOQ = 5;
             l.QUANTIDADE = 8;
         },
         "8",
         {},
         {},
         Desfecho::Aceito,
         8,
         10.00,
         {}},
        {"zero stock warns and accepts",
         GradeItens::Pesquisa,
         [](LinhaProduto& l) { l.ESTOQ = 0; },
         "3",
         {},
         {},
         Desfecho::Aceito,
         3,
         10.00,
         {QStringLiteral("Este produto está com o estoque zerado!")}},
        {"an unknown stock warns of nothing",
         GradeItens::Pesquisa,
         [](LinhaProduto& l) { l.ESTOQ.reset(); },
         "3",
         {},
         {},
         Desfecho::Aceito,
         3,
         10.00,
         {}},
        {"ranges: 12 takes 9.00",
         GradeItens::Pesquisa,
         comTabela(10.50),
         "12",
         kFaixas,
         {},
         Desfecho::Aceito,
         12,
         9.00,
         {},
         1},
        {"ranges: 5 takes 10.00",
         GradeItens::Pesquisa,
         comTabela(10.50),
         "5",
         kFaixas,
         {},
         Desfecho::Aceito,
         5,
         10.00,
         {},
         0},
        {"ranges: the table at 8.50 wins at 12",
         GradeItens::Pesquisa,
         comTabela(8.50),
         "12",
         kFaixas,
         {},
         Desfecho::Aceito,
         12,
         8.50,
         {},
         1},
        {"ranges: the table at 8.50 wins at 5",
         GradeItens::Pedido,
         comTabela(8.50),
         "5",
         kFaixas,
         {},
         Desfecho::Aceito,
         5,
         8.50,
         {},
         0},
        {"ranges from 10 only, a promotional price shown: 3 warns and takes the table",
         GradeItens::Pesquisa,
         [](LinhaProduto& l) { l.PRECO_LIQUIDO = 9.00; },
         "3",
         {Faixa(10, 0, 10.00, 9.00)},
         {},
         Desfecho::Aceito,
         3,
         10.00,
         {kSemFaixa}},
        {"removing outside every range warns of nothing",
         GradeItens::Pesquisa,
         [](LinhaProduto& l) {
             // A shown net of 9.00 against a table net of 10.00 is what sets off the no-range
             // warning in the previous row. Removal also falls outside every range and returns to
             // the table price, but it does so silently.
             l.PRECO_LIQUIDO = 9.00;
             l.QUANTIDADE = 12;
         },
         "",
         {Faixa(10, 0, 10.00, 9.00)},
         {},
         Desfecho::Aceito,
         std::nullopt,
         10.00,
         {}},
        {"a 13-digit barcode in barcode mode searches",
         GradeItens::Pesquisa,
         [](LinhaProduto& l) { l.QUANTIDADE_LIMITE_VENDA = 100; },
         "7891000000011",
         {},
         {},
         Desfecho::CodigoBarras,
         std::nullopt,
         0,
         {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        LinhaProduto linha = Produto();
        // The adjustment runs on a fresh product in each round, so nothing carries over between
        // cases.
        caso.ajusta(linha);
        MensageiroRoteirizado mensageiro;
        mensageiro.respostas = caso.respostas;
        RegrasEntrada regras;
        // Stock below 100 counts as low, which covers the 5, 20 and 21 used above but not the
        // default 1000.
        regras.qtd_estoque_popup = 100;
        regras.perc_emb_padrao = QStringLiteral("50");
        // Barcode mode is switched on just for the row that expects a search. That row also sets a
        // limit of 100, which the 13-digit number would exceed, so the empty message list shows
        // that the search is decided before the limit check.
        regras.leitorCodigoBarras = caso.desfecho == Desfecho::CodigoBarras;
        EntradaQuantidade entrada(mensageiro, caso.grade, regras);
        const ResultadoEntrada resultado =
            entrada.Aceita(linha, QString::fromLatin1(caso.texto), caso.faixas);
        EXPECT_EQ(resultado.desfecho, caso.desfecho);
        EXPECT_EQ(resultado.quantidade, caso.quantidade);
        // The whole list is compared, so a dialog too many, one missing or two swapped all fail
        // the case.
        EXPECT_EQ(mensageiro.Textos(), caso.textos);
        if (caso.desfecho == Desfecho::Aceito) {
            EXPECT_DOUBLE_EQ(resultado.precoLiquido, caso.liquido);
            // The gross price may equal the net but must not fall below it, whether the price came
            // from a range or from the table.
            EXPECT_GE(resultado.preco, resultado.precoLiquido);
            EXPECT_EQ(resultado.faixa, caso.faixa);
        }
        if (caso.desfecho == Desfecho::CodigoBarras) {
            EXPECT_EQ(resultado.pesquisa, QString::fromLatin1(caso.texto));
        }
    }
}

// The questions and warnings are the dialogs their words say: a question with Yes and No defaulting to Yes.
TEST_F(EntradaQuantidadeCasos, PerguntasEAvisos) {
    // 150 is over the limit and not a multiple either, so both dialogs are due. The limit cuts it
    // to 100, and the next multiple of 12 above that is 9 x 12 = 108.
    LinhaProduto linha = Produto();
    linha.MULTIPLO_VENDA = 12;
    linha.QUANTIDADE_LIMITE_VENDA = 100;
    MensageiroRoteirizado mensageiro;
    // The result is ignored, since only the recorded dialogs matter here. With default rules the
    // stock of 1000 adds no third message.
    EntradaQuantidade(mensageiro, GradeItens::Pedido, {}).Aceita(linha, QStringLiteral("150"), {});
    // An assertion and not an expectation, because the lines below index into the list.
    ASSERT_EQ(mensageiro.mensagens.size(), 2);
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Aviso);
    EXPECT_EQ(mensageiro.mensagens[1].tipo, TipoMensagem::Confirmacao);
    EXPECT_EQ(mensageiro.mensagens[1].botoes, Botao::Sim | Botao::Nao);
    EXPECT_EQ(mensageiro.mensagens[1].padrao, Botao::Sim);
    // the limit came first: 100 is asked about, not 150
    EXPECT_TRUE(mensageiro.mensagens[1].texto.endsWith(QStringLiteral("Deseja pedir 108 unidades?")));
}

TEST_F(EntradaQuantidadeCasos, QuantidadeDaImagemSubstituiOTextoUmaVez) {
    // A value other than 0 is a quantity waiting to be used; it takes the place of whatever text
    // is passed.
    EntregaPedido().QuantidadeImagem = 7;
    MensageiroRoteirizado mensageiro;
    EntradaQuantidade entrada(mensageiro, GradeItens::Pesquisa, {});
    EXPECT_EQ(entrada.Aceita(Produto(), QStringLiteral("2"), {}).quantidade, 7);
    // Aceita sets it back to 0 once used, so the second call with the same object accepts the
    // typed 2.
    EXPECT_EQ(EntregaPedido().QuantidadeImagem, 0);
    EXPECT_EQ(entrada.Aceita(Produto(), QStringLiteral("2"), {}).quantidade, 2);
}

// Digits and the control keys for backspace and Enter go to the cell, and letters of either case
// start a search. The grids part ways on other characters: for the minus sign and the space, the
// search grid drops the key and the order grid searches.
TEST(AcaoTeclaQuantidade, Casos) {
    const struct {
        char caractere;
        AcaoTecla pesquisa;
        AcaoTecla pedido;
    } casos[] = {
        {'7', AcaoTecla::Celula, AcaoTecla::Celula},     {'\b', AcaoTecla::Celula, AcaoTecla::Celula},
        {'\r', AcaoTecla::Celula, AcaoTecla::Celula},    {'d', AcaoTecla::Pesquisa, AcaoTecla::Pesquisa},
        {'Z', AcaoTecla::Pesquisa, AcaoTecla::Pesquisa}, {'-', AcaoTecla::Descarta, AcaoTecla::Pesquisa},
        {' ', AcaoTecla::Descarta, AcaoTecla::Pesquisa},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caractere);
        EXPECT_EQ(AcaoTeclaQuantidade(QLatin1Char(caso.caractere), GradeItens::Pesquisa), caso.pesquisa);
        EXPECT_EQ(AcaoTeclaQuantidade(QLatin1Char(caso.caractere), GradeItens::Pedido), caso.pedido);
    }
}

// The comparison is by number and not by text: 05 equals a stored 5, and an empty cell or a 0 both
// equal a line with no quantity. Emptying a line that holds 5 does count as a change.
TEST(QuantidadeAlterada, Casos) {
    LinhaProduto vazia;
    LinhaProduto cinco;
    cinco.QUANTIDADE = 5;
    EXPECT_FALSE(QuantidadeAlterada(vazia, QString()));
    EXPECT_FALSE(QuantidadeAlterada(vazia, QStringLiteral("0")));
    EXPECT_TRUE(QuantidadeAlterada(vazia, QStringLiteral("5")));
    EXPECT_FALSE(QuantidadeAlterada(cinco, QStringLiteral("5")));
    EXPECT_FALSE(QuantidadeAlterada(cinco, QStringLiteral("05")));
    EXPECT_TRUE(QuantidadeAlterada(cinco, QString()));
    EXPECT_TRUE(QuantidadeAlterada(cinco, QStringLiteral("6")));
}

} // namespace
