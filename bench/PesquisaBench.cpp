// Product search of the order form on the substitute server's data set (default 30,000 products and 500
// customers; ORVIK_BENCH_PRODUTOS / ORVIK_BENCH_CLIENTES change it): the first search of a customer and
// price table, which builds the master list, and the searches after it, against the same searches with
// the master list rebuilt every time. ORVIK_BENCH_BANCO names a file that keeps the loaded database
// between runs.
#include "CargaDemo.h"

#include "app/ParametrosTrabalho.h"
#include "app/ValoresEntregaPedido.h"
#include "order/PesquisaProdutos.h"
#include "support/InstalacaoTeste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

using namespace orvik;
using bench::Ms;
using bench::Percentil;

namespace {

struct Escolha {
    ClientePedido cliente;
    TabelaPedido tabela;
};

std::vector<Escolha> Escolhas(const QSqlDatabase& banco, int quantas) {
    std::vector<Escolha> escolhas;
    QSqlQuery consulta(banco);
    consulta.exec(QStringLiteral("SELECT FIRST 200 C.CLIENTE_ID, C.UF, C.CIDADE_ID, C.SEGMENTO_ID, "
                                 "C.TIPO_PRECO, C.PRAZO_MEDIO_MAXIMO, C.ST, "
                                 "T.TABELA_ID, T.CONDICAO_PGTO FROM CLIENTES C JOIN ESTADOS E ON E.UF = C.UF "
                                 "JOIN TABELA_PRECO_CLIENTE TC ON TC.CLIENTE_ID = C.CLIENTE_ID JOIN "
                                 "TABELA_PRECO T ON T.TABELA_ID = TC.TABELA_ID "
                                 "ORDER BY C.CLIENTE_ID"));
    QStringList vistos;
    while (consulta.next() && int(escolhas.size()) < quantas) {
        if (vistos.contains(consulta.value(0).toString()))
            continue;
        vistos << consulta.value(0).toString();
        Escolha e;
        e.cliente.CLIENTE_ID = consulta.value(0).toString();
        e.cliente.UF = consulta.value(1).toString();
        e.cliente.CIDADE_ID = consulta.value(2).toString();
        e.cliente.SEGMENTO_ID = consulta.value(3).toString();
        e.cliente.TIPO_PRECO = consulta.value(4).toDouble();
        e.cliente.PRAZO_MEDIO_MAXIMO = consulta.value(5).toDouble();
        e.cliente.SUBSTITUICAO = consulta.value(6).toString();
        e.tabela.TABELA_ID = consulta.value(7).toString();
        e.tabela.CONDICAO_PGTO = consulta.value(8).toString();
        escolhas.push_back(e);
    }
    return escolhas;
}

// Ten searches of each kind, from the catalogue itself: one, two and three words of a product's name, a
// barcode, and the empty search.
QStringList Pesquisas(const QSqlDatabase& banco) {
    QStringList nomes;
    QStringList barras;
    QSqlQuery consulta(banco);
    consulta.exec(QStringLiteral("SELECT NOME_PRODUTO, CODIGO_BARRA FROM PRODUTOS"));
    while (consulta.next()) {
        nomes << consulta.value(0).toString();
        barras << consulta.value(1).toString();
    }
    QRandomGenerator sorteio(20261222);
    QStringList pesquisas;
    for (int palavras = 1; palavras <= 3; ++palavras)
        for (int i = 0; i < 10; ++i) {
            const QStringList partes =
                nomes[int(sorteio.bounded(nomes.size()))].split(u' ', Qt::SkipEmptyParts);
            pesquisas << partes.mid(0, palavras).join(u' ');
        }
    for (int i = 0; i < 10; ++i)
        pesquisas << barras[int(sorteio.bounded(barras.size()))];
    for (int i = 0; i < 10; ++i)
        pesquisas << QString();
    return pesquisas;
}

double PicoMemoriaMb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

void ZeraPicoMemoria() {
    QFile limpa(QStringLiteral("/proc/self/clear_refs"));
    if (limpa.open(QIODevice::WriteOnly))
        limpa.write("5");
}

struct Medidas {
    std::vector<double> primeiras;
    std::vector<double> seguintes;
    size_t linhas = 0;
};

Medidas Mede(PesquisaProdutos& pesquisa, const std::vector<Escolha>& escolhas, const QStringList& pesquisas,
             bool reconstroiSempre) {
    Medidas medidas;
    for (const Escolha& escolha : escolhas) {
        const ContextoPesquisa contexto =
            ContextoPesquisa::DoTrabalho(escolha.cliente, escolha.tabela, QDate::currentDate());
        EntregaPedido().ListaProdutosCarregada = false;
        QElapsedTimer relogio;
        relogio.start();
        medidas.linhas +=
            pesquisa.ListaItensPesquisaParte2(contexto, {}, TipoPesquisa::Edit, pesquisas[0]).size();
        medidas.primeiras.push_back(Ms(relogio));
        for (const QString& texto : pesquisas) {
            if (reconstroiSempre)
                EntregaPedido().ListaProdutosCarregada = false;
            relogio.restart();
            medidas.linhas +=
                pesquisa.ListaItensPesquisaParte2(contexto, {}, TipoPesquisa::Edit, texto).size();
            medidas.seguintes.push_back(Ms(relogio));
        }
    }
    return medidas;
}

void Relata(const char* titulo, const Medidas& m) {
    std::printf("%s\n  primeira pesquisa (lista mestra): mediana %.0f ms, máxima %.0f ms\n"
                "  pesquisas seguintes (%zu): mediana %.1f ms, p95 %.1f ms, máxima %.1f ms\n",
                titulo, Percentil(m.primeiras, 0.5), Percentil(m.primeiras, 1.0), m.seguintes.size(),
                Percentil(m.seguintes, 0.5), Percentil(m.seguintes, 0.95), Percentil(m.seguintes, 1.0));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacao(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QString produtos = qEnvironmentVariable("ORVIK_BENCH_PRODUTOS", QStringLiteral("30000"));
    const QString clientes = qEnvironmentVariable("ORVIK_BENCH_CLIENTES", QStringLiteral("500"));
    testes::InstalacaoTeste instalacao;
    if (!bench::AbreBancoDemo(instalacao, QStringLiteral("bench"))) {
        std::fprintf(stderr, "a carga dos dados de demonstração falhou\n");
        return 1;
    }
    QSqlDatabase banco = QSqlDatabase::database(QStringLiteral("bench"));
    Trabalho().ver_estoque = QStringLiteral("S");
    const std::vector<Escolha> escolhas = Escolhas(banco, 5);
    if (escolhas.empty()) {
        std::fprintf(stderr, "os dados não têm cliente com tabela de preços\n");
        return 1;
    }
    const QStringList pesquisas = Pesquisas(banco);
    std::printf("conjunto: %s produtos, %s clientes; %zu clientes medidos, %lld pesquisas cada; %d núcleos\n",
                produtos.toUtf8().constData(), clientes.toUtf8().constData(), escolhas.size(),
                static_cast<long long>(pesquisas.size()), QThread::idealThreadCount());

    ZeraPicoMemoria();
    const double antes = PicoMemoriaMb();
    Medidas reutilizada;
    {
        PesquisaProdutos pesquisa(QStringLiteral("bench"));
        reutilizada = Mede(pesquisa, escolhas, pesquisas, false);
    }
    const double pico = PicoMemoriaMb();
    Relata("lista mestra reutilizada:", reutilizada);
    std::printf("  linhas listadas por pesquisa: %.0f em média\n",
                double(reutilizada.linhas) /
                    double(reutilizada.seguintes.size() + reutilizada.primeiras.size()));
    std::printf("  pico de memória do processo: %.0f MB (%.0f MB antes das pesquisas)\n", pico, antes);

    // The same searches for the first customer, each rebuilding the master list.
    PesquisaProdutos pesquisa(QStringLiteral("bench"));
    Relata("lista mestra reconstruída a cada pesquisa (primeiro cliente):",
           Mede(pesquisa, {escolhas.front()}, pesquisas, true));
    banco = QSqlDatabase();
    bench::FechaBancoDemo(instalacao, QStringLiteral("bench"));
    return 0;
}
