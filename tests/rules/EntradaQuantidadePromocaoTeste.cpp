#include "rules/EntradaQuantidadePromocao.h"

#include "app/BancoAppTeste.h"
#include "app/ValoresEntregaPedido.h"
#include "rules/CalculoPromocao.h"
#include "rules/PromocoesCliente.h"
#include "support/MensageiroRoteirizado.h"

using namespace orvik;
using namespace orvik::testes;

namespace {

// An ordinary item with range 10-20, stock 500, not in the order.
ItemPromocao ItemFaixa() {
    ItemPromocao item;
    item.PRODUTO_ID = QStringLiteral("P1");
    item.QUANTIDADE = 10;
    item.QUANTIDADE_MAXIMA = 20;
    item.ESTOQ = 500;
    item.PRECO = 10;
    return item;
}

TEST(EntradaQuantidadePromocao, PassosDoValorDigitado) {
    const QString maximo = QStringLiteral("Quantidade máxima para essa faixa de preço é de 20.\rEscolha "
                                          "outra faixa de preço ou diminuí a quantidade!");
    const QString minimo = QStringLiteral("Quantidade mínima para essa faixa de preço é de 10.\rEscolha "
                                          "outra faixa de preço ou aumente a quantidade!");
    const QString multiplo =
        QStringLiteral("Esse produto, só pode ser vendido em quantidades múltiplas de 4!\r"
                       "Exemplos: 4, 8 e 12.\rDeseja pedir 16 unidades?");
    const QString estoque = QStringLiteral("Esse produto está com o estoque baixo, haverá a \rpossibilidade "
                                           "de falta desse produto, no seu pedido!");
    const QString caixa = QStringLiteral(
        "Deseja arredondar a quantidade  para.:20?\r20 Unidades, corresponde a.:2 Caixa(s) Fechada!");
    const struct {
        const char* descricao;
        std::function<void(ItemPromocao&, RegrasEntrada&)> prepara;
        QString texto;
        QList<Botao> respostas;
        std::optional<qint64> gravada;
        QStringList mensagens;
    } casos[] = {
        {"above the range: cut to its maximum", {}, QStringLiteral("25"), {}, 20, {maximo}},
        {"below the range: leaves the order", {}, QStringLiteral("5"), {}, std::nullopt, {minimo}},
        {"within the range", {}, QStringLiteral("15"), {}, 15, {}},
        {"empty leaves the order without a word", {}, QString(), {}, std::nullopt, {}},
        {"an open range has no maximum",
         [](ItemPromocao& i, RegrasEntrada&) {
             i.QUANTIDADE_MAXIMA = 0;
             i.ESTOQ = 1000;
         },
         QStringLiteral("900"),
         {},
         900,
         {}},
        {"multiple: yes takes the next multiple",
         [](ItemPromocao& i, RegrasEntrada&) { i.MULTIPLO_VENDA = 4; },
         QStringLiteral("13"),
         {Botao::Sim},
         16,
         {multiplo}},
        {"multiple: no keeps the order's quantity and goes on",
         [](ItemPromocao& i, RegrasEntrada& r) {
             i.MULTIPLO_VENDA = 4;
             i.QUANTIDADE_PEDIR = 12;
             i.ESTOQ = 5;
             r.qtd_estoque_popup = 10;
         },
         QStringLiteral("13"),
         {Botao::Nao},
         12,
         {multiplo}},
        {"low stock is told and the quantity stays",
         [](ItemPromocao& i, RegrasEntrada& r) {
             i.ESTOQ = 30;
             r.qtd_estoque_popup = 50;
         },
         QStringLiteral("12"),
         {},
         12,
         {estoque}},
        {"daily limit",
         [](ItemPromocao& i, RegrasEntrada&) {
             i.QUANTIDADE_MAXIMA = 0;
             i.QUANTIDADE_LIMITE_VENDA = 100;
         },
         QStringLiteral("150"),
         {},
         100,
         {QStringLiteral("Esse produto está com a compra limitada em 100 unidades por dia!")}},
        {"closed box: yes rounds up to whole boxes",
         [](ItemPromocao& i, RegrasEntrada& r) {
             i.EMBALAGEM_PADRAO = QStringLiteral("10");
             r.perc_emb_padrao = QStringLiteral("50");
         },
         QStringLiteral("17"),
         {Botao::Sim},
         20,
         {caixa}},
        {"closed box: not asked below the share",
         [](ItemPromocao& i, RegrasEntrada& r) {
             i.EMBALAGEM_PADRAO = QStringLiteral("10");
             r.perc_emb_padrao = QStringLiteral("50");
         },
         QStringLiteral("14"),
         {},
         14,
         {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        ItemPromocao item = ItemFaixa();
        RegrasEntrada regras;
        if (caso.prepara)
            caso.prepara(item, regras);
        MensageiroRoteirizado mensageiro;
        mensageiro.respostas = caso.respostas;
        EXPECT_EQ(AceitaQuantidadePromocao(mensageiro, item, caso.texto, regras), caso.gravada);
        EXPECT_EQ(mensageiro.Textos(), caso.mensagens);
    }
}

TEST(EntradaQuantidadePromocao, BotoesDosDialogos) {
    ItemPromocao item = ItemFaixa();
    item.ESTOQ = 30;
    RegrasEntrada regras;
    regras.qtd_estoque_popup = 50;
    MensageiroRoteirizado mensageiro;
    AceitaQuantidadePromocao(mensageiro, item, QStringLiteral("25"), regras);
    ASSERT_EQ(mensageiro.mensagens.size(), 2);
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Aviso);
    EXPECT_EQ(mensageiro.mensagens[0].botoes, Botoes(Botao::Fechar));
    EXPECT_EQ(mensageiro.mensagens[1].tipo, TipoMensagem::Informacao);
    EXPECT_EQ(mensageiro.mensagens[1].botoes, Botoes(Botao::Cancelar));
}

TEST(EntradaQuantidadePromocao, QuantidadeDaImagem) {
    EntregaPedido().QuantidadeImagem = 18;
    MensageiroRoteirizado mensageiro;
    EXPECT_EQ(AceitaQuantidadePromocao(mensageiro, ItemFaixa(), QStringLiteral("3"), RegrasEntrada{}), 18);
    EXPECT_EQ(EntregaPedido().QuantidadeImagem, 0);
}

TEST(EntradaQuantidadePromocao, Recusas) {
    PromocaoCliente normal;
    normal.TIPO = QStringLiteral("A");
    PromocaoCliente combo;
    combo.TIPO = QStringLiteral("F");
    ItemPromocao livre = ItemFaixa();
    ItemPromocao brinde = livre;
    brinde.BRINDE = QStringLiteral("S");
    ItemPromocao pacote = livre;
    pacote.BLOQUEADO = QStringLiteral("S");
    const QString textoPacote = QStringLiteral(
        "Esse item, faz parte de um pacote, no momento, só poderá ser alterado na tela \"Cadastro de "
        "Pedido\".\r"
        "Desculpe pelo transtorno, assim que esta função estiver disponivel nessa tela, você será avisado.");
    EXPECT_EQ(RecusaDigitacaoPromocao(normal, livre), QString());
    EXPECT_EQ(RecusaDigitacaoPromocao(combo, livre),
              QStringLiteral("Promoção Fechada. Os itens não podem ser alterados!"));
    EXPECT_EQ(RecusaDigitacaoPromocao(normal, brinde), textoPacote);
    EXPECT_EQ(RecusaDigitacaoPromocao(normal, pacote), textoPacote);
    for (const char c : {'0', '9', '\b', '\r'})
        EXPECT_TRUE(TeclaQuantidadePromocao(QLatin1Char(c))) << int(c);
    for (const char c : {'a', ' ', '-', ','})
        EXPECT_FALSE(TeclaQuantidadePromocao(QLatin1Char(c))) << c;
}

TEST(CalculoPromocao, ValoresDoItemEDoBrinde) {
    const struct {
        const char* descricao;
        double preco, desconto, minimo;
        QString ferir, respeitaSetting, respeitaItem;
        double liquidoItem, desconto2Item, liquidoBrinde;
    } casos[] = {
        {"discount off the price", 10, 12.5, 0, "S", "S", "S", 8.75, 12.5, 8.75},
        {"floored by the setting", 10, 50, 6, "S", "S", "N", 6, 40, 5},
        {"floored by the product alone", 10, 50, 6, "N", "N", "S", 6, 40, 5},
        {"no floor", 10, 50, 6, "S", "N", "S", 5, 50, 5},
        {"a floor above the price shows no negative discount", 10, 0, 12, "N", "S", "S", 12, 0, 12},
        {"a price of 0 shows itself", 0, 10, 0, "S", "S", "S", 0, 0, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        ItemPromocao item;
        item.PRECO = caso.preco;
        item.DESCONTO = caso.desconto;
        item.PRECO_MINIMO = caso.minimo;
        item.FERIR_PRECO_MINIMO = caso.ferir;
        const LiquidoPromocao doItem = CalculaItemPromocao(item, caso.respeitaSetting);
        EXPECT_DOUBLE_EQ(doItem.PRECO_LIQUIDO, caso.liquidoItem);
        EXPECT_DOUBLE_EQ(doItem.DESCONTO2, caso.desconto2Item);
        BrindePromocao brinde;
        brinde.PRECO = caso.preco;
        brinde.DESCONTO = caso.desconto;
        brinde.PRECO_MINIMO = caso.minimo;
        EXPECT_DOUBLE_EQ(CalculaBrindePromocao(brinde, caso.respeitaSetting, caso.respeitaItem).PRECO_LIQUIDO,
                         caso.liquidoBrinde);
    }
}

TEST(CalculoPromocao, CorDoTexto) {
    const struct {
        double estoque;
        std::optional<qint64> pedir;
        const char* brinde;
        CorItem cor;
    } casos[] = {
        {0, 15, "S", CorItem::SemEstoque}, {50, 5, "S", CorItem::ForaFaixa},
        {50, 25, "N", CorItem::ForaFaixa}, {50, 15, "S", CorItem::Brinde},
        {50, 0, "S", CorItem::Brinde},     {50, 15, "N", CorItem::NoPedido},
        {50, {}, "N", CorItem::Padrao},
    };
    for (const auto& caso : casos) {
        ItemPromocao item = ItemFaixa();
        item.ESTOQ = caso.estoque;
        item.QUANTIDADE_PEDIR = caso.pedir;
        item.BRINDE = QLatin1String(caso.brinde);
        EXPECT_EQ(CorItemPromocao(item), caso.cor) << caso.estoque << " " << caso.pedir.value_or(-1);
    }
}

class GravacaoPromocaoTeste : public BancoAppTeste {};

// The store leaves the line's change time alone.
TEST_F(GravacaoPromocaoTeste, GravaSemTocarAlteracao) {
    Executa(QStringLiteral("insert into produtos (produto_id, nome_produto, quantidade, data_hora_alteracao) "
                           "values ('P1', 'DIPIRONA', 3, '2026-01-05 10:00:00')"));
    EXPECT_EQ(GravaQuantidadePromocao(banco, QStringLiteral("P1"), 20), QString());
    EXPECT_EQ(Valor(QStringLiteral("select quantidade from produtos")).toInt(), 20);
    EXPECT_EQ(GravaQuantidadePromocao(banco, QStringLiteral("P1"), std::nullopt), QString());
    EXPECT_TRUE(Valor(QStringLiteral("select quantidade from produtos")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select data_hora_alteracao from produtos")).toDateTime(),
              QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
}

} // namespace
