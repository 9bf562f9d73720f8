// Product search of the order form on the substitute server's data set (default 30,000 products and 500
// customers; ORVIK_BENCH_PRODUTOS / ORVIK_BENCH_CLIENTES change it): the first search of a customer and
// price table, which builds the master list, and the searches after it by kind (one word, three words,
// barcode, product code, empty), against the same searches with the master list rebuilt every time; the
// first searches with their lists prepared ahead, as the order form does once the customer and table are
// chosen; then the process's peak memory. ORVIK_BENCH_BANCO names a file that keeps the loaded database
// between runs.
#include "CargaDemo.h"

#include "app/ParametrosTrabalho.h"
#include "app/ValoresEntregaPedido.h"
#include "db/InvalidacaoCatalogo.h"
#include "order/PesquisaProdutos.h"
#include "platform/ArenasMemoria.h"
#include "support/InstalacaoTeste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>

#include <array>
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

// The kinds of search measured, each with ten searches from the catalogue itself.
enum Tipo { UmaPalavra, TresPalavras, Barras, Codigo, Vazia, Tipos };
const char* const kNomesTipos[Tipos] = {"1 palavra", "3 palavras", "código de barras", "código", "vazia"};

using Pesquisas = std::array<QStringList, Tipos>;

Pesquisas Sorteia(const QSqlDatabase& banco) {
    QStringList nomes;
    QStringList barras;
    QStringList codigos;
    QSqlQuery consulta(banco);
    consulta.exec(QStringLiteral("SELECT NOME_PRODUTO, CODIGO_BARRA, PRODUTO_ID FROM PRODUTOS"));
    while (consulta.next()) {
        nomes << consulta.value(0).toString();
        barras << consulta.value(1).toString();
        codigos << consulta.value(2).toString();
    }
    QRandomGenerator sorteio(20261222);
    const auto uma = [&](const QStringList& de) { return de[int(sorteio.bounded(de.size()))]; };
    Pesquisas pesquisas;
    for (int i = 0; i < 10; ++i) {
        const QStringList partes = uma(nomes).split(u' ', Qt::SkipEmptyParts);
        pesquisas[UmaPalavra] << partes.mid(0, 1).join(u' ');
        pesquisas[TresPalavras] << uma(nomes).split(u' ', Qt::SkipEmptyParts).mid(0, 3).join(u' ');
        pesquisas[Barras] << uma(barras);
        pesquisas[Codigo] << uma(codigos);
        pesquisas[Vazia] << QString();
    }
    return pesquisas;
}

// Peak resident memory of the process, as the kernel counts it.
long PicoMemoriaMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').first().toLong() / 1024;
    return -1;
}

struct Medidas {
    std::array<std::vector<double>, Tipos> primeiras;
    std::array<std::vector<double>, Tipos> seguintes;
    size_t linhas = 0;
    size_t pesquisas = 0;
};

// Per customer: a first search of each kind (each building the master list again), then `quantas` searches
// of every kind, the kinds interleaved as a representative would type them.
Medidas Mede(PesquisaProdutos& pesquisa, const std::vector<Escolha>& escolhas, const Pesquisas& pesquisas,
             qsizetype quantas, bool reconstroiSempre) {
    Medidas medidas;
    const auto mede = [&](const ContextoPesquisa& contexto, const QString& texto) {
        QElapsedTimer relogio;
        relogio.start();
        medidas.linhas += pesquisa.ListaItensPesquisaParte2(contexto, {}, TipoPesquisa::Edit, texto).size();
        ++medidas.pesquisas;
        return Ms(relogio);
    };
    for (const Escolha& escolha : escolhas) {
        const ContextoPesquisa contexto =
            ContextoPesquisa::DoTrabalho(escolha.cliente, escolha.tabela, QDate::currentDate());
        for (int tipo = 0; tipo < Tipos; ++tipo) {
            EntregaPedido().ListaProdutosCarregada = false;
            medidas.primeiras[tipo].push_back(mede(contexto, pesquisas[tipo].front()));
        }
        for (qsizetype i = 0; i < quantas; ++i)
            for (int tipo = 0; tipo < Tipos; ++tipo) {
                if (reconstroiSempre)
                    EntregaPedido().ListaProdutosCarregada = false;
                medidas.seguintes[tipo].push_back(mede(contexto, pesquisas[tipo][i]));
            }
    }
    return medidas;
}

// Per customer, as the order form does once the customer and the table are chosen: the build started ahead
// (the call itself, which runs on the screen's thread, and the whole build), then the first search after it
// finished. The first customer of the block is the cold case when nothing is kept yet.
struct MedidasPreparadas {
    std::vector<double> chamadas;
    std::vector<double> preparacoes;
    std::vector<double> primeiras;
};

MedidasPreparadas MedePreparadas(PesquisaProdutos& pesquisa, const std::vector<Escolha>& escolhas,
                                 const Pesquisas& pesquisas) {
    MedidasPreparadas medidas;
    pesquisa.PreparaCatalogo();
    for (const Escolha& escolha : escolhas) {
        const ContextoPesquisa contexto =
            ContextoPesquisa::DoTrabalho(escolha.cliente, escolha.tabela, QDate::currentDate());
        EntregaPedido().ListaProdutosCarregada = false;
        QElapsedTimer relogio;
        relogio.start();
        pesquisa.PreparaPesquisa(contexto);
        medidas.chamadas.push_back(Ms(relogio));
        pesquisa.EsperaPreparacao();
        medidas.preparacoes.push_back(Ms(relogio));
        relogio.restart();
        pesquisa.ListaItensPesquisaParte2(contexto, {}, TipoPesquisa::Edit, pesquisas[UmaPalavra].front());
        medidas.primeiras.push_back(Ms(relogio));
    }
    return medidas;
}

void RelataPreparadas(const char* titulo, const MedidasPreparadas& m) {
    const auto linha = [](const char* nome, const std::vector<double>& v) {
        const std::vector<double> outros(v.begin() + 1, v.end());
        std::printf(
            "  %-38s a do início %6.0f ms; outros clientes (%zu): mediana %6.0f ms, máxima %6.0f ms\n", nome,
            v.front(), outros.size(), outros.empty() ? 0.0 : Percentil(outros, 0.5),
            outros.empty() ? 0.0 : Percentil(outros, 1.0));
    };
    std::printf("%s\n", titulo);
    linha("chamada (na linha da tela):", m.chamadas);
    linha("preparação inteira:", m.preparacoes);
    linha("primeira pesquisa depois dela:", m.primeiras);
}

void Relata(const char* titulo, const Medidas& m) {
    const auto junta = [](const std::array<std::vector<double>, Tipos>& porTipo) {
        std::vector<double> todas;
        for (const auto& tipo : porTipo)
            todas.insert(todas.end(), tipo.begin(), tipo.end());
        return todas;
    };
    const std::vector<double> primeiras = junta(m.primeiras);
    const std::vector<double> seguintes = junta(m.seguintes);
    // The very first search of the block: in the first block it also reads the catalogue, kept after it.
    std::printf(
        "%s\n  primeira pesquisa (lista mestra, %zu): mediana %.0f ms, máxima %.0f ms, a do início %.0f ms\n"
        "  pesquisas seguintes (%zu): mediana %.1f ms, p95 %.1f ms, máxima %.1f ms\n",
        titulo, primeiras.size(), Percentil(primeiras, 0.5), Percentil(primeiras, 1.0), primeiras.front(),
        seguintes.size(), Percentil(seguintes, 0.5), Percentil(seguintes, 0.95), Percentil(seguintes, 1.0));
    for (int tipo = 0; tipo < Tipos; ++tipo)
        std::printf("    %-17s primeira: mediana %5.0f ms; seguintes: mediana %6.1f ms, p95 %6.1f ms, "
                    "máxima %6.1f ms\n",
                    kNomesTipos[tipo], Percentil(m.primeiras[tipo], 0.5), Percentil(m.seguintes[tipo], 0.5),
                    Percentil(m.seguintes[tipo], 0.95), Percentil(m.seguintes[tipo], 1.0));
    std::printf("  linhas listadas por pesquisa: %.0f em média\n", double(m.linhas) / double(m.pesquisas));
}

} // namespace

int main(int argc, char** argv) {
    orvik::LimitaArenasMemoria(); // as the program does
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
    const Pesquisas pesquisas = Sorteia(banco);
    // An order under way: its lines shape every list.
    QSqlQuery(banco).exec(QStringLiteral("UPDATE PRODUTOS SET QUANTIDADE = 3 WHERE PRODUTO_ID IN "
                                         "(SELECT FIRST 30 PRODUTO_ID FROM PRODUTOS ORDER BY PRODUTO_ID)"));
    std::printf(
        "conjunto: %s produtos, %s clientes; %zu clientes medidos, %d pesquisas de cada tipo; %d núcleos\n",
        produtos.toUtf8().constData(), clientes.toUtf8().constData(), escolhas.size(),
        int(pesquisas[UmaPalavra].size()), QThread::idealThreadCount());
    const long antes = PicoMemoriaMb();
    // ORVIK_BENCH_PREPARADA_PRIMEIRO=1 measures the prepared lists at the process's start instead of the
    // searches that build their own; otherwise the prepared ones come after, with nothing kept.
    const bool preparadaPrimeiro = qEnvironmentVariableIntValue("ORVIK_BENCH_PREPARADA_PRIMEIRO") == 1;
    const auto preparadas = [&](const char* titulo) {
        PesquisaProdutos pesquisa(QStringLiteral("bench"));
        RelataPreparadas(titulo, MedePreparadas(pesquisa, escolhas, pesquisas));
    };
    if (preparadaPrimeiro)
        preparadas("listas preparadas ao escolher cliente e tabela (a do início: o processo começando):");
    {
        PesquisaProdutos pesquisa(QStringLiteral("bench"));
        Relata("lista mestra reutilizada:",
               Mede(pesquisa, escolhas, pesquisas, pesquisas[Vazia].size(), false));
    }
    if (!preparadaPrimeiro) {
        // What is kept of the catalogue, the states' ST rows and the tables' items goes, as at the start.
        InvalidaCatalogo();
        preparadas("listas preparadas ao escolher cliente e tabela (a do início: nada guardado):");
    }
    // Two searches of each kind for the first customer, each rebuilding the master list: the baseline.
    {
        PesquisaProdutos pesquisa(QStringLiteral("bench"));
        Relata("lista mestra reconstruída a cada pesquisa (primeiro cliente):",
               Mede(pesquisa, {escolhas.front()}, pesquisas, 2, true));
    }
    std::printf(
        "pico de memória do processo (VmHWM): %ld MB (%ld MB com o banco aberto, antes das pesquisas)\n",
        PicoMemoriaMb(), antes);
    banco = QSqlDatabase();
    bench::FechaBancoDemo(instalacao, QStringLiteral("bench"));
    return 0;
}
