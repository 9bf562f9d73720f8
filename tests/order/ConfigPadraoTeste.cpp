/*
 * Checks the order defaults stored in the [Padrao] section of Config.ini, with both the raw bytes
 * on disk and the values read back as evidence. The fixture gives each test its own
 * InstalacaoTeste, and config() builds a fresh ConfigPadrao whenever one is asked for, so writer
 * and reader meet through the file. Some tests plant a file and then read or change it, others
 * start with none and look at what Grava leaves behind. The last one points the object at a folder
 * that does not exist and expects a Falha.
 */
#include "order/ConfigPadrao.h"

#include "app/Falha.h"
#include "app/ParametrosTrabalho.h"
#include "order/InicioPedido.h"
#include "support/InstalacaoTeste.h"

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testes;

namespace {

class ConfigIni : public ::testing::Test {
protected:
    ConfigPadrao config() const { return ConfigPadrao::DoPrograma(); }

    InstalacaoTeste instalacao;
};

TEST_F(ConfigIni, EscolhasGravadasSaoIniSimplesEVoltamIguais) {
    PrazosPedido prazos;
    prazos.Qtd = QStringLiteral("3");
    prazos.prazos = {QStringLiteral("28"), QStringLiteral("35"), QStringLiteral("42")};
    // The braces above fill only the first three of twelve terms; indexes 3 to 11 become Prazo4 to
    // Prazo12, which are written as 0 rather than left out.
    for (int i = 3; i < 12; ++i)
        prazos.prazos[i] = QStringLiteral("0");
    prazos.fonte = QStringLiteral("12");
    ConfigPadrao escrita = config();
    GravaEscolhas(escrita, QStringLiteral("12.345.678/0001-90"), QStringLiteral("T 1"), prazos);

    // Comparing raw bytes pins down what a read back would hide: CRLF line ends, the key order, no
    // space around the equals sign, and the key names Qtd_prazo and Font for Qtd and fonte.
    EXPECT_EQ(
        instalacao.LeArquivo(QStringLiteral("Config.ini")),
        QByteArray("[Padrao]\r\nCNPJ=12.345.678/0001-90\r\nTabela=T 1\r\nQtd_prazo=3\r\nPrazo1=28\r\n"
                   "Prazo2=35\r\nPrazo3=42\r\nPrazo4=0\r\nPrazo5=0\r\nPrazo6=0\r\nPrazo7=0\r\nPrazo8=0\r\n"
                   "Prazo9=0\r\nPrazo10=0\r\nPrazo11=0\r\nPrazo12=0\r\nFont=12\r\n"));
    // A second object does the reading, so the values have to come through the file and not from
    // the one that wrote them.
    const ConfigPadrao leitura = config();
    EXPECT_EQ(leitura.Le(QStringLiteral("CNPJ")), QStringLiteral("12.345.678/0001-90"));
    EXPECT_EQ(leitura.Le(QStringLiteral("Tabela")), QStringLiteral("T 1"));
    const PrazosPedido lidos = CarregamentoInicial(leitura, Fixo4{});
    EXPECT_EQ(lidos.Qtd, prazos.Qtd);
    EXPECT_EQ(lidos.prazos, prazos.prazos);
    EXPECT_EQ(lidos.fonte, prazos.fonte);
}

TEST_F(ConfigIni, LeComoOWindowsSemDistinguirMaiusculas) {
    // The file name, section and keys differ in case from what is asked for, and the lines end in
    // a bare LF. The first cnpj line in the first matching section wins, with the blanks around
    // key and value trimmed; the commented line, the repeated key and the other section are passed
    // over.
    instalacao.EscreveArquivo(QStringLiteral("CONFIG.INI"),
                              "[Outra]\nCNPJ=errado\n[PADRAO]\n; CNPJ=comentario\n"
                              "  cnpj =  11.111.111/0001-11  \ncnpj=segunda\n"
                              "Vazio=\n[Padrao]\nTabela=segunda secao\n");
    const ConfigPadrao lido = config();
    EXPECT_EQ(lido.Le(QStringLiteral("CNPJ")), QStringLiteral("11.111.111/0001-11"));
    // A key with nothing after the equals sign exists, so Le returns the empty text and not the
    // default.
    EXPECT_TRUE(lido.Existe(QStringLiteral("vazio")));
    EXPECT_EQ(lido.Le(QStringLiteral("Vazio"), QStringLiteral("x")), QString());
    // Tabela stands only in the second [Padrao] section, and only the first one is read.
    EXPECT_FALSE(lido.Existe(QStringLiteral("Tabela")));
    EXPECT_EQ(lido.Le(QStringLiteral("Tabela"), QStringLiteral("padrao")), QStringLiteral("padrao"));
}

TEST_F(ConfigIni, SemArquivoTudoPadrao) {
    const ConfigPadrao lido = config();
    EXPECT_FALSE(lido.Existe(QStringLiteral("CNPJ")));
    EXPECT_EQ(lido.Le(QStringLiteral("Font"), QStringLiteral("10")), QStringLiteral("10"));
}

TEST_F(ConfigIni, GravarTrocaSoALinhaDaChaveEGuardaORestoByteAByte) {
    // The accented letter is a single non-UTF-8 byte that must survive the rewrite. The c after it
    // is spelled \x63 because a plain c would be read as part of the hex escape.
    instalacao.EscreveArquivo(QStringLiteral("Config.ini"),
                              "[Geral]\nNome=Farm\xe1\x63ia\n\n[padrao]\nfont=9\nCNPJ=1\n\n[Fim]\nX=1\n");
    ConfigPadrao escrita = config();
    escrita.Grava(QStringLiteral("Font"), QStringLiteral("11"));
    escrita.Grava(QStringLiteral("Tabela"), QStringLiteral("T9"));
    // The replaced line takes the spelling passed to Grava, so font becomes Font in its old place.
    // The new key goes after the last filled line of the section, ahead of the blank line, and the
    // LF ends become CRLF.
    EXPECT_EQ(
        instalacao.LeArquivo(QStringLiteral("Config.ini")),
        QByteArray("[Geral]\r\nNome=Farm\xe1\x63ia\r\n\r\n[padrao]\r\nFont=11\r\nCNPJ=1\r\nTabela=T9\r\n\r\n"
                   "[Fim]\r\nX=1\r\n"));
}

TEST_F(ConfigIni, SecaoNovaVemDepoisDasOutras) {
    instalacao.EscreveArquivo(QStringLiteral("Config.ini"), "[Geral]\r\nX=1\r\n");
    ConfigPadrao escrita = config();
    escrita.Grava(QStringLiteral("CNPJ"), QStringLiteral("2"));
    EXPECT_EQ(instalacao.LeArquivo(QStringLiteral("Config.ini")),
              QByteArray("[Geral]\r\nX=1\r\n\r\n[Padrao]\r\nCNPJ=2\r\n"));
}

TEST_F(ConfigIni, QuebraDeLinhaNoValorNaoCriaOutraChave) {
    ConfigPadrao escrita = config();
    // CR and LF each turn into one space, hence the two spaces in the expected value.
    escrita.Grava(QStringLiteral("CNPJ"), QStringLiteral("1\r\nTabela=X"));
    EXPECT_FALSE(escrita.Existe(QStringLiteral("Tabela")));
    EXPECT_EQ(escrita.Le(QStringLiteral("CNPJ")), QStringLiteral("1  Tabela=X"));
}

TEST_F(ConfigIni, FalhaAoGravarEAvisada) {
    ConfigPadrao escrita(instalacao.Caminho(QStringLiteral("nao/existe/Config.ini")));
    try {
        escrita.Grava(QStringLiteral("CNPJ"), QStringLiteral("1"));
        FAIL() << "gravou numa pasta que não existe";
    } catch (const Falha& falha) {
        // Only the start of the message is fixed here; the rest may carry details of the failure.
        EXPECT_TRUE(
            falha.Mensagem().startsWith(QStringLiteral("Não foi possível gravar o arquivo Config.ini")))
            << falha.what();
    }
}

} // namespace
