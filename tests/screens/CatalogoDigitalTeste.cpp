/*
 * Runs the digital catalogue logic from page text to stored order, with a scripted messenger in
 * place of the user. The HTML of a page yields a product code, CatalogoDigital looks that code up
 * for the customer and price table read from Config.ini, and the result is either price details or
 * a quantity written to the produtos table. The fixture fills the database first and loads the
 * choices last, because the choices are looked up in those rows. Each refusal is checked twice: by
 * the exact text shown and by the quantity left in the database. The last test covers the range
 * highlighting on its own, without a database.
 */
#include "screens/CatalogoDigital.h"

#include "app/BancoAppTeste.h"
#include "app/Falha.h"
#include "app/ParametrosTrabalho.h"
#include "order/ConfigPadrao.h"
#include "order/FaixasPedido.h"
#include "screens/FaixasCatalogo.h"
#include "screens/ProdutoPagina.h"
#include "support/MensageiroRoteirizado.h"
#include "support/RelogioTeste.h"

#include <gtest/gtest.h>

#include <optional>

using namespace orvik;
using namespace orvik::testes;

namespace {

// The page as the catalogue writes it: the hidden input inside the form named by the id.
QString Pagina(const QString& valor) {
    // The value goes in unescaped, and an empty one leaves value="", which stands for a page with
    // no product selected. The input is on the line after the form tag, so the reader has to cross
    // one line break.
    return QStringLiteral(
               "<html><body>\n<div class=\"card\">Produto</div>\n<form id=\"formProdutoSelecionado\">\n"
               "<input type=\"hidden\" name=\"produto\" value=\"%1\"></form>\n</body></html>")
        .arg(valor);
}

// The name becomes the suffix of the generated test, so it must be unique and hold only characters
// valid in an identifier.
struct CasoPagina {
    const char* nome;
    QString fonte;
    std::optional<QString> codigo; // none: no product selected
};

class ProdutoPaginaTeste : public ::testing::TestWithParam<CasoPagina> {};

// Short codes are filled with zeros on the left to seven digits, the form used as produto_id:
// "123" becomes "0000123". Seven digits or more stay as they are, so "12345678" is not cut.
TEST_P(ProdutoPaginaTeste, CodigoComSeteDigitos) {
    EXPECT_EQ(ProdutoSelecionadoPagina(GetParam().fonte), GetParam().codigo);
}

// A page without a selection gives no value rather than an empty code, so a caller can tell it
// from a real product. The line break may be LF or CRLF, or missing.
INSTANTIATE_TEST_SUITE_P(
    Casos, ProdutoPaginaTeste,
    ::testing::Values(
        CasoPagina{"NaLinhaSeguinte", Pagina(QStringLiteral("123")), QStringLiteral("0000123")},
        CasoPagina{
            "NaMesmaLinha",
            QStringLiteral("<form id=\"formProdutoSelecionado\"><input type=\"hidden\" value=\"45\"></form>"),
            QStringLiteral("0000045")},
        CasoPagina{
            "QuebrasWindows",
            QStringLiteral("<p>x</p>\r\n<form id=\"formProdutoSelecionado\">\r\n<input value=\"7\">\r\n"),
            QStringLiteral("0000007")},
        CasoPagina{"OitoDigitosFicam", Pagina(QStringLiteral("12345678")), QStringLiteral("12345678")},
        CasoPagina{"ZerosAEsquerdaNaPagina", Pagina(QStringLiteral("0010001")), QStringLiteral("0010001")},
        CasoPagina{"ValorVazio", Pagina(QString()), std::nullopt},
        CasoPagina{"SemOElemento", QStringLiteral("<html><input type=\"hidden\" value=\"123\"></html>"),
                   std::nullopt},
        // The id must end its tag: another attribute after it is another page.
        CasoPagina{"IdQueNaoFechaATag",
                   QStringLiteral("<form id=\"formProdutoSelecionado\" class=\"x\">\n<input value=\"123\">"),
                   std::nullopt},
        // Only the start of the next line is read.
        CasoPagina{"ValorAlemDaLinhaSeguinte",
                   QStringLiteral("<form id=\"formProdutoSelecionado\">\n") + QString(80, QLatin1Char(' ')) +
                       QStringLiteral("<input value=\"123\">"),
                   std::nullopt}),
    [](const ::testing::TestParamInfo<CasoPagina>& info) { return std::string(info.param.nome); });

// A selected value that cannot be a code throws, while an empty one is simply no selection. The 13
// digits of the second page push the closing quote out of reach, so the value is rejected even
// though it is numeric.
TEST(ProdutoPagina, CodigoQueNaoENumeroFalha) {
    EXPECT_THROW(ProdutoSelecionadoPagina(Pagina(QStringLiteral("12A"))), Falha);
    // The closing quote must come within 12 characters.
    EXPECT_THROW(ProdutoSelecionadoPagina(Pagina(QStringLiteral("1234567890123"))), Falha);
}

// Gives each test a fresh customer, price table and pair of products, with the choices already
// loaded. Trabalho() is state shared by the whole process, so it is copied before the test and put
// back afterwards.
class CatalogoDigitalTeste : public BancoAppTeste {
protected:
    // The base SetUp must come first because the inserts need its database. Escolhe comes last
    // because it looks up the customer and the table inserted before it.
    void SetUp() override {
        BancoAppTeste::SetUp();
        // This copy must be taken before the assignments below, or TearDown would restore the
        // test's own values.
        trabalhoAntes = Trabalho();
        Trabalho().perc_emb_padrao = QStringLiteral("10");
        Trabalho().vinculo_prom_tabela = QStringLiteral("N");
        Trabalho().vinculo_prom_tabela_tipo = QStringLiteral("N");
        Trabalho().RESPEITA_PRECO_MIN_PRODUTO = QStringLiteral("N");
        Trabalho().CombosIndisponiveis.clear();
        Trabalho().DIF_DATA_INICIAL_PROMO = Fixo4{};
        Trabalho().DIF_DATA_FINAL_PROMO = Fixo4{};
        // SP is the only state this fixture inserts. Customer C2 below has XX, which makes it a
        // customer that exists but cannot be chosen.
        Executa(QStringLiteral("insert into estados (uf, estado) values ('SP', 'SAO PAULO')"));
        // The tipo_preco of 1 matches the price rows written by Produto and Faixa; with another
        // value those prices would not belong to this customer.
        Executa(
            QStringLiteral("insert into clientes (cliente_id, cnpj, razao_social, uf, tipo_preco, st) values "
                           "('C1', '11.222.333/0001-81', 'FARMACIA UM', 'SP', 1, 'N')"));
        Executa(QStringLiteral("insert into clientes (cliente_id, cnpj, razao_social, uf, tipo_preco) values "
                               "('C2', '99', 'SEM ESTADO', 'XX', 1)"));
        Executa(
            QStringLiteral("insert into tabela_preco (tabela_id, nome_tabela, condicao_pgto, valor_minimo) "
                           "values ('T1', 'TABELA A VISTA', 'V', 100)"));
        Executa(
            QStringLiteral("insert into categoria (categoria_id, nome_categoria) values ('CAT1', 'GERAL')"));
        // The first product has cases of 12 and no daily limit, the second a limit of 100 and no
        // case size. Each rule can then be tested without the other one stepping in.
        Produto("0000123", "DIPIRONA 500MG", 12, 0);
        Produto("0000124", "VITAMINA C", 0, 100);
        Escolhe(QStringLiteral("11.222.333/0001-81"), QStringLiteral("T1"));
    }
    void TearDown() override {
        Trabalho() = trabalhoAntes;
        BancoAppTeste::TearDown();
    }

    // Adds a product that can be sold at once: the product row, its stock and a price of 10 in
    // table T1. The order quantity is left null, which the refusal tests rely on to show that
    // nothing was written.
    void Produto(const char* id, const char* nome, int embalagem, int limite) const {
        Executa(
            QStringLiteral("insert into produtos (produto_id, nome_produto, categoria_id, embalagem_padrao, "
                           "quantidade_limite_venda, fabricante_id, grupo_id, ferir_preco_minimo) values "
                           "('%1', '%2', 'CAT1', %3, %4, 'F1', 'G1', 'S')")
                .arg(QLatin1String(id), QLatin1String(nome))
                .arg(embalagem)
                .arg(limite));
        // The stock of 500 is above the largest quantity asked for in these tests, 150, so it does
        // not decide any result.
        Executa(QStringLiteral("insert into estoque (produto_id, quantidade) values ('%1', 500)")
                    .arg(QLatin1String(id)));
        Executa(QStringLiteral(
                    "insert into tabela_preco_item (tabela_id, produto_id, tipo_preco, preco, desconto1, "
                    "desconto2, desconto3, prazo, preco_minimo) values ('T1', '%1', 1, 10, 0, 0, 0, 28, "
                    "1)")
                    .arg(QLatin1String(id)));
    }
    // Saves the two choices to Config.ini and loads them from there, so tests go through the
    // stored settings rather than setting the state directly. It can be called again in the middle
    // of a test to replace the choices or to pick up a changed table row.
    void Escolhe(const QString& cnpj, const QString& tabela) {
        ConfigPadrao config(instalacao.Caminho(QStringLiteral("Config.ini")));
        config.Grava(QStringLiteral("CNPJ"), cnpj);
        config.Grava(QStringLiteral("Tabela"), tabela);
        catalogo.CarregaEscolhas(config);
    }
    // Adds one quantity range for product 0000123, with a base price of 10 and the discount in
    // percent. A maximum of 0 leaves the range open at the top.
    void Faixa(const char* tabela, int minimo, int maximo, double desconto, const char* progressivo) const {
        // The header is updated when it already exists, so several calls can add ranges to the
        // same promotional table. Its period, the whole of December 2026, has to contain the date
        // of the test clock.
        Executa(QStringLiteral(
                    "update or insert into tabela_promocional (tabela_id, tipo, data_inicial, data_final, "
                    "condicao_pgto) values ('%1', 'A', '2026-12-01', '2026-12-31', 'V') matching "
                    "(tabela_id)")
                    .arg(QLatin1String(tabela)));
        Executa(
            QStringLiteral("insert into tabela_promocional_item (tabela_id, produto_id, tipo_preco, preco, "
                           "desconto1, desconto2, desconto3, prazo, quantidade, quantidade_maxima, "
                           "progressivo_id, preco_minimo) values ('%1', '0000123', 1, 10, %2, 0, 0, 0, %3, "
                           "%4, '%5', 0.01)")
                .arg(QLatin1String(tabela))
                .arg(desconto)
                .arg(minimo)
                .arg(maximo)
                .arg(QLatin1String(progressivo)));
    }
    // Returns the QVariant itself so that a test can tell null, nothing ordered, from a stored
    // zero.
    QVariant Quantidade(const char* id) const {
        return Valor(
            QStringLiteral("select quantidade from produtos where produto_id='%1'").arg(QLatin1String(id)));
    }

    ParametrosTrabalho trabalhoAntes;
    // A fixed time within the period written by Faixa, so the promotions stay valid whatever day
    // the tests run.
    RelogioTeste relogio{QDateTime(QDate(2026, 12, 22), QTime(10, 0))};
    MensageiroRoteirizado mensageiro;
    // Must stay below mensageiro: members are built in the order they are declared, and the
    // messenger is handed to this constructor.
    CatalogoDigital catalogo{mensageiro, NomeConexao};
};

// Both choices must resolve to usable rows before an order can start. When they do, the check
// passes silently; when they do not, the user is warned and then asked whether to supply them.
TEST_F(CatalogoDigitalTeste, EscolhasDoConfigComClienteDeEstadoConhecido) {
    ASSERT_TRUE(catalogo.Escolhas());
    EXPECT_EQ(catalogo.Escolhas()->cliente.CLIENTE_ID, QStringLiteral("C1"));
    EXPECT_EQ(catalogo.Escolhas()->cliente.CNPJ_RAZAO, QStringLiteral("11.222.333/0001-81 - FARMACIA UM"));
    EXPECT_EQ(catalogo.Escolhas()->tabela.CONDICAO_PGTO, QStringLiteral("V"));
    EXPECT_EQ(catalogo.ConfereEscolhas(), CatalogoDigital::Confere::Prontas);
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());

    // Each pair breaks one thing: a customer whose state is unknown, an empty table, an empty
    // CNPJ, a table that does not exist. A failed load must also drop the earlier valid choice, so
    // the screen does not go on with old data.
    for (const auto& [cnpj, tabela] : {std::pair{"99", "T1"}, std::pair{"11.222.333/0001-81", ""},
                                       std::pair{"", "T1"}, std::pair{"11.222.333/0001-81", "T9"}}) {
        Escolhe(QString::fromLatin1(cnpj), QString::fromLatin1(tabela));
        EXPECT_FALSE(catalogo.Escolhas()) << cnpj << " " << tabela;
    }
    // The replies are used in order: Fechar answers the warning and Nao the question after it. The
    // choices are still missing here because the loop ended on table T9.
    mensageiro.respostas = {Botao::Fechar, Botao::Nao};
    EXPECT_EQ(catalogo.ConfereEscolhas(), CatalogoDigital::Confere::Faltam);
    EXPECT_EQ(mensageiro.Textos(),
              (QStringList{
                  QStringLiteral("Antes de iniciar é necessário selecionar uma razão social e uma tabela de "
                                 "preços!"),
                  QStringLiteral("Deseja informar uma razão social e uma tabela de preços?")}));
    EXPECT_EQ(mensageiro.mensagens[1].padrao, Botao::Sim);
    // The same two dialogs again, but accepting the question leads to a new order instead of
    // leaving the choices missing.
    mensageiro.respostas = {Botao::Fechar, Botao::Sim};
    EXPECT_EQ(catalogo.ConfereEscolhas(), CatalogoDigital::Confere::NovoPedido);
}

// Selecting a product only reads: it returns the text, the quantity already in the order and the
// price ranges, and shows no message on success.
TEST_F(CatalogoDigitalTeste, SelecionaMostraPrecoFaixasEQuantidadeDoPedido) {
    // The ranges are inserted with the higher one first, so the checks on faixas[0] and faixas[1]
    // also prove that the result is ordered by minimum quantity.
    Faixa("P1", 10, 0, 20, "1");
    Faixa("P1", 1, 9, 5, "1");
    // Twelve falls in the range from 10 up, priced at 8.00. A price of 9.50 in the text therefore
    // shows that the order quantity was not used for it.
    Executa(QStringLiteral("update produtos set quantidade = 12 where produto_id = '0000123'"));
    const std::optional<DetalhesCatalogo> detalhes = catalogo.Seleciona(Pagina(QStringLiteral("123")));
    ASSERT_TRUE(detalhes) << mensageiro.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
    // Priced for one unit (the 1-9 range, 10 less 5 %), not for the 12 of the order.
    EXPECT_EQ(detalhes->texto, QStringLiteral("DIPIRONA 500MG\nPreço da Tabela: R$ 9,50"));
    EXPECT_EQ(detalhes->quantidade, QStringLiteral("12"));
    EXPECT_FALSE(detalhes->comboNoPedido);
    ASSERT_EQ(detalhes->faixas.size(), 2u);
    EXPECT_EQ(detalhes->faixas[0].QUANTIDADE, 1);
    EXPECT_DOUBLE_EQ(detalhes->faixas[0].PRECO_LIQUIDO, 9.5);
    // From 10 units the discount is 20 %, so 10 becomes 8.
    EXPECT_DOUBLE_EQ(detalhes->faixas[1].PRECO_LIQUIDO, 8.0);
    EXPECT_DOUBLE_EQ(detalhes->faixas[1].DESCONTO_REAL, 20);

    Trabalho().vinculo_prom_tabela_tipo = QStringLiteral("S");
    Executa(QStringLiteral("update tabela_preco set condicao_pgto = 'P'"));
    // The choices are loaded again after the update so that they carry the new payment condition,
    // which adds the À PRAZO prefix to the text.
    Escolhe(QStringLiteral("11.222.333/0001-81"), QStringLiteral("T1"));
    const std::optional<DetalhesCatalogo> aPrazo = catalogo.Seleciona(Pagina(QStringLiteral("124")));
    ASSERT_TRUE(aPrazo);
    EXPECT_EQ(aPrazo->texto, QStringLiteral("VITAMINA C\nÀ PRAZO Preço da Tabela: R$ 10,00"));
    EXPECT_TRUE(aPrazo->quantidade.isEmpty());
    // Faixa writes ranges for 0000123 alone, so this product has a table price but no ranges.
    EXPECT_TRUE(aPrazo->faixas.empty());
}

// Four ways to get no details. An empty selection has its own message, while a product blocked for
// the customer and an unknown code share the same one, and a malformed code is reported as an
// error.
TEST_F(CatalogoDigitalTeste, SelecionaSemProdutoOuForaDaVendaOuComErro) {
    EXPECT_FALSE(catalogo.Seleciona(Pagina(QString())));
    // The block is tied to C1, the customer chosen in SetUp.
    Executa(
        QStringLiteral("insert into produtos_blo_cliente (produto_id, cliente_id) values ('0000124', 'C1')"));
    EXPECT_FALSE(catalogo.Seleciona(Pagina(QStringLiteral("124"))));
    EXPECT_FALSE(catalogo.Seleciona(Pagina(QStringLiteral("999"))));
    EXPECT_EQ(mensageiro.Textos(),
              (QStringList{QStringLiteral("Primeiro, selecione um produto"),
                           QStringLiteral("Este produto, não está disponível para venda!"),
                           QStringLiteral("Este produto, não está disponível para venda!")}));
    mensageiro.mensagens.clear();
    // The exception raised for a code that is not a number must not leave Seleciona. It turns into
    // two messages, a general one and then one with the offending value.
    EXPECT_FALSE(catalogo.Seleciona(Pagina(QStringLiteral("X1"))));
    ASSERT_EQ(mensageiro.mensagens.size(), 2);
    EXPECT_EQ(mensageiro.mensagens[0].texto,
              QStringLiteral("Existe um erro ao inserir quantidade.\rEntre em contato com o suporte"));
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Erro);
    EXPECT_TRUE(mensageiro.mensagens[1].texto.contains(QStringLiteral("X1")));
}

// A product with an order quantity and a promotional table id counts as part of a combo. The ids
// to open come as a list in which each id is followed by a comma, hence "CB1," for a single combo.
TEST_F(CatalogoDigitalTeste, SelecionaProdutoDeComboNoPedido) {
    Executa(QStringLiteral(
        "update produtos set quantidade = 3, tabela_promocional_id = 'CB1' where produto_id = '0000124'"));
    const std::optional<DetalhesCatalogo> detalhes = catalogo.Seleciona(Pagina(QStringLiteral("124")));
    ASSERT_TRUE(detalhes);
    EXPECT_TRUE(detalhes->comboNoPedido);
    EXPECT_EQ(catalogo.CombosParaAbrir(detalhes->linha), QStringLiteral("CB1,"));
}

// The plain path: 7 is under the limit of 100 and the product has no case size, so the quantity is
// stored with no dialog. The change time must be stored with it.
TEST_F(CatalogoDigitalTeste, AdicionaGravaAQuantidade) {
    EXPECT_EQ(catalogo.Adiciona(Pagina(QStringLiteral("124")), QStringLiteral("7")),
              CatalogoDigital::Inclusao::Gravada);
    EXPECT_EQ(Quantidade("0000124").toInt(), 7);
    EXPECT_FALSE(Valor(QStringLiteral("select data_hora_alteracao from produtos where produto_id='0000124'"))
                     .isNull());
    EXPECT_TRUE(mensageiro.mensagens.isEmpty());
}

// One rounding case: the tolerance as text, as Trabalho() holds it, the reply given if the
// question appears, and the quantity expected in the database. With pergunta false the reply is
// queued but must not be needed.
struct CasoCaixa {
    const char* nome;
    const char* percentual;
    Botao resposta;
    int gravada;
    bool pergunta;
};

// The parameter interface is added to the existing fixture because CatalogoDigitalTeste is not
// itself a parameterised test.
class CaixaFechadaCatalogoTeste : public CatalogoDigitalTeste,
                                  public ::testing::WithParamInterface<CasoCaixa> {};

// Fourteen units are one case of 12 and 2 more, and the next full case count is 2, or 24 units.
// The 2 extra units are about 16.7 % of a case, which lies between the tolerances tested: at 10
// the user is asked, at 20 the quantity is kept without a question.
TEST_P(CaixaFechadaCatalogoTeste, QuatorzeEmCaixasDeDoze) {
    // Replaces the 10 set by SetUp and must come before Adiciona, which applies the tolerance.
    Trabalho().perc_emb_padrao = QString::fromLatin1(GetParam().percentual);
    mensageiro.respostas = {GetParam().resposta};
    EXPECT_EQ(catalogo.Adiciona(Pagina(QStringLiteral("123")), QStringLiteral("14")),
              CatalogoDigital::Inclusao::Gravada);
    EXPECT_EQ(Quantidade("0000123").toInt(), GetParam().gravada);
    if (!GetParam().pergunta) {
        EXPECT_TRUE(mensageiro.mensagens.isEmpty());
        return;
    }
    // A fatal check, since the lines below index the first message.
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(
        mensageiro.mensagens[0].texto,
        QStringLiteral(
            "Deseja arredondar a quantidade  para.:24?\r24 Unidades, corresponde a.:2 Caixa(s) Fechada!"));
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Informacao);
    EXPECT_EQ(mensageiro.mensagens[0].botoes, Botao::Sim | Botao::Nao);
    EXPECT_EQ(mensageiro.mensagens[0].padrao, Botao::Sim);
}

// Refusing the question still stores the order, with the 14 units typed. Only the accepted
// rounding changes the amount.
INSTANTIATE_TEST_SUITE_P(Casos, CaixaFechadaCatalogoTeste,
                         ::testing::Values(CasoCaixa{"DezPorCentoSim", "10", Botao::Sim, 24, true},
                                           CasoCaixa{"DezPorCentoNao", "10", Botao::Nao, 14, true},
                                           CasoCaixa{"VintePorCento", "20", Botao::Sim, 14, false}),
                         [](const ::testing::TestParamInfo<CasoCaixa>& info) {
                             return std::string(info.param.nome);
                         });

// A quantity above the daily limit is lowered, not refused: 150 becomes 100, the user is told, and
// the result still counts as stored.
TEST_F(CatalogoDigitalTeste, AdicionaAcimaDoLimiteDiarioGravaOLimite) {
    EXPECT_EQ(catalogo.Adiciona(Pagina(QStringLiteral("124")), QStringLiteral("150")),
              CatalogoDigital::Inclusao::Gravada);
    EXPECT_EQ(mensageiro.Textos(), QStringList{QStringLiteral(
                                       "Esse produto está com a compra limitada em 100 unidades por dia!")});
    EXPECT_EQ(Quantidade("0000124").toInt(), 100);
}

// While a closed package is being edited, adding is blocked whatever the reply. The reply decides
// only the return value: Nao stays on the screen, Sim goes to the order.
TEST_F(CatalogoDigitalTeste, PacoteFechadoEmEdicaoNaoMudaNadaEOfereceOPedido) {
    Executa(QStringLiteral("update parametros set promocao_fechada = 'S'"));
    mensageiro.respostas = {Botao::Nao};
    EXPECT_EQ(catalogo.Adiciona(Pagina(QStringLiteral("124")), QStringLiteral("5")),
              CatalogoDigital::Inclusao::Nada);
    EXPECT_EQ(mensageiro.Textos(),
              QStringList{QStringLiteral("Existe um pacote fechado em edição\rSerá necessário "
                                         "concluir para continuar as compras!")});
    EXPECT_EQ(mensageiro.mensagens[0].padrao, Botao::Sim);
    mensageiro.respostas = {Botao::Sim};
    EXPECT_EQ(catalogo.Adiciona(Pagina(QStringLiteral("124")), QStringLiteral("5")),
              CatalogoDigital::Inclusao::NovoPedido);
    // Checked after both attempts, so it proves that accepting the question stores nothing either.
    EXPECT_TRUE(Quantidade("0000124").isNull());
}

// Each refusal gives one message, and the expected list follows the order of the calls: blank
// quantity, no product, blocked product, product in a combo.
TEST_F(CatalogoDigitalTeste, AdicionaRecusadoNaoGrava) {
    // Puts 0000123 in the order as part of a combo with 2 units, an amount that must survive the
    // attempt to change it to 5.
    Executa(
        QStringLiteral("update produtos set tabela_promocional_id = 'CB1', quantidade = 2 where produto_id = "
                       "'0000123'"));
    Executa(
        QStringLiteral("insert into produtos_blo_cliente (produto_id, cliente_id) values ('0000124', 'C1')"));
    EXPECT_FALSE(catalogo.ConfereQuantidade(QStringLiteral(" ")));
    EXPECT_EQ(catalogo.Adiciona(Pagina(QString()), QStringLiteral("5")), CatalogoDigital::Inclusao::Nada);
    EXPECT_EQ(catalogo.Adiciona(Pagina(QStringLiteral("124")), QStringLiteral("5")),
              CatalogoDigital::Inclusao::Nada);
    EXPECT_EQ(catalogo.Adiciona(Pagina(QStringLiteral("123")), QStringLiteral("5")),
              CatalogoDigital::Inclusao::Nada);
    EXPECT_EQ(mensageiro.Textos(),
              (QStringList{
                  QStringLiteral("Informe uma quantidade"), QStringLiteral("Primeiro, selecione um produto"),
                  QStringLiteral("Este produto, não está disponível para venda!"),
                  QStringLiteral("Este produto, faz parte de um combo incluído no seu pedido.\rPor isso, "
                                 "não pode ser modificado!")}));
    EXPECT_TRUE(Quantidade("0000124").isNull());
    EXPECT_EQ(Quantidade("0000123").toInt(), 2);
}

// A database failure must end in a single error message and the result Nada, not in an exception
// that reaches the screen.
TEST_F(CatalogoDigitalTeste, FalhaDoBancoAoAdicionar) {
    banco.close();
    EXPECT_EQ(catalogo.Adiciona(Pagina(QStringLiteral("124")), QStringLiteral("5")),
              CatalogoDigital::Inclusao::Nada);
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(mensageiro.mensagens[0].texto,
              QStringLiteral("Existe um erro ao inserir quantidade.\rEntre em contato com o suporte!"));
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Erro);
    // Opened again so that the TearDown of the base class finds a working connection.
    banco.open();
}

TEST(FaixasCatalogo, DestaqueDaFaixaFocadaEDoMesmoProgressivo) {
    // Builds a range with just the fields the highlighting needs. As in the database, a maximum of
    // 0 means no upper bound.
    const auto faixa = [](double minimo, double maximo, const char* progressivo, double liquido) {
        FaixaPromocional f;
        f.QUANTIDADE = minimo;
        f.QUANTIDADE_MAXIMA = maximo;
        f.PROGRESSIVO_ID = QString::fromLatin1(progressivo);
        f.PRECO_LIQUIDO = liquido;
        return f;
    };
    const std::vector<FaixaPromocional> faixas{faixa(1, 9, "1", 9.5), faixa(1, 0, "2", 9.8),
                                               faixa(5, 0, "1", 9.0), faixa(10, 0, "1", 8.0)};
    EXPECT_EQ(FaixaFocadaCatalogo(faixas, QStringLiteral("")), -1);
    // Rows 0, 1 and 2 all accept 6 units. Row 2 takes the focus, having the highest minimum of the
    // three, 5.
    const int focada = FaixaFocadaCatalogo(faixas, QStringLiteral("6"));
    EXPECT_EQ(focada, 2);
    // Rows 0 and 2 hold 6 and share the focused progression; row 1 holds 6 in another one; row 3 starts
    // at 10.
    std::vector<bool> destacadas;
    for (int linha = 0; linha < int(faixas.size()); ++linha)
        destacadas.push_back(FaixaDestacadaNoProgressivo(faixas, linha, focada, QStringLiteral("6")));
    EXPECT_EQ(destacadas, (std::vector<bool>{true, false, true, false}));
    // With no focused row there is no progression to compare with, so row 0 stays plain although
    // it holds 6.
    EXPECT_FALSE(FaixaDestacadaNoProgressivo(faixas, 0, -1, QStringLiteral("6")));
}

} // namespace
