// Import of an order file into the substitute server's data set (default 30,000 products; see CargaDemo.h
// for the variables that change it and keep the loaded database): a text file and a workbook of 10,000
// entries each (ORVIK_BENCH_ENTRADAS changes it), with barcodes of the catalogue, imported five times each.
// Reported: the median and the maximum of the whole import, and of the reading alone.
#include "CargaDemo.h"

#include "order/ImportacaoPedido.h"
#include "order/LeitorTextoPedido.h"
#include "order/LeitorXlsx.h"
#include "platform/ArenasMemoria.h"
#include "support/InstalacaoTeste.h"
#include "support/PlanilhaTeste.h"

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

namespace {

constexpr int Repeticoes = 5;

// A query that fails gives the same empty list as a catalogue without barcodes, and main stops on
// either.
QStringList Barras(const QSqlDatabase& banco) {
    QStringList barras;
    QSqlQuery consulta(banco);
    consulta.exec(QStringLiteral("SELECT CODIGO_BARRA FROM PRODUTOS WHERE CODIGO_BARRA IS NOT NULL"));
    while (consulta.next())
        barras << consulta.value(0).toString();
    return barras;
}

// Entries as customers write them: catalogue barcodes with quantities, some with a decimal comma.
std::vector<std::pair<QString, QString>> Entradas(const QStringList& barras, int quantas) {
    // The fixed seed makes the draws repeat from run to run, so the same barcode list and entry
    // count give the same files and comparable times.
    QRandomGenerator sorteio(20270127);
    std::vector<std::pair<QString, QString>> entradas;
    for (int i = 0; i < quantas; ++i) {
        const int quantidade = int(sorteio.bounded(1, 200));
        // Barcodes are drawn with repetition, so fewer products than entries may end up with a
        // quantity. The list must not be empty. Entries 0, 10, 20 and so on get a half: a drawn 37
        // is written "37,5", while the others stay whole numbers from 1 to 199.
        entradas.emplace_back(barras[int(sorteio.bounded(barras.size()))],
                              i % 10 == 0 ? QStringLiteral("%1,5").arg(quantidade)
                                          : QString::number(quantidade));
    }
    return entradas;
}

void EscreveTexto(const QString& caminho, const std::vector<std::pair<QString, QString>>& entradas) {
    QByteArray conteudo("Codigo;Quantidade\r\n");
    for (const auto& [barra, quantidade] : entradas)
        conteudo += barra.toUtf8() + ';' + quantidade.toUtf8() + "\r\n";
    QFile arquivo(caminho);
    if (arquivo.open(QIODevice::WriteOnly))
        arquivo.write(conteudo);
}

// Barcodes as numbers, as a spreadsheet keeps them when typed; quantities as typed.
void EscrevePlanilhaBench(const QString& caminho, const std::vector<std::pair<QString, QString>>& entradas) {
    // The first row is the heading, with other words than the text file uses for its columns.
    std::vector<std::vector<testes::CelulaTeste>> linhas{{QStringLiteral("Código"), QStringLiteral("Qtde")}};
    // A double holds the digits of a barcode exactly up to 2^53, but leading zeros are lost:
    // "0789" becomes 789. A quantity with a comma stays text, since toInt() would turn "37,5" into
    // 0.
    for (const auto& [barra, quantidade] : entradas)
        linhas.push_back({barra.toDouble(), quantidade.contains(u',')
                                                ? testes::CelulaTeste(quantidade)
                                                : testes::CelulaTeste(quantidade.toInt())});
    testes::EscrevePlanilha(caminho, linhas);
}

// Mede calls this before each import, so that a count of filled quantities reflects one import and
// not the sum of several.
void LimpaPedido(const QSqlDatabase& banco) {
    QSqlQuery(banco).exec(
        QStringLiteral("UPDATE PRODUTOS SET QUANTIDADE = NULL WHERE QUANTIDADE IS NOT NULL"));
}

int Importados(const QSqlDatabase& banco) {
    QSqlQuery consulta(banco);
    consulta.exec(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE QUANTIDADE IS NOT NULL"));
    // -1 tells a failed query apart from an import that filled nothing, which gives 0.
    return consulta.next() ? consulta.value(0).toInt() : -1;
}

double PicoMemoriaMb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // Linux reports ru_maxrss in kilobytes, hence the single division.
    return double(uso.ru_maxrss) / 1024.0;
}

// Both vectors get one entry per repetition, in milliseconds, and must not be empty when Relata
// reads them.
struct Tempos {
    std::vector<double> importacao;
    std::vector<double> leitura;
};

// Takes its own copy of the times because it sorts them. With five repetitions the median is index
// 5 / 2 = 2, the third fastest, and back() is the slowest.
void Relata(const char* titulo, Tempos t, int produtos) {
    std::sort(t.importacao.begin(), t.importacao.end());
    std::sort(t.leitura.begin(), t.leitura.end());
    std::printf("%s\n  importação: mediana %.0f ms, máxima %.0f ms (%d produtos com quantidade)\n"
                "  só a leitura: mediana %.0f ms, máxima %.0f ms\n",
                titulo, t.importacao[t.importacao.size() / 2], t.importacao.back(), produtos,
                t.leitura[t.leitura.size() / 2], t.leitura.back());
}

// Times `Repeticoes` imports of `leitura` into an emptied order, and as many readings of it alone.
Tempos Mede(const QSqlDatabase& banco, const LeituraEntradas& leitura, int& produtos) {
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    Tempos tempos;
    for (int vez = 0; vez < Repeticoes; ++vez) {
        // The order is emptied before the timer starts, so the cost of the UPDATE stays out of the
        // import time.
        LimpaPedido(banco);
        QElapsedTimer relogio;
        relogio.start();
        const QString motivo = ImportaEntradas(banco, local, leitura);
        tempos.importacao.push_back(Ms(relogio));
        // A reading that stops early is only reported: its time still enters the result, so a
        // message here means the figures cover less than the whole file.
        if (!motivo.isEmpty())
            std::fprintf(stderr, "a leitura parou: %s\n", motivo.toUtf8().constData());
        relogio.restart();
        // The same reader runs again with a callback that drops every entry, which leaves opening
        // and parsing without matching products or writing to the database.
        leitura([](const EntradaArquivo&) {});
        tempos.leitura.push_back(Ms(relogio));
    }
    // Runs after the last repetition and before anything empties the order again, so it counts the
    // products of one import.
    produtos = Importados(banco);
    return tempos;
}

} // namespace

int main(int argc, char** argv) {
    orvik::LimitaArenasMemoria(); // as the program does
    QCoreApplication aplicacao(argc, argv);
    // Line buffering makes each result appear as soon as it is printed, also when the output goes
    // to a file or a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // An unset, non-numeric, zero or negative value falls back to 10,000 entries.
    const int quantas = qEnvironmentVariableIntValue("ORVIK_BENCH_ENTRADAS") > 0
                            ? qEnvironmentVariableIntValue("ORVIK_BENCH_ENTRADAS")
                            : 10000;
    testes::InstalacaoTeste instalacao;
    if (!bench::AbreBancoDemo(instalacao, QStringLiteral("bench"))) {
        std::fprintf(stderr, "a carga dos dados de demonstração falhou\n");
        return 1;
    }
    {
        // The enclosing block ends this handle before FechaBancoDemo closes the connection; Qt
        // expects no QSqlDatabase copy to be in use when its connection is removed.
        const QSqlDatabase banco = QSqlDatabase::database(QStringLiteral("bench"));
        const QStringList barras = Barras(banco);
        if (barras.isEmpty()) {
            std::fprintf(stderr, "os dados não têm produtos com código de barras\n");
            return 1;
        }
        const auto entradas = Entradas(barras, quantas);
        const QString texto = instalacao.Caminho(QStringLiteral("pedido.txt"));
        const QString planilha = instalacao.Caminho(QStringLiteral("pedido.xlsx"));
        EscreveTexto(texto, entradas);
        EscrevePlanilhaBench(planilha, entradas);
        std::printf("conjunto: %lld produtos com código de barras; %d entradas por arquivo; %d núcleos\n",
                    static_cast<long long>(barras.size()), quantas, QThread::idealThreadCount());

        int produtos = 0;
        Relata("arquivo texto:",
               Mede(
                   banco,
                   [&](const auto& entrada) {
                       // The file is opened anew inside the reader, because Mede calls it twice
                       // per repetition and each reading has to begin at the first byte. Opening
                       // is thus part of both times.
                       QFile arquivo(texto);
                       arquivo.open(QIODevice::ReadOnly);
                       return LeTextoPedido(arquivo, entrada);
                   },
                   produtos),
               produtos);
        const QLocale local(QLocale::Portuguese, QLocale::Brazil);
        Relata("planilha .xlsx:",
               Mede(
                   banco, [&](const auto& entrada) { return LePlanilhaPedido(planilha, local, entrada); },
                   produtos),
               produtos);
        // The peak covers the whole process, so it includes loading the database and writing the
        // two files as well as the imports.
        std::printf("pico de memória do processo: %.0f MB\n", PicoMemoriaMb());
    }
    bench::FechaBancoDemo(instalacao, QStringLiteral("bench"));
    return 0;
}
