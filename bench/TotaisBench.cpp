// The order form's refresh on an open order of 200 lines (default; ORVIK_BENCH_LINHAS changes it) in the
// substitute server's data set (default 30,000 products and 500 customers; ORVIK_BENCH_PRODUTOS /
// ORVIK_BENCH_CLIENTES change it): the open order's lines read again into the order grid's model, then the
// totals (amount already ordered, bonus tier, panel). 50 runs: median, p95 and the process's peak memory,
// with the time of each part. Then the save of that order, once, statement by statement.
// ORVIK_BENCH_BANCO names a file that keeps the loaded database between runs.
#include "CargaDemo.h"

#include "app/Falha.h"
#include "app/ParametrosTrabalho.h"
#include "db/ConexaoFirebird.h"
#include "order/AtualizacaoTotais.h"
#include "order/GravacaoPedido.h"
#include "order/PesquisaProdutos.h"
#include "order/ui/ModeloLinhasProduto.h"
#include "platform/ArenasMemoria.h"
#include "support/InstalacaoTeste.h"
#include "support/MensageiroRoteirizado.h"
#include "support/ServidorTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace orvik;
using bench::Ms;
using bench::Percentil;

namespace {

// The customer and price table pair that the whole run works with. Atualizacao keeps only a
// reference to it, so the value held in main must outlive that object.
struct Escolha {
    ClientePedido cliente;
    TabelaPedido tabela;
};

// The joins leave out customers without a matching state or without a price table, so nullopt
// means that no customer in the data could be used. Ordering by CLIENTE_ID keeps the same customer
// from run to run on the same data.
std::optional<Escolha> PrimeiroCliente(const QSqlDatabase& banco) {
    QSqlQuery consulta(banco);
    consulta.exec(QStringLiteral(
        "SELECT FIRST 1 C.CLIENTE_ID, C.UF, C.CIDADE_ID, C.SEGMENTO_ID, C.TIPO_PRECO, C.PRAZO_MEDIO_MAXIMO, "
        "C.ST, "
        "C.CNPJ, C.RAZAO_SOCIAL, T.TABELA_ID, T.NOME_TABELA, T.CONDICAO_PGTO FROM CLIENTES C "
        "JOIN ESTADOS E ON E.UF = C.UF JOIN TABELA_PRECO_CLIENTE TC ON TC.CLIENTE_ID = C.CLIENTE_ID "
        "JOIN TABELA_PRECO T ON T.TABELA_ID = TC.TABELA_ID ORDER BY C.CLIENTE_ID"));
    if (!consulta.next())
        return std::nullopt;
    Escolha e;
    // The fields are read by position in the SELECT above, so a column added in the middle shifts
    // the indexes after it. Column 6, ST, goes into SUBSTITUICAO.
    e.cliente.CLIENTE_ID = consulta.value(0).toString();
    e.cliente.UF = consulta.value(1).toString();
    e.cliente.CIDADE_ID = consulta.value(2).toString();
    e.cliente.SEGMENTO_ID = consulta.value(3).toString();
    e.cliente.TIPO_PRECO = consulta.value(4).toDouble();
    e.cliente.PRAZO_MEDIO_MAXIMO = consulta.value(5).toDouble();
    e.cliente.SUBSTITUICAO = consulta.value(6).toString();
    e.cliente.CNPJ = consulta.value(7).toString();
    e.cliente.RAZAO_SOCIAL = consulta.value(8).toString();
    e.tabela.TABELA_ID = consulta.value(9).toString();
    e.tabela.NOME_TABELA = consulta.value(10).toString();
    e.tabela.CONDICAO_PGTO = consulta.value(11).toString();
    return e;
}

// Quantities for `quantas` of the products the customer sees, spread over the catalogue, as if typed one
// after the other.
int PreenchePedidoAberto(const QSqlDatabase& banco, PesquisaProdutos& pesquisa,
                         const ContextoPesquisa& contexto, int quantas) {
    // The empty search text asks for the customer's list without a filter, and the lines of the
    // open order are then picked from it.
    const LinhasProduto listadas =
        pesquisa.ListaItensPesquisaParte2(contexto, {}, TipoPesquisa::Edit, QString());
    if (listadas.empty())
        return 0;
    // With 30,000 products listed and 200 wanted, the step is 150 and the rows taken are 0, 150,
    // 300 and so on. With fewer listed than wanted the division gives 0, and the minimum of 1
    // keeps the loop moving: every listed product is then taken and the count returned is lower
    // than `quantas`.
    const size_t passo = std::max<size_t>(1, listadas.size() / size_t(quantas));
    // A copy of a QSqlDatabase shares the same connection. It is needed here because transaction()
    // and commit() can't be called on the const reference.
    QSqlDatabase escrita = banco;
    escrita.transaction();
    QSqlQuery comando(escrita);
    // Quantities left in a reused database would add lines to the open order, so they are cleared
    // first, in the same transaction as the new ones.
    comando.exec(QStringLiteral("UPDATE PRODUTOS SET QUANTIDADE = NULL WHERE QUANTIDADE IS NOT NULL"));
    comando.prepare(
        QStringLiteral("UPDATE PRODUTOS SET QUANTIDADE = ?, DATA_HORA_ALTERACAO = ? WHERE PRODUTO_ID = ?"));
    // Each line gets its own time, one second after the line before. Starting an hour back keeps
    // up to 3,600 lines from being dated in the future.
    const QDateTime inicio = QDateTime::currentDateTime().addSecs(-3600);
    int escritas = 0;
    for (size_t i = 0; i < listadas.size() && escritas < quantas; i += passo) {
        // The quantities run from 1 to 12 and start again: the first line gets 1, the twelfth 12,
        // the thirteenth 1. None is zero.
        comando.bindValue(0, 1 + escritas % 12);
        comando.bindValue(1, inicio.addSecs(escritas));
        comando.bindValue(2, listadas[i]->PRODUTO_ID);
        if (!comando.exec()) {
            std::fprintf(stderr, "%s\n", comando.lastError().text().toUtf8().constData());
            return 0;
        }
        ++escritas;
    }
    escrita.commit();
    return escritas;
}

// VmHWM, which clear_refs resets (getrusage's maximum is never reset).
double PicoMemoriaMb() {
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return 0;
    // The kernel gives the figure in kB, so 204800 becomes 200 MB. The file is read whole, as
    // files under /proc report no size in advance.
    for (const QByteArray& linha : estado.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void ZeraPicoMemoria() {
    // The write is flushed when the QFile is destroyed, so the peak is already reset when this
    // returns. If the file can't be opened, the peak simply goes on counting from the start of the
    // process.
    QFile limpa(QStringLiteral("/proc/self/clear_refs"));
    if (limpa.open(QIODevice::WriteOnly))
        limpa.write("5");
}

void Relata(const char* titulo, const std::vector<double>& tempos) {
    std::printf("  %-34s mediana %7.1f ms, p95 %7.1f ms, máxima %7.1f ms\n", titulo, Percentil(tempos, 0.5),
                Percentil(tempos, 0.95), Percentil(tempos, 1.0));
}

// The refresh as the order form runs it: the lines read again into the grid's model, then the totals; a
// change of the bonus tier reads them again from inside the totals.
struct Atualizacao {
    // The order of the members matters: `totais` is declared after the search, the model and the
    // messenger that it uses, so it is destroyed before them.
    PesquisaProdutos pesquisa{QStringLiteral("bench")};
    ModeloLinhasProduto modelo{ConfiguracaoGrade::Pedido()};
    testes::MensageiroRoteirizado mensageiro;
    const Escolha& escolha;
    ContextoPesquisa contexto;
    std::unique_ptr<AtualizacaoTotais> totais;
    double msLeitura = 0;
    double msModelo = 0;
    int leituras = 0;

    // The context is built once, with today's date, so all the runs search under the same
    // conditions.
    explicit Atualizacao(const Escolha& e)
        : escolha(e), contexto(ContextoPesquisa::DoTrabalho(e.cliente, e.tabela, QDate::currentDate())) {
        TelaTotais tela;
        // The callbacks capture `this`, so the object must stay at the same address for as long as
        // `totais` exists.
        tela.cliente = [this] { return &escolha.cliente; };
        tela.tabela = [this] { return &escolha.tabela; };
        tela.somas = [this] { return modelo.Somas(); };
        // Fixed answers in place of the form's fields, so that these inputs don't vary between
        // runs.
        tela.qtd = [] { return QStringLiteral("3"); };
        tela.pmParcelas = [] { return QStringLiteral("28"); };
        tela.pmPedido = [] { return QStringLiteral("28"); };
        tela.atualizarPedidos = [this] { AtualizarPedidos(); };
        totais = std::make_unique<AtualizacaoTotais>(QStringLiteral("bench"), mensageiro, std::move(tela));
    }

    // This can run again inside itself, through the tela.atualizarPedidos callback. The times and
    // the count are therefore added up rather than assigned, and each level has its own clock.
    void AtualizarPedidos() {
        ++leituras;
        QElapsedTimer relogio;
        relogio.start();
        std::vector<LinhaProduto> linhas =
            pesquisa.ListaItensNoPedidoParte2(contexto, totais->TotalDispAtual());
        msLeitura += Ms(relogio);
        relogio.restart();
        modelo.Define(Compartilhadas(std::move(linhas)));
        msModelo += Ms(relogio);
        // This must come after Define, because the totals take their sums from the model. Its time
        // goes into neither counter, since a nested read adds its own there.
        totais->AposLeituraLinhas();
    }
};

// This really writes and commits the order, and it empties the open one, so it can run only once
// and after the refreshes have been measured.
void MedeGravacao(const QSqlDatabase& banco, const Escolha& escolha, const ModeloLinhasProduto& modelo) {
    QSqlQuery proximo(banco);
    // COALESCE makes the first number 1 when the table is empty.
    proximo.exec(QStringLiteral("SELECT COALESCE(MAX(PEDIDO_ID), 0) + 1 FROM SEQ_PEDIDO"));
    PedidoParaGravar pedido;
    pedido.pedidoId = proximo.next() ? proximo.value(0).toInt() : 1;
    pedido.cliente = escolha.cliente;
    pedido.tabela = escolha.tabela;
    pedido.status = QStringLiteral("B");
    pedido.prazos[0] = QStringLiteral("28");
    pedido.somas = modelo.Somas();
    pedido.linhas = Copias(modelo.Linhas());
    pedido.agora = QDateTime::currentDateTime();
    // The cursor is released before the save starts its work on the same connection.
    proximo.finish();

    QSqlQuery contagem(banco);
    contagem.exec(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS"));
    const int produtos = contagem.next() ? contagem.value(0).toInt() : 0;
    contagem.finish();

    std::vector<double> marcas;
    QElapsedTimer relogio;
    relogio.start();
    // Each mark is the time since the start of the save, not the length of one statement, so the
    // report below subtracts neighbouring marks.
    const QString erro = GravaPedido(banco, pedido, [&](int) { marcas.push_back(Ms(relogio)); });
    const double total = Ms(relogio);
    // One mark per line plus five is expected. With 200 lines that is 205: mark 199 ends the
    // lines, 200 the header, 201 the emptying, and 202 to 204 the last three statements. Any other
    // count would put times under the wrong labels, so nothing is reported.
    if (!erro.isEmpty() || marcas.size() != pedido.linhas.size() + 5) {
        std::fprintf(stderr, "a gravação falhou: %s\n", erro.toUtf8().constData());
        return;
    }
    const size_t n = pedido.linhas.size();
    // Statements in order: the lines, the header, the emptying of the open order, the closed-promotion
    // reset, the sequence, ALTERANDO; then the commit.
    std::printf("gravação do pedido %d (%zu linhas, %d produtos no catálogo): total %.1f ms\n",
                pedido.pedidoId, n, produtos, total);
    std::printf("  verificação + %zu linhas: %.1f ms\n", n, marcas[n - 1]);
    std::printf("  cabeçalho: %.1f ms\n", marcas[n] - marcas[n - 1]);
    std::printf("  esvaziar o pedido aberto (update produtos, todas as linhas): %.1f ms\n",
                marcas[n + 1] - marcas[n]);
    std::printf("  parametros + sequência + alterando: %.1f ms\n", marcas[n + 4] - marcas[n + 1]);
    // The commit has no mark of its own; it is what remains between the last one and the return of
    // GravaPedido.
    std::printf("  commit: %.1f ms\n", total - marcas[n + 4]);
}

} // namespace

int main(int argc, char** argv) {
    orvik::LimitaArenasMemoria(); // as the program does
    QCoreApplication aplicacao(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QString produtos = qEnvironmentVariable("ORVIK_BENCH_PRODUTOS", QStringLiteral("30000"));
    const QString clientes = qEnvironmentVariable("ORVIK_BENCH_CLIENTES", QStringLiteral("500"));
    // A value that is missing, not a number, zero or negative gives the default of 200. The number
    // is later used as a divisor, so it must stay above zero.
    const int linhasPedido = qEnvironmentVariableIntValue("ORVIK_BENCH_LINHAS") > 0
                                 ? qEnvironmentVariableIntValue("ORVIK_BENCH_LINHAS")
                                 : 200;
    constexpr int kExecucoes = 50;
    const QString guardado = qEnvironmentVariable("ORVIK_BENCH_BANCO");
    testes::InstalacaoTeste instalacao;
    const QString arquivo = instalacao.Caminho(QStringLiteral("db/DB.FBD"));
    // A kept file is used only if it already exists. When the variable names a file that doesn't,
    // the data is loaded as usual and copied there at the end.
    const bool reaproveita = !guardado.isEmpty() && QFile::exists(guardado);
    if (reaproveita) {
        // QFile::copy doesn't create folders, so the destination's folder must exist first.
        QDir().mkpath(QFileInfo(arquivo).path());
        QFile::copy(guardado, arquivo);
    } else {
        instalacao.CopiaBancoModelo();
    }
    ConexaoFirebird::Abre(QStringLiteral("bench"), arquivo);
    QSqlDatabase banco = QSqlDatabase::database(QStringLiteral("bench"));
    if (!reaproveita) {
        // The server is needed just for the load and ends with this block, before anything is
        // measured.
        testes::ServidorTeste servidor(
            QStringList{QStringLiteral("--produtos"), produtos, QStringLiteral("--clientes"), clientes});
        if (!bench::RefrescaDemo(banco, bench::BuscaAtualizacaoDemo(servidor))) {
            std::fprintf(stderr, "a carga dos dados de demonstração falhou\n");
            return 1;
        }
    }
    Trabalho().ver_estoque = QStringLiteral("S");
    const std::optional<Escolha> escolha = PrimeiroCliente(banco);
    if (!escolha) {
        std::fprintf(stderr, "os dados não têm cliente com tabela de preços\n");
        return 1;
    }
    try {
        Atualizacao atualizacao(*escolha);
        const int escritas =
            PreenchePedidoAberto(banco, atualizacao.pesquisa, atualizacao.contexto, linhasPedido);
        std::printf(
            "conjunto: %s produtos, %s clientes; pedido aberto de %d linhas, cliente %s; %d execuções; "
            "%d núcleos\n",
            produtos.toUtf8().constData(), clientes.toUtf8().constData(), escritas,
            escolha->cliente.CLIENTE_ID.toUtf8().constData(), kExecucoes, QThread::idealThreadCount());

        atualizacao.AtualizarPedidos(); // the form opened: the first read, not measured
        // The load and the first read raise the peak, so it is reset before `antes` is taken; the
        // later figure then shows what the runs themselves reach.
        ZeraPicoMemoria();
        const double antes = PicoMemoriaMb();
        std::vector<double> inteiras, leituras, modelos, totais;
        int releituras = 0;
        for (int i = 0; i < kExecucoes; ++i) {
            // The counters add up within one refresh, nested reads included, so they start from
            // zero in each run.
            atualizacao.msLeitura = atualizacao.msModelo = 0;
            atualizacao.leituras = 0;
            QElapsedTimer relogio;
            relogio.start();
            atualizacao.AtualizarPedidos();
            const double inteira = Ms(relogio);
            inteiras.push_back(inteira);
            leituras.push_back(atualizacao.msLeitura);
            modelos.push_back(atualizacao.msModelo);
            // The totals are what is left of the whole: 40 ms with 25 of reading and 5 of model
            // leaves 10.
            totais.push_back(inteira - atualizacao.msLeitura - atualizacao.msModelo);
            // The first read of a run is the refresh itself, so a count of 3 means two reads
            // again.
            releituras += atualizacao.leituras - 1;
        }
        // Read before the save, so that its memory isn't counted with the refreshes.
        const double pico = PicoMemoriaMb();
        std::printf("\"Atualizar pedidos\" + AtualizaTotais (%zu linhas no pedido):\n",
                    atualizacao.modelo.Linhas().size());
        Relata("inteira:", inteiras);
        Relata("leitura das linhas (core):", leituras);
        Relata("modelo da grade (Define):", modelos);
        Relata("totais (já pedido, faixa, painel):", totais);
        std::printf("  releituras por mudança de faixa: %d\n", releituras);
        std::printf("  pico de memória do processo: %.0f MB (%.0f MB antes das execuções)\n", pico, antes);
        if (!atualizacao.mensageiro.mensagens.isEmpty())
            std::printf("  mensagens: %s\n",
                        atualizacao.mensageiro.Textos().join(QStringLiteral(" | ")).toUtf8().constData());

        MedeGravacao(banco, *escolha, atualizacao.modelo);
    } catch (const Falha& falha) {
        std::fprintf(stderr, "falha: %s\n", falha.Mensagem().toUtf8().constData());
        return 1;
    }
    // Qt expects no QSqlDatabase handle to remain in use when a connection is removed, so this one
    // is let go before the close.
    banco = QSqlDatabase();
    ConexaoFirebird::Fecha(QStringLiteral("bench"));
    // The copy is made after the connection is closed and only for a newly loaded database. It
    // includes what this run wrote, and a run that failed earlier keeps no file.
    if (!guardado.isEmpty() && !reaproveita)
        QFile::copy(arquivo, guardado);
    return 0;
}
