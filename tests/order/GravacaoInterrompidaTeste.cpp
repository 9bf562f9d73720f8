/*
 * Kills a process in the middle of saving an order and checks that the database then holds either
 * the whole save or nothing of it. The test program starts itself again as a child, with
 * environment variables naming the database, the statement to stop after and the kind of order.
 * The child runs GravaPedido, prints a marker and sleeps; the parent waits for the marker, kills
 * the child, reopens the file and inspects it. Parent and child thus depend on the same variable
 * names and marker texts.
 */
#include "order/PedidoGravacaoTeste.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <cstdio>

using namespace orvik;
using namespace orvik::testes;

namespace {

// Its presence is what makes a process the child; in an ordinary run it is not set and the child's
// test skips itself.
const char* const VariavelBanco = "ORVIK_TESTE_GRAVACAO_BANCO";
const char* const VariavelPonto = "ORVIK_TESTE_GRAVACAO_PONTO";
// Only whether it is set matters, not its value.
const char* const VariavelReaberto = "ORVIK_TESTE_GRAVACAO_REABERTO";
// A comma list of kill points for a run by hand; 0 is after the commit.
const char* const VariavelPontos = "ORVIK_TESTE_GRAVACAO_PONTOS";

// Order 5 has no row before the save. Order 8 is inserted by the test beforehand, with one line,
// to stand for a reopened order.
constexpr int PedidoNovo = 5;
constexpr int PedidoReaberto = 8;

// Flushes because output to a pipe is buffered and the parent would otherwise wait for a line that
// never leaves the process. It never returns, so no destructor runs and the transaction stays just
// as it was at that statement.
[[noreturn]] void Para(const char* onde) {
    std::printf("%s\n", onde);
    std::fflush(stdout);
    for (;;)
        QThread::sleep(60);
}

// The save the parent test kills: in a child process, stopped for good after the given statement.
TEST(GravacaoInterrompidaFilho, GravaEPara) {
    if (qEnvironmentVariableIsEmpty(VariavelBanco))
        GTEST_SKIP() << "só como processo filho";
    const int ponto = qEnvironmentVariableIntValue(VariavelPonto);
    const QSqlDatabase banco =
        ConexaoFirebird::Abre(QStringLiteral("filho"), qEnvironmentVariable(VariavelBanco));
    const int pedido = qEnvironmentVariableIsSet(VariavelReaberto) ? PedidoReaberto : PedidoNovo;
    // GravaPedido calls this with the number of each statement. Point 0 matches none of them, so
    // the save runs to its end and the child reports GRAVADO.
    const QString erro = GravaPedido(banco, PedidoGravacaoTeste::Pedido(pedido), [ponto](int comando) {
        if (comando == ponto)
            Para("PARADO");
    });
    if (!erro.isEmpty())
        Para(qPrintable(erro));
    Para("GRAVADO");
}

struct Desfecho {
    bool gravado = false;
    QString detalhe;
};

// The parameter tells a reopened order (true) from a new one (false).
class GravacaoInterrompida : public PedidoGravacaoTeste, public ::testing::WithParamInterface<bool> {
protected:
    // Runs the save in a child, kills it once it stopped at the point, and looks at what is on disk.
    QString MataNoPonto(int ponto, bool reaberto) {
        const QString arquivo = instalacao.Caminho(QStringLiteral("db/DB.FBD"));
        // The handle is dropped before the connection is closed, since Qt wants no copies in use
        // when a connection is removed. The parent has then let go of the file before the child
        // opens it.
        banco = QSqlDatabase();
        ConexaoFirebird::Fecha(NomeConexao);
        QProcess filho;
        // Starts from the parent's environment, so that the child still finds what the program
        // needs to run.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(VariavelBanco), arquivo);
        ambiente.insert(QString::fromLatin1(VariavelPonto), QString::number(ponto));
        if (reaberto)
            ambiente.insert(QString::fromLatin1(VariavelReaberto), QStringLiteral("1"));
        filho.setProcessEnvironment(ambiente);
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=GravacaoInterrompidaFilho.GravaEPara")});
        EXPECT_TRUE(filho.waitForStarted());
        QString parada;
        // Ends at a marker, when the child exits, or after 60 seconds without output. Other lines,
        // such as those GoogleTest prints before the test, are read and passed over.
        while (parada.isEmpty() && filho.state() == QProcess::Running) {
            if (!filho.canReadLine() && !filho.waitForReadyRead(60000))
                break;
            while (filho.canReadLine()) {
                const QString linha = QString::fromUtf8(filho.readLine()).trimmed();
                if (linha == QLatin1String("PARADO") || linha == QLatin1String("GRAVADO"))
                    parada = linha;
            }
        }
        // A kill, not a polite request to end, gives the child no chance to roll back or close.
        // Waiting for its end comes before reopening, so that the file is no longer held by it.
        filho.kill();
        filho.waitForFinished();
        banco = ConexaoFirebird::Abre(NomeConexao, arquivo);
        return parada.isEmpty() ? QString::fromUtf8(filho.readAllStandardOutput()) : parada;
    }

    // Either nothing of the save is there, or all of it.
    bool VerificaTudoOuNada(int pedido) {
        // Status C marks the new save. The header of the reopened order starts with status A and
        // so does not count as saved.
        const int cabecalhos =
            Valor(QStringLiteral("select count(*) from pedido where pedido_id=%1 and status "
                                 "in ('C')")
                      .arg(pedido))
                .toInt();
        // The inner select fixes the order of the list so that it can be compared as text;
        // coalesce turns the null of an order without lines into "".
        const QString itens =
            Valor(QStringLiteral("select coalesce(list(produto_id || ':' || quantidade), '') from "
                                 "(select produto_id, quantidade from pedido_item where pedido_id=%1 "
                                 "order by produto_id)")
                      .arg(pedido))
                .toString();
        const int abertos = Valor(QStringLiteral("select count(*) from produtos where quantidade=3")).toInt();
        const QString fechada = Valor(QStringLiteral("select promocao_fechada from parametros")).toString();
        if (cabecalhos == 1) {
            EXPECT_EQ(itens, QStringLiteral("P1:1,P2:12,P3:3"));
            EXPECT_EQ(abertos, 0);
            EXPECT_EQ(fechada, QStringLiteral("N"));
            EXPECT_EQ(Valor(QStringLiteral("select alterando from pedido where pedido_id=%1").arg(pedido))
                          .toString(),
                      QStringLiteral("N"));
            return true;
        }
        // Without a new header the old state must be complete: the reopened order keeps its P4
        // line, a new order has no lines, and the open order is still in place.
        EXPECT_EQ(itens, pedido == PedidoReaberto ? QStringLiteral("P4:9") : QString());
        EXPECT_EQ(abertos, 3);
        EXPECT_EQ(fechada, QStringLiteral("S"));
        return false;
    }
};

// By default stops after the first statement, after the fourth and after the commit. For a new
// order the fourth is the header; for a reopened one it is the third line. Text that is not a
// number becomes 0, the run to the end.
std::vector<int> Pontos() {
    const QString pontos = qEnvironmentVariable(VariavelPontos, QStringLiteral("1,4,0"));
    std::vector<int> lista;
    for (const QString& ponto : pontos.split(QLatin1Char(','), Qt::SkipEmptyParts))
        lista.push_back(ponto.toInt());
    return lista;
}

TEST_P(GravacaoInterrompida, MortoNoMeioDaGravacaoNadaOuTudoFicaGravado) {
    const bool reaberto = GetParam();
    const int pedido = reaberto ? PedidoReaberto : PedidoNovo;
    for (const int ponto : Pontos()) {
        SCOPED_TRACE(ponto);
        // GoogleTest has already called SetUp once, so it is undone and repeated to give each
        // point a fresh database; a save completed at one point would spoil the next.
        TearDown();
        SetUp();
        if (reaberto) {
            Executa(QStringLiteral("insert into pedido (pedido_id, status) values (8, 'A')"));
            Executa(QStringLiteral(
                "insert into pedido_item (pedido_id, produto_id, quantidade) values (8, 'P4', 9)"));
        }
        // Three lines, the header, four statements after them; a reopened order deletes its lines first.
        const int comandos = reaberto ? 9 : 8;
        // A point past the last statement is never reached and counts as a full run: 9 ends in
        // GRAVADO for a new order but in PARADO for a reopened one.
        const bool chegaAoFim = ponto == 0 || ponto > comandos;
        const QString parada = MataNoPonto(ponto, reaberto);
        ASSERT_EQ(parada, chegaAoFim ? QStringLiteral("GRAVADO") : QStringLiteral("PARADO"));
        EXPECT_EQ(VerificaTudoOuNada(pedido), chegaAoFim);
    }
}

INSTANTIATE_TEST_SUITE_P(GravacaoInterrompida, GravacaoInterrompida, ::testing::Values(false, true));

} // namespace
