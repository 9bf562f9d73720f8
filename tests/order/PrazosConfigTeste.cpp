/*
 * Checks the values an order starts with: the twelve payment terms, their count and the font from
 * Config.ini, and the customer and table that come from Config.ini or from the orders list. The
 * parameterised test writes the file into a test installation, builds ConfigPadrao from it and
 * compares what CarregamentoInicial returns, so the file has to be written before the
 * configuration is read. The other test builds one configuration and passes it to LembraEscolhas
 * with different handed-over values.
 */
#include "app/ParametrosTrabalho.h"
#include "app/ValoresEntregaPedido.h"
#include "order/ConfigPadrao.h"
#include "order/InicioPedido.h"
#include "support/InstalacaoTeste.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testes;

namespace {

struct CasoPrazos {
    const char* nome;
    QByteArray ini;       // the section Padrao's lines
    // 30000 stands for three instalments, 25000 for two and a half.
    qint64 qtde_parcelas; // times 10000
    QString Qtd;
    QString prazos;  // the twelve fields joined by ","
    // Twelve here means that no maximum took effect, as with 0, 120000 and the fractional 25000.
    int habilitados; // the first ones enabled, the others disabled
    QString fonte;
};

// GoogleTest finds this by the argument's type and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const CasoPrazos& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class ConfigPrazos : public ::testing::TestWithParam<CasoPrazos> {
protected:
    InstalacaoTeste instalacao;
};

TEST_P(ConfigPrazos, CarregamentoInicial) {
    const CasoPrazos& caso = GetParam();
    // Only a null array, as in SemArquivo, leaves the file unwritten; an empty but non-null one
    // would still write the section header.
    if (!caso.ini.isNull())
        instalacao.EscreveArquivo(QStringLiteral("Config.ini"), "[Padrao]\r\n" + caso.ini);
    const PrazosPedido prazos = CarregamentoInicial(ConfigPadrao::DoPrograma(), Fixo4{caso.qtde_parcelas});
    EXPECT_EQ(prazos.Qtd, caso.Qtd);
    EXPECT_EQ(QStringList(prazos.prazos.begin(), prazos.prazos.end()).join(QLatin1Char(',')), caso.prazos);
    // The enabled fields must form an unbroken run from the first: with 3, fields 1 to 3 are on
    // and 4 to 12 off.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(prazos.habilitado[i], i < caso.habilitados) << "campo " << i + 1;
    EXPECT_EQ(prazos.fonte, caso.fonte);
}

// The terms expected when the file gives none that can be used: 7 days in the first field and 0 in
// the others. An empty Prazo1 or a " 0 " in it also ends as 7, while an empty Prazo2 ends as 0.
const QString PadraoPrazos = QStringLiteral("7,0,0,0,0,0,0,0,0,0,0,0");
const QByteArray SeisPrazos =
    "Qtd_prazo=6\r\nPrazo1=10\r\nPrazo2=20\r\nPrazo3=30\r\nPrazo4=40\r\nPrazo5=50\r\n"
    "Prazo6=60\r\n";

// A whole maximum below twelve cuts both count and terms: six terms with a maximum of 3 leave Qtd
// 3 and 10,20,30. It never raises the count, so Qtd_prazo=2 stays 2 although three fields are
// enabled. With a maximum of 11 the 360 in Prazo12 becomes 0. For the font, 17 is accepted, while
// 18, 05 and an empty value all fall back to 10.
INSTANTIATE_TEST_SUITE_P(
    Casos, ConfigPrazos,
    ::testing::Values(CasoPrazos{"SemArquivo", QByteArray(), 0, QStringLiteral("1"), PadraoPrazos, 12,
                                 QStringLiteral("10")},
                      CasoPrazos{"TresParcelasNoMaximo", SeisPrazos, 30000, QStringLiteral("3"),
                                 QStringLiteral("10,20,30,0,0,0,0,0,0,0,0,0"), 3, QStringLiteral("10")},
                      CasoPrazos{"MaximoAcimaDaQtdNaoMexeNela", "Qtd_prazo=2\r\n", 30000, QStringLiteral("2"),
                                 PadraoPrazos, 3, QStringLiteral("10")},
                      CasoPrazos{"OnzeParcelas", "Prazo12=360\r\n", 110000, QStringLiteral("1"), PadraoPrazos,
                                 11, QStringLiteral("10")},
                      CasoPrazos{"DozeParcelasDeixaTudo", SeisPrazos, 120000, QStringLiteral("6"),
                                 QStringLiteral("10,20,30,40,50,60,0,0,0,0,0,0"), 12, QStringLiteral("10")},
                      CasoPrazos{"MaximoFracionarioDeixaTudo", SeisPrazos, 25000, QStringLiteral("6"),
                                 QStringLiteral("10,20,30,40,50,60,0,0,0,0,0,0"), 12, QStringLiteral("10")},
                      CasoPrazos{"PrimeiroPrazoZeroComEspacos", "Prazo1= 0 \r\n", 0, QStringLiteral("1"),
                                 PadraoPrazos, 12, QStringLiteral("10")},
                      CasoPrazos{"PrazosVazios", "Prazo1=\r\nPrazo2=\r\nPrazo3=15\r\n", 0,
                                 QStringLiteral("1"), QStringLiteral("7,0,15,0,0,0,0,0,0,0,0,0"), 12,
                                 QStringLiteral("10")},
                      CasoPrazos{"FonteDaLista", "Font=17\r\n", 0, QStringLiteral("1"), PadraoPrazos, 12,
                                 QStringLiteral("17")},
                      CasoPrazos{"FonteForaDaLista", "Font=18\r\n", 0, QStringLiteral("1"), PadraoPrazos, 12,
                                 QStringLiteral("10")},
                      CasoPrazos{"FonteComZeroAEsquerda", "Font=05\r\n", 0, QStringLiteral("1"), PadraoPrazos,
                                 12, QStringLiteral("10")},
                      CasoPrazos{"FonteVazia", "Font=\r\n", 0, QStringLiteral("1"), PadraoPrazos, 12,
                                 QStringLiteral("10")}),
    [](const ::testing::TestParamInfo<CasoPrazos>& info) { return std::string(info.param.nome); });

// Config.ini's customer and table count only with campos_default S; the orders list's values win and are
// used once.
TEST(LembraEscolhas, ConfigSoComCamposDefaultSEEntregaPorCima) {
    InstalacaoTeste instalacao;
    instalacao.EscreveArquivo(QStringLiteral("Config.ini"), "[Padrao]\r\nCNPJ=11\r\nTabela=T1\r\n");
    const ConfigPadrao config = ConfigPadrao::DoPrograma();
    // The first three columns are input, the last two the expected result. Customer and table are
    // settled separately: with S and only T9 handed over, the customer is still 11 from the file
    // and the table is T9.
    const struct {
        const char* campos_default;
        const char* cnpjEntregue;
        const char* tabelaEntregue;
        const char* cnpj;
        const char* tabela;
    } casos[] = {{"S", "", "", "11", "T1"}, {"N", "", "", "", ""},       {"", "", "", "", ""},
                 {"N", "22", "", "22", ""}, {"S", "22", "", "22", "T1"}, {"S", "", "T9", "11", "T9"}};
    for (const auto& caso : casos) {
        // A new object for each case, because LembraEscolhas empties the one it is given.
        ValoresEntregaPedido entrega;
        entrega.CnpjPedidoEdicao = QString::fromLatin1(caso.cnpjEntregue);
        entrega.TabelaPedidoEdicao = QString::fromLatin1(caso.tabelaEntregue);
        const EscolhasLembradas lembradas =
            LembraEscolhas(config, QString::fromLatin1(caso.campos_default), entrega);
        EXPECT_EQ(lembradas.cnpj, QString::fromLatin1(caso.cnpj)) << caso.campos_default << caso.cnpjEntregue;
        EXPECT_EQ(lembradas.tabelaId, QString::fromLatin1(caso.tabela))
            << caso.campos_default << caso.tabelaEntregue;
        // Both fields must be empty whatever campos_default says, or the next order would inherit
        // this customer or table.
        EXPECT_TRUE(entrega.CnpjPedidoEdicao.isEmpty());
        EXPECT_TRUE(entrega.TabelaPedidoEdicao.isEmpty());
    }
}

} // namespace
