#include "order/ImportacaoPedido.h"

#include "app/BancoAppTeste.h"
#include "app/Falha.h"
#include "support/MensageiroRoteirizado.h"
#include "support/PlanilhaTeste.h"

#include <QFile>
#include <QRandomGenerator>

using namespace orvik;
using namespace orvik::testes;

namespace {

// Four products of the open order: P1 already ordered (5 units, combo mark, time of change), P2 and P3
// sharing one barcode, P4 another.
class ImportacaoPedidoTeste : public BancoAppTeste {
protected:
    void SetUp() override {
        BancoAppTeste::SetUp();
        Executa(QStringLiteral("insert into produtos (produto_id, nome_produto, codigo_barra, quantidade, "
                               "tabela_promocional_id, "
                               "data_hora_alteracao) values ('P1', 'DIPIRONA', '7891000000011', 5, 'CB9', "
                               "'2026-03-01 08:00:00')"));
        // No quantity is given, so P2, P3 and P4 start as null and show up as "P2=" and so on
        // until an import writes them.
        for (const char* linha : {"('P2', 'GOTAS A', '7891000000028')", "('P3', 'GOTAS B', '7891000000028')",
                                  "('P4', 'PARACETAMOL', '7891000000035')"})
            Executa(QStringLiteral("insert into produtos (produto_id, nome_produto, codigo_barra) values ") +
                    QLatin1String(linha));
    }

    // Returns the path of a file that is complete on disk: the local QFile closes, and so flushes,
    // when the function returns, before an import opens it.
    QString Arquivo(const QByteArray& conteudo, const QString& nome = QStringLiteral("pedido.txt")) const {
        const QString caminho = instalacao.Caminho(nome);
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
        return caminho;
    }
    // "P1=8,P2=,..." : every product's quantity.
    QString Quantidades() const {
        // The sort fixes the order of the text to compare. A null quantity prints as nothing after
        // the "=", which keeps it apart from a stored 0.
        QSqlQuery consulta(banco);
        EXPECT_TRUE(consulta.exec(QStringLiteral("select produto_id, quantidade from produtos order by 1")));
        QStringList partes;
        while (consulta.next())
            partes.append(consulta.value(0).toString() + u'=' +
                          (consulta.value(1).isNull() ? QString() : consulta.value(1).toString()));
        return partes.join(u',');
    }

    // The callbacks capture this fixture, so the returned object must not outlive the test. The
    // Brazilian locale decides how quantities are read: the comma is the decimal sign and the dot
    // groups thousands, so "1.000" is one thousand.
    ImportacaoPedido Importacao(const QString& caminho) {
        ImportacaoPedido::Tela tela;
        tela.escolheArquivo = [this, caminho](const QString& filtro) {
            filtros.append(filtro);
            return caminho;
        };
        tela.atualizarPedidos = [this] { ++atualizacoes; };
        return ImportacaoPedido(NomeConexao, mensageiro, QLocale(QLocale::Portuguese, QLocale::Brazil), tela);
    }

    MensageiroRoteirizado mensageiro;
    // One entry for each time a file was asked for; it stays empty when the import ends before
    // that step.
    QStringList filtros;
    // Counts calls of atualizarPedidos, which tells a run that ended normally or with a shown
    // message from one that threw.
    int atualizacoes = 0;
};

struct CasoImportacao {
    const char* nome;
    QByteArray arquivo;
    // Expected end state in the format of Quantidades, checked for failing files as well.
    const char* quantidades;
    const char* erro; // "" when the file imports to its end
};

class ImportacaoTextoTeste : public ImportacaoPedidoTeste,
                             public ::testing::WithParamInterface<CasoImportacao> {};

TEST_P(ImportacaoTextoTeste, GravaAsQuantidadesNoPedidoAberto) {
    ImportacaoPedido importacao = Importacao(Arquivo(GetParam().arquivo));
    // Answers the format question with the text option; without it the scripted messenger has no
    // choice to give.
    mensageiro.respostas = {Botao::Todos};
    if (*GetParam().erro) {
        try {
            importacao.ImportarArquivo();
            ADD_FAILURE() << "the import did not stop";
        } catch (const Falha& falha) {
            // Only a fragment such as "linha 2" is compared, so the case pins the line where
            // reading stopped and not the whole wording.
            EXPECT_TRUE(falha.Mensagem().contains(QString::fromUtf8(GetParam().erro)))
                << falha.Mensagem().toStdString();
        }
        // The exception leaves ImportarArquivo before the refresh, although earlier lines may
        // already have changed quantities.
        EXPECT_EQ(atualizacoes, 0);
    } else {
        importacao.ImportarArquivo();
        EXPECT_EQ(atualizacoes, 1);
    }
    EXPECT_EQ(filtros, QStringList{QStringLiteral("Texto (*txt)")});
    EXPECT_EQ(Quantidades(), QString::fromUtf8(GetParam().quantidades));
    // Quantities are replaced; the combo mark and the time of change stay.
    EXPECT_EQ(
        Valor(QStringLiteral("select tabela_promocional_id from produtos where produto_id='P1'")).toString(),
        QStringLiteral("CB9"));
    EXPECT_EQ(
        Valor(QStringLiteral("select data_hora_alteracao from produtos where produto_id='P1'")).toDateTime(),
        QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ImportacaoTextoTeste,
    ::testing::Values(
        CasoImportacao{"SubstituiEUltimaVence", "7891000000011;8\n7891000000035;2\n7891000000035;7\n",
                       "P1=8,P2=,P3=,P4=7", ""},
        CasoImportacao{"CodigoCompartilhado", "7891000000028=1.000\n", "P1=5,P2=1000,P3=1000,P4=", ""},
        CasoImportacao{"CabecalhoELinhaVazia", "Codigo;Quantidade\n7891000000011:2,6\n\n7891000000035\t4\n",
                       "P1=3,P2=,P3=,P4=4", ""},
        CasoImportacao{"CodigosDesconhecidos", "1111111111111;3\n2222;4\n", "P1=5,P2=,P3=,P4=", ""},
        CasoImportacao{"QuantidadeVaziaMantem", "7891000000011;0\n7891000000035;abc\n",
                       "P1=5,P2=,P3=,P4=", ""},
        CasoImportacao{"ForaDoInteiro", "7891000000011;99999999999\n7891000000035;4\n", "P1=5,P2=,P3=,P4=4",
                       ""},
        CasoImportacao{"CabecalhoSemSeparadorPara", "CODIGO\n7891000000011;8\n",
                       "P1=5,P2=,P3=,P4=", "linha 1"},
        CasoImportacao{"ParaMantendoAsAnteriores", "7891000000011;8\n7891000000035\n7891000000028;1\n",
                       "P1=8,P2=,P3=,P4=", "linha 2"}),
    [](const auto& info) { return info.param.nome; });

// An entry the database refuses is skipped; the entries around it are written.
TEST_F(ImportacaoPedidoTeste, EntradaRecusadaPeloBancoEPulada) {
    Executa(QStringLiteral("create exception e_importacao 'recusada pelo teste'"));
    // The trigger refuses P4 alone, and its entry sits between those of P1 and of P2 and P3, so
    // the last entry is written only if the import goes on after the refusal.
    Executa(QStringLiteral("create trigger t_importacao for produtos before update as begin "
                           "if (new.produto_id = 'P4') then exception e_importacao; end"));
    ImportacaoPedido importacao = Importacao(Arquivo("7891000000011;8\n7891000000035;2\n7891000000028;3\n"));
    // Called directly, past the format question, so no scripted answer is needed.
    importacao.PuxarDadosTXT();
    EXPECT_EQ(Quantidades(), QStringLiteral("P1=8,P2=3,P3=3,P4="));
}

// A file of many read blocks, with a heading and CRLF line ends, is read to its last line.
TEST_F(ImportacaoPedidoTeste, ArquivoDeMuitosBlocosLidoAteOFim) {
    QByteArray conteudo("Codigo;Quantidade\r\n7891000000011;8\r\n");
    // Adds 20000 lines of 20 bytes, about 400 kB. The codes run from 7800000000000 to
    // 7800000019999 and match no product, so only the first and last entries can change
    // quantities; the LL keeps the sum in 64 bits.
    for (int i = 0; i < 20000; ++i)
        conteudo += QByteArray::number(7800000000000LL + i) + ";12,5\r\n";
    conteudo += "7891000000035;2\r\n";
    ImportacaoPedido importacao = Importacao(Arquivo(conteudo));
    importacao.PuxarDadosTXT();
    EXPECT_EQ(Quantidades(), QStringLiteral("P1=8,P2=,P3=,P4=2"));
}

TEST_F(ImportacaoPedidoTeste, PlanilhaComErroMostraErroEMantemAsAnteriores) {
    const QString caminho = instalacao.Caminho(QStringLiteral("pedido.xlsx"));
    // One barcode is a numeric cell and the other is text, and both must find their product. The
    // text quantity "2,5" is rounded to 3.
    EscrevePlanilha(caminho, {{QStringLiteral("Código"), QStringLiteral("Qtde")},
                              {7891000000011.0, 8},
                              {QStringLiteral("7891000000035"), QStringLiteral("2,5")}});
    mensageiro.respostas = {Botao::Repetir};
    Importacao(caminho).ImportarArquivo();
    EXPECT_EQ(Quantidades(), QStringLiteral("P1=8,P2=,P3=,P4=3"));
    EXPECT_EQ(filtros, QStringList{QStringLiteral("Arquivo Excel (*.xlsx*)")});
    EXPECT_EQ(atualizacoes, 1);

    // The same path is overwritten with plain text; WriteOnly truncates the workbook. The explicit
    // close matters because this QFile is still in scope when the import reads the file.
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("isto nao e uma planilha");
    arquivo.close();
    mensageiro.respostas = {Botao::Repetir};
    Importacao(caminho).ImportarArquivo();
    // The messages of both runs add up: the question of the first run, the question of the second
    // and then the error, at index 2. The first run therefore showed nothing beyond its question.
    ASSERT_EQ(mensageiro.mensagens.size(), 3);
    EXPECT_TRUE(mensageiro.mensagens[2].simples);
    EXPECT_EQ(mensageiro.mensagens[2].texto,
              QStringLiteral("erro\no arquivo não é uma planilha do Excel (.xlsx)."));
    EXPECT_EQ(Quantidades(), QStringLiteral("P1=8,P2=,P3=,P4=3"));
    // The refresh follows a spreadsheet error too, unlike the text path.
    EXPECT_EQ(atualizacoes, 2);
}

// The fixed seed gives the same bytes on each run, so a failing case can be repeated. The array
// starts uninitialized, which is fine because the loop fills it whole.
QByteArray BytesAleatorios(qsizetype tamanho) {
    QByteArray lixo(tamanho, Qt::Uninitialized);
    QRandomGenerator gerador(27);
    for (char& byte : lixo)
        byte = char(gerador.bounded(256));
    return lixo;
}

// The format is the answer given to the question, and the reason is a fragment that the error text
// must contain.
struct CasoLixo {
    const char* nome;
    Botao formato;
    const char* motivo;
    const char* quantidades;
};

class ImportacaoLixoTeste : public ImportacaoPedidoTeste, public ::testing::WithParamInterface<CasoLixo> {};

// A hostile or broken file ends the import with a clear error; the valid entry before the garbage, where
// there is one, is the only change to the open order.
TEST_P(ImportacaoLixoTeste, ErroClaroEPedidoSoComAsEntradasValidas) {
    // A std::string makes the comparisons below go by content; two const char pointers would be
    // compared by address. A new case name needs its own branch, or the path stays empty.
    const std::string nome = GetParam().nome;
    const QByteArray valida("7891000000035;4\n");
    QString caminho;
    if (nome == "BytesAleatoriosXlsx") {
        caminho = Arquivo(BytesAleatorios(256 * 1024), QStringLiteral("pedido.xlsx"));
    } else if (nome == "BombaZip") {
        caminho = instalacao.Caminho(QStringLiteral("pedido.xlsx"));
        // The workbook has to exist first, since TrocaPorBombaZip is given its path. The entry
        // passed along is the P4 code with quantity 4, which the case expects to find stored.
        EscrevePlanilha(caminho, {{1, 1}});
        TrocaPorBombaZip(caminho, QStringLiteral("7891000000035"), QStringLiteral("4"));
    } else if (nome == "BytesAleatoriosTxt") {
        caminho = Arquivo(valida + BytesAleatorios(1 << 20));
    } else if (nome == "Texto50Mb") {
        // 50 << 20 is 52428800 digits with no line break, so everything after the valid entry is
        // one single line.
        caminho = Arquivo(valida + QByteArray(50 << 20, '7'));
    }
    mensageiro.respostas = {GetParam().formato};
    QString erro;
    // Takes the error from wherever the format reports it. A spreadsheet leaves a second message
    // after the question, while text throws; a text file that imported quietly would leave one
    // message and fail the count.
    try {
        Importacao(caminho).ImportarArquivo();
        ASSERT_EQ(mensageiro.mensagens.size(), 2);
        EXPECT_TRUE(mensageiro.mensagens[1].simples);
        erro = mensageiro.mensagens[1].texto;
        EXPECT_TRUE(erro.startsWith(QStringLiteral("erro\n"))) << erro.toStdString();
        EXPECT_EQ(atualizacoes, 1);
    } catch (const Falha& falha) {
        erro = falha.Mensagem();
        // Only the text format may arrive here; an exception from a spreadsheet import is a
        // failure.
        EXPECT_EQ(GetParam().formato, Botao::Todos);
    }
    EXPECT_TRUE(erro.contains(QString::fromUtf8(GetParam().motivo))) << erro.toStdString();
    EXPECT_EQ(Quantidades(), QString::fromUtf8(GetParam().quantidades));
}

// Random bytes given as a workbook cannot be opened, so P4 stays null. The other three reach the
// valid entry first and keep P4=4 when the error comes.
INSTANTIATE_TEST_SUITE_P(
    Casos, ImportacaoLixoTeste,
    ::testing::Values(
        CasoLixo{"BytesAleatoriosXlsx", Botao::Repetir, "não é uma planilha", "P1=5,P2=,P3=,P4="},
        CasoLixo{"BombaZip", Botao::Repetir, "passa de 100 MB", "P1=5,P2=,P3=,P4=4"},
        CasoLixo{"BytesAleatoriosTxt", Botao::Todos, "não separa o código de barras", "P1=5,P2=,P3=,P4=4"},
        CasoLixo{"Texto50Mb", Botao::Todos, "longa demais", "P1=5,P2=,P3=,P4=4"}),
    [](const auto& info) { return info.param.nome; });

TEST_F(ImportacaoPedidoTeste, PerguntaOFormatoERecusaComPedidoEmEdicao) {
    const QString caminho = Arquivo("7891000000011;8\n");
    mensageiro.respostas = {Botao::Cancelar};
    Importacao(caminho).ImportarArquivo();
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    const MensagemRegistrada& pergunta = mensageiro.mensagens[0];
    EXPECT_EQ(pergunta.texto,
              QStringLiteral("Deseja importar arquivo em qual formato?\nModelos.\n"
                             "Excel: coluna\"A\"= codigo barras, coluna\"B\"= quantidade.\n"
                             "Arquivo Texto: codigo barras e quantidade, separados por  \";\" "
                             "ou \"=\" ou \":\"."));
    EXPECT_EQ(pergunta.tipo, TipoMensagem::Confirmacao);
    EXPECT_EQ(pergunta.botoes, Botao::Repetir | Botao::Todos | Botao::Cancelar);
    EXPECT_EQ(pergunta.padrao, Botao::Repetir);
    // Cancelling ends the import before a file is asked for, yet the refresh still runs once.
    EXPECT_TRUE(filtros.isEmpty());
    EXPECT_EQ(atualizacoes, 1);

    // An order with status A blocks the import. The warning replaces the format question, so this
    // run needs no scripted answer.
    Executa(QStringLiteral("insert into pedido (pedido_id, status) values (77, 'A')"));
    // Clears the question of the cancelled run so that index 0 is the warning.
    mensageiro.mensagens.clear();
    Importacao(caminho).ImportarArquivo();
    ASSERT_EQ(mensageiro.mensagens.size(), 1);
    EXPECT_EQ(mensageiro.mensagens[0].texto,
              QStringLiteral("Existe um pedido em \"Edição\".\nPor favor, finalizar o "
                             "mesmo antes de criar um novo pedido"));
    EXPECT_EQ(mensageiro.mensagens[0].tipo, TipoMensagem::Aviso);
    EXPECT_EQ(mensageiro.mensagens[0].botoes, Botoes(Botao::Fechar));
    EXPECT_TRUE(filtros.isEmpty());
    EXPECT_EQ(atualizacoes, 2);
    EXPECT_EQ(Quantidades(), QStringLiteral("P1=5,P2=,P3=,P4="));
}

} // namespace
