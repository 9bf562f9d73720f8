/*
 * Checks how the order panel's twelve payment terms are proposed, normalised and judged before the
 * order is finalised. The case table replays typed entries through Executa on one ParcelasPedido
 * and compares fields, count, average and warnings. A randomised test checks the same rules as
 * invariants after each entry, and an exhaustive one bounds the number of shifts PropoeLayout
 * makes. The remaining tests cover the Decimal4 arithmetic and the last checks on count and
 * minimum instalment value. Rules are built by Regras through RegrasPrazo::DoTrabalho, so that
 * conversion is exercised too.
 */
#include "app/ParametrosTrabalho.h"
#include "order/PrazoFinalizacao.h"
#include "order/PrazosParcelas.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <thread>

using namespace orvik;

namespace orvik {
// Placed in orvik so that GoogleTest finds it by the argument's type and shows a failing value as
// decimal text.
void PrintTo(const Decimal4& valor, std::ostream* saida) {
    *saida << valor.Texto().toStdString();
}
} // namespace orvik

namespace {

// In the cases that expect warnings this text comes first and one of the next two follows:
// VerificarPrazo where the multiple is 1, DiminuiParcelas where it is 2 or 7.
const QString ExcedidoPrazo = QStringLiteral("Prazo médio parcelas está menor que prazo médio do pedido!");
const QString VerificarPrazo = QStringLiteral("Verificar o prazo!");
const QString DiminuiParcelas =
    QStringLiteral("Por favor, diminui a quantidade de parcelas ou diminui os dias de vencimento!");

// Cases fill this by position and may stop early, so the member order matters: {0, 7} is no limit,
// multiple 7, no maximum count and an empty type.
struct Configuracao {
    double prazo_limite = 0;
    double prazo_multiplo = 0;
    double qtde_parcelas = 0;
    const char* prazo_tipo = "";
};

RegrasPrazo Regras(const Configuracao& configuracao) {
    ParametrosTrabalho parametros;
    parametros.prazo_limite = Fixo4::DeDouble(configuracao.prazo_limite);
    parametros.prazo_multiplo = Fixo4::DeDouble(configuracao.prazo_multiplo);
    parametros.qtde_parcelas = Fixo4::DeDouble(configuracao.qtde_parcelas);
    parametros.prazo_tipo = QString::fromLatin1(configuracao.prazo_tipo);
    return RegrasPrazo::DoTrabalho(parametros);
}

// The first fields given, the others "0".
std::array<QString, 12> Doze(const char* primeiras) {
    std::array<QString, 12> campos;
    campos.fill(QStringLiteral("0"));
    // Skipping empty parts makes "" give twelve zeros; otherwise the first field would become an
    // empty string. At most twelve values may be given, since the index below is not checked.
    const QStringList dadas = QString::fromLatin1(primeiras).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < dadas.size(); ++i)
        campos[static_cast<std::size_t>(i)] = dadas[i];
    return campos;
}

// Comparing the fields as one string makes a failure show the whole panel rather than a single
// field.
QString Juntas(const std::array<QString, 12>& campos) {
    return QStringList(campos.begin(), campos.end()).join(QLatin1Char(','));
}

// What the representative does, as the panel forwards it.
enum class Acao {
    SaiParcela,   // types the text in the field and leaves it
    EnterParcela, // types the text in the field and presses Enter; the focus then moves on
    EnterQtd,     // types the count in "Qtd." and presses Enter
    SaiQtd,       // types the count in "Qtd." and leaves it
};

struct Passo {
    Acao acao;
    // Counted from 0, so 11 is the last field. The two count actions ignore it and the cases pass
    // 0.
    std::size_t campo;
    const char* texto;
};

// Stores the typed text in the panel first and then calls the handler, because the handlers
// receive only the panel and the field's index and read the text from there.
void Executa(ParcelasPedido& painel, const Passo& passo) {
    const QString texto = QString::fromLatin1(passo.texto);
    switch (passo.acao) {
    case Acao::SaiParcela:
        painel.parcelas.at(passo.campo) = texto;
        SaidaParcela(painel, passo.campo);
        break;
    case Acao::EnterParcela:
        painel.parcelas.at(passo.campo) = texto;
        EnterParcela(painel, passo.campo);
        // Enter moves the focus on, so the field's leave handler runs as well. The last field has
        // no next one to move to, and there the check is called directly.
        if (passo.campo < 11)
            SaidaParcela(painel, passo.campo);
        else
            VerificaPrazo(painel);
        break;
    case Acao::EnterQtd:
        painel.Qtd = texto;
        // Enter in the count proposes a whole new layout: 4 with "Pm Pedido" 45 and multiple 7
        // gives 14,28,42,56.
        PropoeParcelas(painel);
        break;
    case Acao::SaiQtd:
        painel.Qtd = texto;
        // Leaving the count at 0 or empty gives a single instalment: the largest multiple within
        // "Pm Pedido" and the limit, 42 for 45 with multiple 7, or 28 if the limit is 30. When
        // even one multiple exceeds "Pm Pedido", as 30 does 20, the term is "Pm Pedido" itself.
        SaidaQtd(painel);
        break;
    }
}

struct CasoPrazo {
    const char* nome;
    Configuracao configuracao;
    const char* pmPedido;
    const char* inicio; // the fields before the steps
    // Run in order on one panel, so each step starts from the normalised result of the step
    // before.
    std::vector<Passo> passos;
    // Written without the trailing zeros, which Doze adds; "" means that all twelve fields end at
    // 0.
    const char* parcelas;
    // The number of non-zero fields at the end, not the number typed: 15 typed ends as 12, and 6
    // typed with a maximum of 3 ends as 3.
    const char* qtd;
    // The mean of the non-zero terms with its fraction dropped: 42, 56 and 84 sum to 182, and
    // 182/3 gives 60.
    const char* pmParcelas;
    QStringList avisos; // the warnings "Finalizar" shows for the result
};

void PrintTo(const CasoPrazo& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class Prazos : public ::testing::TestWithParam<CasoPrazo> {};

TEST_P(Prazos, NormalizaOQueFoiDigitado) {
    const CasoPrazo& caso = GetParam();
    ParcelasPedido painel;
    painel.regras = Regras(caso.configuracao);
    painel.PmPedido = QString::fromLatin1(caso.pmPedido);
    painel.parcelas = Doze(caso.inicio);
    for (const Passo& passo : caso.passos)
        Executa(painel, passo);
    EXPECT_EQ(Juntas(painel.parcelas), Juntas(Doze(caso.parcelas)));
    EXPECT_EQ(painel.Qtd, QString::fromLatin1(caso.qtd));
    EXPECT_EQ(painel.PmParcelas, QString::fromLatin1(caso.pmParcelas));
    // The flag and the warnings have to agree, so an empty expected list also means that the flag
    // is off.
    EXPECT_EQ(painel.PrazoExcedido, !caso.avisos.isEmpty());
    EXPECT_EQ(AvisosPrazoExcedido(painel), caso.avisos);
}

const QStringList NenhumAviso;

// Some cases traced. With multiple 7, a typed 45 becomes 42, and 130 in the third field passes the
// limit of 120 and drops out, so 42,56,84 remain. Three times 30 with multiple 1 becomes 30,31,32,
// since each term must exceed the one before. With "Pm Pedido" 5 and multiple 7 the series starts
// at one day, giving 1,8,15; its mean of 8 is above 5 and raises the warnings. Type "M" with limit
// 30 still accepts 200.
INSTANTIATE_TEST_SUITE_P(
    Casos, Prazos,
    ::testing::Values(
        // 2·45/5 = 18 rounds down to 14; one shift averages 49 > 45 and is undone.
        CasoPrazo{"ExemploDoCalculo",
                  {120, 7},
                  "45",
                  "7",
                  {{Acao::EnterQtd, 0, "4"}},
                  "14,28,42,56",
                  "4",
                  "35",
                  NenhumAviso},
        CasoPrazo{"PmPedidoAbaixoDeSeteDaUmDia",
                  {0, 7},
                  "5",
                  "7",
                  {{Acao::SaiParcela, 0, "30"}, {Acao::SaiParcela, 1, "30"}, {Acao::SaiParcela, 2, "30"}},
                  "1,8,15",
                  "3",
                  "8",
                  {ExcedidoPrazo, DiminuiParcelas}},
        CasoPrazo{"ArredondaAoMultiploEAcimaDoLimiteSai",
                  {120, 7},
                  "60",
                  "7",
                  {{Acao::SaiParcela, 0, "45"},
                   {Acao::SaiParcela, 1, "56"},
                   {Acao::SaiParcela, 2, "70"},
                   {Acao::SaiParcela, 3, "84"},
                   {Acao::SaiParcela, 2, "130"}},
                  "42,56,84",
                  "3",
                  "60",
                  NenhumAviso},
        CasoPrazo{"IguaisViramCrescentes",
                  {0, 1},
                  "45",
                  "7",
                  {{Acao::SaiParcela, 0, "30"}, {Acao::SaiParcela, 1, "30"}, {Acao::SaiParcela, 2, "30"}},
                  "30,31,32",
                  "3",
                  "31",
                  NenhumAviso},
        CasoPrazo{"LacunaSeFecha",
                  {0, 1},
                  "45",
                  "7",
                  {{Acao::SaiParcela, 0, "30"}, {Acao::SaiParcela, 1, "0"}, {Acao::SaiParcela, 2, "60"}},
                  "30,60",
                  "2",
                  "45",
                  NenhumAviso},
        CasoPrazo{"QtdZeroMaiorMultiploAtePmPedido",
                  {120, 7},
                  "45",
                  "14,28,42,56",
                  {{Acao::SaiQtd, 0, "0"}},
                  "42",
                  "1",
                  "42",
                  NenhumAviso},
        CasoPrazo{"QtdVaziaMultiploAcimaDoPmPedido",
                  {120, 30},
                  "20",
                  "7",
                  {{Acao::SaiQtd, 0, ""}},
                  "20",
                  "1",
                  "20",
                  NenhumAviso},
        CasoPrazo{"QtdZeroNuncaAcimaDoLimite",
                  {30, 7},
                  "45",
                  "7",
                  {{Acao::SaiQtd, 0, "0"}},
                  "28",
                  "1",
                  "28",
                  NenhumAviso},
        CasoPrazo{"PrazoTipoMLimiteCincoMil",
                  {30, 1, 0, "M"},
                  "60",
                  "7",
                  {{Acao::SaiParcela, 0, "200"}},
                  "200",
                  "1",
                  "200",
                  {ExcedidoPrazo, VerificarPrazo}},
        // 200 is above the limit; so is "Pm Pedido", which the first field falls back to: nothing is left.
        CasoPrazo{
            "TodasZeradas", {30, 1}, "60", "7", {{Acao::SaiParcela, 0, "200"}}, "", "0", "0", NenhumAviso},
        // 2·45/16 = 5,625 rounds down to 5; twelve of the fifteen fit the panel.
        CasoPrazo{"QuinzeParcelasComMaximo24",
                  {0, 1, 24},
                  "45",
                  "7",
                  {{Acao::EnterQtd, 0, "15"}},
                  "5,10,15,20,25,30,35,40,45,50,55,60",
                  "12",
                  "32",
                  NenhumAviso},
        CasoPrazo{"MaximoLimitaAQtd",
                  {0, 1, 3},
                  "45",
                  "7",
                  {{Acao::EnterQtd, 0, "6"}},
                  "22,44,66",
                  "3",
                  "44",
                  NenhumAviso},
        CasoPrazo{"EnterComMultiploAcimaDoPmPedido",
                  {0, 30},
                  "20",
                  "7,30",
                  {{Acao::EnterParcela, 2, "45"}},
                  "20",
                  "1",
                  "20",
                  NenhumAviso},
        CasoPrazo{"EnterNaUltimaArredonda",
                  {0, 7},
                  "60",
                  "7,14,21,28,35,42,49,56,63,70,77",
                  {{Acao::EnterParcela, 11, "90"}},
                  "7,14,21,28,35,42,49,56,63,70,77,84",
                  "12",
                  "45",
                  NenhumAviso},
        CasoPrazo{"GravacaoRecusadaMultiploUm",
                  {0, 1},
                  "45",
                  "7",
                  {{Acao::SaiParcela, 0, "46"}},
                  "46",
                  "1",
                  "46",
                  {ExcedidoPrazo, VerificarPrazo}},
        CasoPrazo{"GravacaoRecusadaMultiploDois",
                  {0, 2},
                  "45",
                  "7",
                  {{Acao::SaiParcela, 0, "46"}},
                  "46",
                  "1",
                  "46",
                  {ExcedidoPrazo, DiminuiParcelas}},
        // The order pass pushes the third instalment above the limit; the count follows the fields left.
        CasoPrazo{"ContaDepoisDoSegundoLimite",
                  {31, 1},
                  "25",
                  "7",
                  {{Acao::SaiParcela, 0, "30"}, {Acao::SaiParcela, 1, "30"}, {Acao::SaiParcela, 2, "30"}},
                  "30,31",
                  "2",
                  "30",
                  {ExcedidoPrazo, VerificarPrazo}},
        // A multiple above the limit: the rounded "Pm Pedido" would be above it too.
        CasoPrazo{"MultiploAcimaDoLimite",
                  {30, 45},
                  "20",
                  "7",
                  {{Acao::SaiParcela, 0, "25"}},
                  "",
                  "0",
                  "0",
                  NenhumAviso},
        // "Pm Pedido" 0 (a customer whose longest term is 0): the interval is 0 and nothing can be paid
        // later.
        CasoPrazo{"PmPedidoZero", {0, 1}, "0", "7", {{Acao::EnterQtd, 0, "3"}}, "", "0", "0", NenhumAviso},
        // qtde_parcelas 0 sets no maximum, as at start-up, where it leaves every field enabled.
        CasoPrazo{"QtdeParcelasZeroSemMaximo",
                  {120, 7, 0},
                  "45",
                  "7",
                  {{Acao::EnterQtd, 0, "3"}},
                  "21,42,63",
                  "3",
                  "42",
                  NenhumAviso}),
    [](const ::testing::TestParamInfo<CasoPrazo>& info) { return std::string(info.param.nome); });

// Both numbers carry the same scale, so the remainder of the scaled integers answers for the plain
// values, and 0 counts as a multiple. The multiple must not be zero, as the remainder would then
// be undefined.
bool Multiplo(Decimal4 valor, Decimal4 multiplo) {
    return valor.Escalado() % multiplo.Escalado() == 0;
}

// Whatever is typed where, the panel ends normalised and the flag follows its averages.
TEST(VerificaPrazo, LayoutsDigitadosAoAcasoFicamNormalizados) {
    // A constant seed repeats the same draws on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 gerador(17);
    // Both bounds are included, so the index ranges used below, 0 to 6 and 0 to 10, must follow
    // the array sizes if a value is added.
    const auto sorteia = [&](int de, int ate) {
        return std::uniform_int_distribution<int>(de, ate)(gerador);
    };
    const double limites[] = {0, 30, 45, 60, 90, 120, 200};
    const double multiplos[] = {0, 1, 2, 5, 7, 10, 14, 15, 28, 30, 45};
    for (int rodada = 0; rodada < 3000; ++rodada) {
        // Braced initialisers are evaluated from left to right, which keeps the order of the draws
        // defined. One configuration in five gets type "M".
        Configuracao configuracao{limites[sorteia(0, 6)], multiplos[sorteia(0, 10)], 0,
                                  sorteia(0, 4) == 0 ? "M" : ""};
        ParcelasPedido painel;
        painel.regras = Regras(configuracao);
        // One round in four draws from 0 to 8, so that order terms below 7, where a series may
        // start at one day, come up often.
        const int pmPedido = sorteia(0, 3) == 0 ? sorteia(0, 8) : sorteia(0, 150);
        painel.PmPedido = QString::number(pmPedido);
        // Taken from the converted rules and not from the configuration, where the multiple may be
        // 0 and could not serve as a divisor.
        const Decimal4 multiplo = painel.regras.multiplo;
        for (int digitacao = 0; digitacao < 15; ++digitacao) {
            const std::size_t campo = digitacao == 0 ? 0 : static_cast<std::size_t>(sorteia(0, 11));
            // Empty, zero in two spellings, a number that may exceed the limit, and one with a
            // leading zero. All five are built on each pass, so the same draws are consumed
            // whichever text is chosen.
            const QString textos[] = {QString(), QStringLiteral("0"), QStringLiteral("00"),
                                      QString::number(sorteia(1, 400)),
                                      QLatin1Char('0') + QString::number(sorteia(1, 90))};
            painel.parcelas[campo] = textos[sorteia(0, 4)];
            SaidaParcela(painel, campo);

            // Built after the handler ran, so it shows the normalised panel and not the text that
            // was typed.
            const std::string contexto = Juntas(painel.parcelas).toStdString() + " Pm Pedido " +
                                         std::to_string(pmPedido) + " multiplo " +
                                         std::to_string(configuracao.prazo_multiplo) + " limite " +
                                         std::to_string(configuracao.prazo_limite) + configuracao.prazo_tipo;
            // Counts the terms before the first "0"; the loop below then requires "0" in all later
            // fields, which proves that no gap is left.
            std::size_t usadas = 0;
            while (usadas < 12 && painel.parcelas[usadas] != QLatin1String("0"))
                ++usadas;
            qint64 soma = 0;
            for (std::size_t k = 0; k < 12; ++k) {
                const Decimal4 valor = Decimal4::DeTexto(painel.parcelas[k]);
                if (k >= usadas) {
                    ASSERT_EQ(painel.parcelas[k], QStringLiteral("0")) << "contíguas: " << contexto;
                    continue;
                }
                // Reading and writing back must give the same text, so a leftover such as "007",
                // which is written as "7", fails.
                ASSERT_EQ(valor.Texto(), painel.parcelas[k]) << contexto;
                // Compared with the converted limit: a configured 0 means no limit and would
                // reject each term if used as it stands.
                ASSERT_LE(valor, painel.regras.limite) << contexto;
                if (k > 0) {
                    ASSERT_GT(valor, Decimal4::DeTexto(painel.parcelas[k - 1])) << "crescentes: " << contexto;
                }
                // Below 7 a series may start at one day and step by the multiple. In 1,8,15 with
                // multiple 7, taking one day off leaves 0,7,14, which are multiples again.
                ASSERT_TRUE(Multiplo(valor, multiplo) ||
                            (pmPedido < 7 && Multiplo(valor - Decimal4::Inteiro(1), multiplo)))
                    << contexto;
                soma += valor.Escalado() / Decimal4::Escala;
            }
            ASSERT_EQ(painel.Qtd, QString::number(usadas)) << contexto;
            // An empty panel has mean 0, which also avoids dividing by zero. The division drops
            // the fraction, so 30 and 31 give 30.
            const qint64 media = usadas > 0 ? soma / static_cast<qint64>(usadas) : 0;
            ASSERT_EQ(painel.PmParcelas, QString::number(media)) << contexto;
            // The dropped fraction counts in the order's favour: a true mean of 45.5 is 45 here
            // and does not exceed a "Pm Pedido" of 45.
            ASSERT_EQ(painel.PrazoExcedido, media > pmPedido) << contexto;
        }
    }
}

// Every order term, count, multiple and limit of the ranges a representative meets ends its shifts: each
// shift moves the average by at least half the interval, so at most 2·P/I + 2 go up and as many come down.
// The terms are shared among four threads.
TEST(CalculoPrazo, TerminaEmTodasAsCombinacoes) {
    // Built once, 401 limits by 61 multiples, or 24461 rules, and only read by the threads.
    std::vector<RegrasPrazo> regras;
    for (int limite = 0; limite <= 400; ++limite)
        for (int multiplo = 0; multiplo <= 60; ++multiplo)
            regras.push_back(Regras({static_cast<double>(limite), static_cast<double>(multiplo)}));
    // Each thread writes to its own element, so no lock is needed, and the assertions run on the
    // main thread after the joins.
    struct Resultado {
        std::string excesso; // the first combination above the bound
        int maisDeslocamentos = 0;
    };
    const int linhas = 4;
    // Sized before any thread starts, because the threads keep references to its elements and a
    // later growth would invalidate them.
    std::vector<Resultado> resultados(linhas);
    std::vector<std::thread> threads;
    // Thread 0 takes the terms 0, 4, 8 and so on, thread 1 takes 1, 5, 9, so each term is tried
    // once and the long ones are spread over all four. The row number is captured by value because
    // the loop goes on changing it.
    for (int linha = 0; linha < linhas; ++linha)
        threads.emplace_back([&, linha] {
            Resultado& resultado = resultados[static_cast<std::size_t>(linha)];
            // Stops at the next term once a combination broke the bound; the rest of the current
            // term still runs, and the check on excesso keeps the first one found.
            for (int p = linha; p <= 400 && resultado.excesso.empty(); p += linhas)
                for (int n = 0; n <= 15; ++n)
                    for (const RegrasPrazo& regra : regras) {
                        const LayoutProposto layout =
                            PropoeLayout(Decimal4::Inteiro(p), Decimal4::Inteiro(n), regra);
                        resultado.maisDeslocamentos =
                            std::max(resultado.maisDeslocamentos, layout.deslocamentos);
                        // The bound for the smallest interval, one day: 2·P + 2 shifts up and as
                        // many down make 4·P + 4, or 184 for a term of 45.
                        if (layout.deslocamentos > 4 * p + 4 && resultado.excesso.empty())
                            resultado.excesso = "P " + std::to_string(p) + " n " + std::to_string(n) +
                                                " limite " + regra.limite.Texto().toStdString() +
                                                " multiplo " + regra.multiplo.Texto().toStdString() + ": " +
                                                std::to_string(layout.deslocamentos) + " deslocamentos";
                    }
        });
    // The results may be read only after all threads have ended.
    for (std::thread& thread : threads)
        thread.join();
    int maisDeslocamentos = 0;
    for (const Resultado& resultado : resultados) {
        EXPECT_EQ(resultado.excesso, std::string());
        maisDeslocamentos = std::max(maisDeslocamentos, resultado.maisDeslocamentos);
    }
    // The layouts that shift most go up and down hundreds of times: the loop is really exercised.
    EXPECT_GT(maisDeslocamentos, 400);
}

TEST(Decimal4, TextosBrasileirosEArredondamentoPelaMetadePar) {
    // Values are held in ten-thousandths. 0,00005 is half a unit and goes to the even 0, 0,00015
    // is one and a half and goes to 2, and 0,000051 lies just above half and goes to 1. The comma
    // is the only separator accepted, so "3.000" is unreadable, and a number too large for the
    // type stops at Maximo.
    const struct {
        const char* texto;
        std::optional<qint64> escalado; // none: unreadable
        const char* escrito;
    } casos[] = {
        {"30", 300000, "30"},
        {" 30,5 ", 305000, "30,5"},
        {"-2", -20000, "-2"},
        {"0,00005", 0, "0"},
        {"0,00015", 2, "0,0002"},
        {"0,000051", 1, "0,0001"},
        {"007", 70000, "7"},
        {"", {}, ""},
        {"3.000", {}, ""},
        {"1a", {}, ""},
        {",", {}, ""},
        {"99999999999999999999999", Decimal4::Maximo, "100000000000"},
    };
    for (const auto& caso : casos) {
        const std::optional<Decimal4> lido = Decimal4::Le(QString::fromLatin1(caso.texto));
        if (!caso.escalado) {
            EXPECT_FALSE(lido) << caso.texto;
            continue;
        }
        // Must stop the test on failure, because the next lines dereference the optional.
        ASSERT_TRUE(lido) << caso.texto;
        EXPECT_EQ(lido->Escalado(), *caso.escalado) << caso.texto;
        EXPECT_EQ(lido->Texto(), QString::fromLatin1(caso.escrito)) << caso.texto;
    }
    const Decimal4 dois = Decimal4::Inteiro(2), tres = Decimal4::Inteiro(3);
    EXPECT_EQ((dois / tres).Texto(), QStringLiteral("0,6667"));
    // The integer part cuts towards zero: -0,6667 gives 0, without a minus sign, and -3,5 further
    // down gives -3.
    EXPECT_EQ((Decimal4() - dois / tres).ParteInteira().Texto(), QStringLiteral("0"));
    // Division rounds halves to even as reading does: 0,00005 becomes 0, and the 0,00015 of the
    // next line becomes 0,0002.
    EXPECT_EQ((Decimal4::DeTexto(QStringLiteral("0,0001")) / dois).Texto(), QStringLiteral("0"));
    EXPECT_EQ((Decimal4::DeTexto(QStringLiteral("0,0003")) / dois).Texto(), QStringLiteral("0,0002"));
    EXPECT_EQ((Decimal4::Inteiro(-7) / dois).ParteInteira().Texto(), QStringLiteral("-3"));
    // Dividing by zero yields 0 instead of failing.
    EXPECT_EQ((Decimal4::Inteiro(1) / Decimal4()).Texto(), QStringLiteral("0"));
}

TEST(PrazoFinalizacao, QtdVaziaOuZeroViraUmaParcelaDoPmPedido) {
    // An empty or zero count becomes 1 and the first field takes "Pm Pedido", 45; a count of 2 is
    // kept, and so is the first term of 30.
    const struct {
        const char* qtd;
        const char* qtdDepois;
        const char* primeira;
    } casos[] = {{"", "1", "45"}, {"0", "1", "45"}, {"2", "2", "30"}};
    for (const auto& caso : casos) {
        ParcelasPedido painel;
        painel.PmPedido = QStringLiteral("45");
        painel.parcelas = Doze("30,60");
        // Set directly, without SaidaQtd, so CompletaQtdParaGravar meets a count that has not been
        // normalised.
        painel.Qtd = QString::fromLatin1(caso.qtd);
        CompletaQtdParaGravar(painel);
        EXPECT_EQ(painel.Qtd, QString::fromLatin1(caso.qtdDepois)) << caso.qtd;
        EXPECT_EQ(painel.parcelas[0], QString::fromLatin1(caso.primeira)) << caso.qtd;
    }
}

TEST(PrazoFinalizacao, ValorMinimoDaParcela) {
    const QString reduz = QStringLiteral(".\rPor favor reduz o numero de parcelas!");
    const QString superior = QStringLiteral("O valor por parcela, tem que ser igual ou superior a R$ ");
    // An instalment equal to the minimum passes: 300 in three is 100, accepted at 100 and refused
    // at 100,01. A single instalment is exempt, so 300 passes against 500. 3000 in four is 750,
    // and the refusal quotes the minimum in Brazilian format, 1.234,50.
    const struct {
        double total;
        const char* qtd;
        double minimo;
        QString aviso;
    } casos[] = {
        {300, "3", 100, {}}, {300, "3", 100.01, superior + QStringLiteral("100,01") + reduz},
        {300, "1", 500, {}}, {3000, "4", 1234.5, superior + QStringLiteral("1.234,50") + reduz},
        {0, "2", 0, {}},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(
            AvisoValorMinimoParcela(caso.total, QString::fromLatin1(caso.qtd), Fixo4::DeDouble(caso.minimo)),
            caso.aviso)
            << caso.total << " " << caso.qtd << " " << caso.minimo;
}

} // namespace
