// Table refresh against plain inserts of the same rows (through the Qt driver and, as the limit, through
// the client library), on the substitute server's data set at a chosen scale (default 30,000 products and
// 500 customers; ORVIK_BENCH_PRODUTOS / ORVIK_BENCH_CLIENTES change it).
#include "CargaDemo.h"

#include "db/ComandoFirebird.h"
#include "db/ConexaoFirebird.h"
#include "platform/ArenasMemoria.h"
#include "support/InstalacaoTeste.h"
#include "support/PassosRegistrados.h"
#include "support/ServidorTeste.h"
#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/ExecutorAtualizacaoTabelas.h"
#include "sync/LinhasLocais.h"
#include "sync/ListaTabelas.h"
#include "sync/MesclaTabela.h"
#include "sync/TabelaRecebida.h"
#include "sync/TextoCompactado.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <memory>
#include <utility>

using namespace orvik;
using namespace orvik::testes;

namespace {

QByteArray Json(const QJsonObject& objeto) {
    return QJsonDocument(objeto).toJson(QJsonDocument::Compact);
}

// One answered table, unpacked and converted, for the baselines.
struct TabelaConvertida {
    EstruturaMescla estrutura;
    // Cells lie row after row: column c of row i is at i * columns + c, so with 4 columns the cell
    // in column 2 of row 3 is number 14. Linhas() divides by the column count, which therefore
    // must not be zero.
    std::vector<QVariant> valores;
    qsizetype Linhas() const { return qsizetype(valores.size()) / estrutura.colunas.size(); }
};

// Built once by Prepara and shared by all benchmarks. The converted rows in tabelas are dropped by
// ZeraPicoMemoria, which is why the row total and the column lists are kept apart from them.
struct Dados {
    std::unique_ptr<ServidorTeste> servidor;
    QJsonObject envelope;
    QJsonObject envelopeAlterado; // about 1 % of each table's rows differ
    std::vector<TabelaConvertida> tabelas;
    std::vector<std::pair<QString, QList<ColunaLocal>>> colunasLidas; // what the difference reads, per table
    qint64 linhas = 0;
};

// Set by Prepara before the benchmarks run and deleted by main after the ratios are printed; the
// child process that measures the peak never sets it.
Dados* dados = nullptr;
std::map<std::string, double> segundos;             // median seconds of the runs of each benchmark
std::map<std::string, std::vector<double>> medidas; // seconds of each run of each benchmark

// Text that is not valid JSON gives an empty object, not an error.
QJsonObject Pacote(const QJsonValue& elemento) {
    return QJsonDocument::fromJson(
               DescompactaTexto(elemento.toObject().value(QLatin1String("Compac")).toString()).toUtf8())
        .object();
}

// Changes the first non-key column of every hundredth row.
QJsonObject Altera(const QJsonObject& envelope) {
    QJsonArray elementos;
    for (const QJsonValue& elemento : envelope.value(QLatin1String("Dados")).toArray()) {
        QJsonObject pacote = Pacote(elemento);
        // Key columns are left alone so that a changed row still matches its local row and is
        // refreshed as an update, not added as a new one.
        const QStringList chaves = pacote.value(QLatin1String("Index")).toString().split(u';');
        QJsonArray linhas = pacote.value(QLatin1String("Dados")).toArray();
        // Takes rows 0, 100, 200 and so on: a table of 250 rows has three candidates and a table
        // of five rows has one, so small tables change by more than 1 %.
        for (qsizetype i = 0; i < linhas.size(); i += 100) {
            QJsonObject linha = linhas.at(i).toObject();
            for (const QJsonValue& campo : pacote.value(QLatin1String("Structure")).toArray()) {
                const QString nome = campo.toObject().value(QLatin1String("fieldName")).toString();
                const QJsonValue valor = linha.value(nome);
                // Nulls and booleans are passed over along with the keys, and the search goes on
                // with the next column.
                if (chaves.contains(nome) || (!valor.isString() && !valor.isDouble()))
                    continue;
                if (valor.isDouble())
                    linha.insert(nome, valor.toDouble() + 1);
                else if (campo.toObject().value(QLatin1String("fieldclass")).toString() ==
                         QLatin1String("TStringField"))
                    linha.insert(nome, valor.toString() == QLatin1String("Z") ? QStringLiteral("Y")
                                                                              : QStringLiteral("Z"));
                else
                    continue;
                // One changed column per row is enough. A row without a suitable column reaches
                // the end of the loop and stays as it was.
                break;
            }
            // linha is a copy, as QJsonArray::at and toObject return values, so the change counts
            // only once it is written back; the same holds for linhas and pacote below.
            linhas.replace(i, linha);
        }
        pacote.insert(QStringLiteral("Dados"), linhas);
        elementos.append(
            QJsonObject{{QStringLiteral("Tabela"), pacote.value(QLatin1String("Tabela"))},
                        {QStringLiteral("Compac"), CompactaTexto(QString::fromUtf8(Json(pacote)))}});
    }
    // The changed answer carries nothing but "Dados", each element holding the table name and the
    // repacked text, the same two fields that this benchmark reads from the original.
    return {{QStringLiteral("Dados"), elementos}};
}

// Everything the benchmarks share is prepared here, outside their timers. Converting the rows now
// means that the baselines (a), (l) and (b) measure writing alone, while (c), (d) and (e) start
// from the packed answer and pay for unpacking as well.
void Prepara() {
    const QString produtos = qEnvironmentVariable("ORVIK_BENCH_PRODUTOS", QStringLiteral("30000"));
    const QString clientes = qEnvironmentVariable("ORVIK_BENCH_CLIENTES", QStringLiteral("500"));
    dados = new Dados;
    dados->servidor = std::make_unique<ServidorTeste>(
        QStringList{QStringLiteral("--produtos"), produtos, QStringLiteral("--clientes"), clientes});
    dados->envelope = bench::BuscaAtualizacaoDemo(*dados->servidor);
    dados->envelopeAlterado = Altera(dados->envelope);
    for (const QJsonValue& elemento : dados->envelope.value(QLatin1String("Dados")).toArray()) {
        TabelaRecebida recebida = RecebeTabela(elemento, ListaTabelas());
        // Only the structure is moved out of recebida, so its values can still be read in the loop
        // below.
        TabelaConvertida tabela{std::move(recebida.estrutura), {}};
        for (size_t celula = 0; celula < recebida.valores.Celulas(); ++celula)
            tabela.valores.push_back(recebida.valores.Valor(celula));
        dados->linhas += tabela.Linhas();
        // The row total and the column list are taken before tabela is moved into the vector on
        // the next line, which would leave them empty.
        dados->colunasLidas.emplace_back(tabela.estrutura.tabela, tabela.estrutura.colunas);
        dados->tabelas.push_back(std::move(tabela));
    }
    std::printf("conjunto: %s produtos, %s clientes, %lld linhas em %zu tabelas; %d núcleos\n",
                produtos.toUtf8().constData(), clientes.toUtf8().constData(),
                static_cast<long long>(dados->linhas), dados->tabelas.size(), QThread::idealThreadCount());
}

// An empty database of the current schema, opened on this thread for the life of the object.
class BancoVazio final {
public:
    BancoVazio() {
        instalacao_.CopiaBancoModelo();
        ConexaoFirebird::Abre(QStringLiteral("bench"), instalacao_.Caminho(QStringLiteral("db/DB.FBD")));
    }
    // The connection is closed in the destructor body, before the member instalacao_ is destroyed.
    // The connection name is fixed, so two objects must not exist at once; the loops create one
    // per pass and let it go before the next.
    ~BancoVazio() { ConexaoFirebird::Fecha(QStringLiteral("bench")); }
    Q_DISABLE_COPY_MOVE(BancoVazio)
    QSqlDatabase Banco() const { return QSqlDatabase::database(QStringLiteral("bench")); }

private:
    InstalacaoTeste instalacao_;
};

// Each run's time, kept for the median.
double Mede(const char* nome, const QElapsedTimer& relogio) {
    const double s = double(relogio.nsecsElapsed()) / 1e9;
    // Runs are gathered under the benchmark's letter, the key that Registra and the ratios in main
    // look up.
    medidas[nome].push_back(s);
    return s;
}

void Registra(benchmark::State& estado, const char* nome, double) {
    // Called after the loop, when medidas has at least one run for this name. For the four runs of
    // (e) the median is index 2, the third fastest.
    segundos[nome] = bench::Percentil(medidas[nome], 0.5);
    estado.SetItemsProcessed(estado.iterations() * dados->linhas);
    estado.counters["linhas/s"] =
        benchmark::Counter(double(dados->linhas) * double(estado.iterations()), benchmark::Counter::kIsRate);
}

void ExecutaLote(const QSqlDatabase& banco, const std::function<void()>& corpo) {
    // transaction() and commit() are not const, so a copy is used; copies of a QSqlDatabase refer
    // to the same connection.
    QSqlDatabase db = banco;
    db.transaction();
    corpo();
    db.commit();
}

// The plain insert of one row of the table, with the refresh time.
QString InsercaoSimples(const TabelaConvertida& tabela) {
    // Names and marks grow together, so mark c belongs to column c and the callers can bind by
    // column index. For columns A and B of table T the text is INSERT INTO T
    // (A,B,DATA_ATUALIZACAO) VALUES (?,?,CURRENT_DATE + CURRENT_TIME); the last value comes from
    // the database and is not bound.
    QStringList colunas;
    QStringList marcas;
    for (const ColunaLocal& coluna : tabela.estrutura.colunas) {
        colunas.append(coluna.nome);
        marcas.append(QStringLiteral("?"));
    }
    return QStringLiteral("INSERT INTO ") + tabela.estrutura.tabela + QStringLiteral(" (") +
           colunas.join(u',') + QStringLiteral(",DATA_ATUALIZACAO) VALUES (") + marcas.join(u',') +
           QStringLiteral(",CURRENT_DATE + CURRENT_TIME)");
}

// (a) Plain prepared inserts of the converted rows through the Qt driver, one transaction per batch.
void InsercoesSimples(benchmark::State& estado) {
    double total = 0;
    for (auto _ : estado) {
        // A new database per pass keeps the inserts from meeting the keys of the previous pass. It
        // is created before the timer starts and removed after Mede has read it, so neither is
        // counted.
        const BancoVazio vazio;
        QElapsedTimer relogio;
        relogio.start();
        for (const TabelaConvertida& tabela : dados->tabelas) {
            const QString texto = InsercaoSimples(tabela);
            const auto n = tabela.Linhas();
            const auto largura = size_t(tabela.estrutura.colunas.size());
            for (qsizetype inicio = 0; inicio < n; inicio += LinhasPorLote)
                ExecutaLote(vazio.Banco(), [&] {
                    // The query lives inside the batch and is gone before ExecutaLote commits, so
                    // the statement is prepared once per batch, where (l) prepares it once per
                    // table.
                    QSqlQuery comando(vazio.Banco());
                    comando.prepare(texto);
                    for (qsizetype i = inicio; i < qMin(n, inicio + LinhasPorLote); ++i) {
                        for (size_t c = 0; c < largura; ++c)
                            comando.bindValue(int(c), tabela.valores[size_t(i) * largura + c]);
                        comando.exec();
                    }
                });
        }
        const double s = Mede("a", relogio);
        estado.SetIterationTime(s);
        total += s;
    }
    Registra(estado, "a", total);
}

// (l) The limit: the same plain inserts through the client library, each prepared once per table, in
// transactions of the same size.
void LimiteCliente(benchmark::State& estado) {
    double total = 0;
    int falhas = 0;
    for (auto _ : estado) {
        const BancoVazio vazio;
        QElapsedTimer relogio;
        relogio.start();
        for (const TabelaConvertida& tabela : dados->tabelas) {
            const auto n = tabela.Linhas();
            const auto largura = size_t(tabela.estrutura.colunas.size());
            // Declared outside the batch loop so that one prepared statement serves all batches of
            // the table.
            std::unique_ptr<ComandoFirebird> comando;
            for (qsizetype inicio = 0; inicio < n; inicio += LinhasPorLote) {
                TransacaoFirebird transacao(vazio.Banco(), TransacaoFirebird::Modo::Escrita);
                // Preparing needs a transaction, so the command is created within the first batch;
                // later batches pass their own transaction to Executa. An empty table prepares
                // nothing.
                if (!comando)
                    comando = std::make_unique<ComandoFirebird>(transacao, InsercaoSimples(tabela));
                for (qsizetype i = inicio; i < qMin(n, inicio + LinhasPorLote); ++i) {
                    for (size_t c = 0; c < largura; ++c)
                        comando->Liga(int(c), tabela.valores[size_t(i) * largura + c]);
                    // ++falhas is reached only when the insert failed, so the counter holds all
                    // failures of all passes while only the first two are printed.
                    if (!comando->Executa(transacao) && ++falhas < 3)
                        std::fprintf(stderr, "limite: %s\n", comando->Erro().toUtf8().constData());
                }
                transacao.Confirma();
            }
        }
        const double s = Mede("l", relogio);
        estado.SetIterationTime(s);
        total += s;
    }
    estado.counters["falhas"] = falhas;
    Registra(estado, "l", total);
}

// Values other than null are written as quoted text, numbers included, and left to Firebird to
// convert to the column's type.
QString TextoLiteral(const QVariant& valor, const ColunaLocal& coluna) {
    if (valor.isNull())
        return QStringLiteral("NULL");
    QString texto;
    switch (coluna.tipo) {
    case TipoLocal::Data:
        // Firebird reads a date with dots as day, month, year, so the text does not depend on the
        // client's locale.
        texto = valor.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        break;
    case TipoLocal::DataHora:
        texto = valor.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        break;
    case TipoLocal::Flutuante:
        // Fifteen significant digits show a typed decimal as it was, 0.1 as 0.1, without the noise
        // digits that 17 would bring out.
        texto = QString::number(valor.toDouble(), 'g', 15).replace(u',', u'.');
        break;
    default:
        texto = valor.toString();
    }
    // A quote inside the text is doubled so that it does not end the literal: D'Oeste becomes
    // 'D''Oeste'.
    return u'\'' + texto.replace(QStringLiteral("'"), QStringLiteral("''")) + u'\'';
}

// The MERGE of one row as literal text, line by line.
QStringList MergeLiteral(const EstruturaMescla& e, const QVariant* linha) {
    // linha points at the row's first cell, and e.chaves holds column indexes into it.
    // RDB$DATABASE has exactly one row, so the SELECT yields the row's key once: for ID = 7 it is
    // SELECT '7' AS ID, joined by A.ID=B.ID.
    QStringList linhas{QStringLiteral(" MERGE INTO ") + e.tabela + QStringLiteral(" A ")};
    QString chaves;
    QString condicao;
    for (int k = 0; k < e.chaves.size(); ++k) {
        const int c = e.chaves.at(k);
        const QString& nome = e.colunas.at(c).nome;
        chaves += (k == 0 ? QStringLiteral(" ") : QStringLiteral(", ")) +
                  TextoLiteral(linha[c], e.colunas.at(c)) + QStringLiteral(" AS ") + nome;
        condicao += (k == 0 ? QStringLiteral(" A.") : QStringLiteral(" AND A.")) + nome +
                    QStringLiteral("=B.") + nome;
    }
    linhas << QStringLiteral("  USING ( SELECT ") + chaves + QStringLiteral(" FROM RDB$DATABASE )B ")
           << QStringLiteral(" ON ( ") + condicao + QStringLiteral(" ) ")
           << QStringLiteral(" WHEN MATCHED THEN ") << QStringLiteral(" UPDATE SET ");
    QStringList nomes;
    // All columns go into the insert list, but only non-key columns are updated. Each assignment
    // can end in a comma because DATA_ATUALIZACAO always follows.
    for (int c = 0; c < e.colunas.size(); ++c) {
        nomes.append(e.colunas.at(c).nome);
        if (!e.EhChave(c))
            linhas << QStringLiteral(" A.") + e.colunas.at(c).nome + u'=' +
                          TextoLiteral(linha[c], e.colunas.at(c)) + QStringLiteral(", ");
    }
    linhas << QStringLiteral(" A.DATA_ATUALIZACAO=CURRENT_DATE +CURRENT_TIME ")
           << QStringLiteral(" WHEN NOT MATCHED THEN  ")
           << QStringLiteral(" INSERT (") + nomes.join(u',') +
                  (e.marcaNovo ? QStringLiteral(",NOVO") : QString()) + QStringLiteral(",DATA_ATUALIZACAO) ")
           << QStringLiteral(" VALUES ( ");
    // Values are listed in the order of nomes, then 'S' for NOVO when the table has that mark,
    // then the time. The three parts must stay in step with the column list of the INSERT.
    for (int c = 0; c < e.colunas.size(); ++c)
        linhas << QStringLiteral("        ") + TextoLiteral(linha[c], e.colunas.at(c)) + QStringLiteral(", ");
    if (e.marcaNovo)
        linhas << QStringLiteral("'S', ");
    linhas << QStringLiteral(" CURRENT_DATE+CURRENT_TIME ); ");
    return linhas;
}

// (b) The reference design: literal MERGE text in EXECUTE BLOCK batches of a little over 250 lines.
void BlocosLiterais(benchmark::State& estado) {
    double total = 0;
    int falhas = 0;
    for (auto _ : estado) {
        const BancoVazio vazio;
        QElapsedTimer relogio;
        relogio.start();
        for (const TabelaConvertida& tabela : dados->tabelas) {
            const auto largura = size_t(tabela.estrutura.colunas.size());
            QStringList buffer;
            // Sends the gathered lines as one block in its own transaction and empties the buffer,
            // whether or not the block succeeded. A block counts as one failure however many rows
            // it held.
            const auto executa = [&] {
                ExecutaLote(vazio.Banco(), [&] {
                    QSqlQuery bloco(vazio.Banco());
                    if (!bloco.exec(QStringLiteral("EXECUTE BLOCK AS BEGIN \n") + buffer.join(u'\n') +
                                    QStringLiteral("\nEND")) &&
                        ++falhas < 3)
                        std::fprintf(stderr, "bloco: %s\n", bloco.lastError().text().toUtf8().constData());
                });
                buffer.clear();
            };
            for (qsizetype i = 0; i < tabela.Linhas(); ++i) {
                buffer += MergeLiteral(tabela.estrutura, &tabela.valores[size_t(i) * largura]);
                // The limit is checked only between rows, so a MERGE is never split. A table with
                // ten columns, one of them a key, and no NOVO takes 29 lines per row: eight rows
                // make 232, the ninth brings 261 and the block is sent.
                if (buffer.size() > 250)
                    executa();
            }
            // Sends the rows left below the limit; an empty table sends nothing.
            if (!buffer.isEmpty())
                executa();
        }
        const double s = Mede("b", relogio);
        estado.SetIterationTime(s);
        total += s;
    }
    estado.counters["blocos_com_falha"] = falhas;
    Registra(estado, "b", total);
}

// A memory figure of /proc/self/status ("VmHWM", "VmRSS") in MB.
double MemoriaMb(const QByteArray& campo) {
    QFile estado(QStringLiteral("/proc/self/status"));
    estado.open(QIODevice::ReadOnly);
    // A line such as "VmRSS:   204800 kB" gives 204800 / 1024 = 200 MB. The colon in the
    // comparison makes the whole field name match, and an absent field gives 0.
    for (const QByteArray& linha : estado.readAll().split('\n'))
        if (linha.startsWith(QByteArray(campo + ':')))
            return linha.mid(campo.size() + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// The peak memory of the refreshes alone, from the first of them on: the rows converted for the baselines
// are no longer needed.
void ZeraPicoMemoria() {
    static bool zerado = false;
    // Only the first call does the work, so the peak read at the end covers all the refreshes and
    // not just the last benchmark's.
    if (std::exchange(zerado, true))
        return;
    // From here on (a), (l) and (b) would have no rows to insert, so they must run before any
    // benchmark that calls this. clear() alone keeps the vector's storage, hence shrink_to_fit().
    dados->tabelas.clear();
    dados->tabelas.shrink_to_fit();
    QFile limpa(QStringLiteral("/proc/self/clear_refs"));
    // On Linux, writing 5 to clear_refs resets the peak resident size (VmHWM) to the current one.
    if (limpa.open(QIODevice::WriteOnly))
        limpa.write("5");
    std::printf("memória do processo antes das atualizações: %.0f MB\n", MemoriaMb("VmRSS"));
}

// (c) Our refresh into an empty database.
void CargaCompleta(benchmark::State& estado) {
    ZeraPicoMemoria();
    double total = 0;
    for (auto _ : estado) {
        const BancoVazio vazio;
        QElapsedTimer relogio;
        relogio.start();
        // The timed step covers the whole refresh, from the packed answer to the database, but not
        // the creation of the empty database above.
        if (!bench::RefrescaDemo(vazio.Banco(), dados->envelope))
            estado.SkipWithError("a atualização falhou");
        const double s = Mede("c", relogio);
        estado.SetIterationTime(s);
        total += s;
    }
    Registra(estado, "c", total);
}

// (d) and (e): our refresh of a loaded database, nothing or about 1 % changed since.
void Refresco(benchmark::State& estado, bool alterado) {
    ZeraPicoMemoria();
    // One database serves all passes, and its first load is outside the timers, so each pass meets
    // rows that are already there.
    const BancoVazio banco;
    bench::RefrescaDemo(banco.Banco(), dados->envelope);
    double total = 0;
    bool alternado = false;
    for (auto _ : estado) {
        // Without changes this stays false and each pass applies the same answer. With changes it
        // goes true, false, true, false: the first pass brings in the changed rows, the second
        // puts the original ones back, so every pass finds about 1 % different. Applying the
        // changed answer repeatedly would leave nothing to change after the first pass.
        alternado = alterado && !alternado;
        QElapsedTimer relogio;
        relogio.start();
        if (!bench::RefrescaDemo(banco.Banco(), alternado ? dados->envelopeAlterado : dados->envelope))
            estado.SkipWithError("a atualização falhou");
        const double s = Mede(alterado ? "e" : "d", relogio);
        estado.SetIterationTime(s);
        total += s;
    }
    Registra(estado, alterado ? "e" : "d", total);
}

void SemMudanca(benchmark::State& estado) {
    Refresco(estado, false);
}
void UmPorCento(benchmark::State& estado) {
    Refresco(estado, true);
}

// (r) The receiving side of a refresh alone: every answered table unpacked, read and converted, on one
// thread, with no database.
void Recepcao(benchmark::State& estado) {
    double total = 0;
    for (auto _ : estado) {
        QElapsedTimer relogio;
        relogio.start();
        for (const QJsonValue& elemento : dados->envelope.value(QLatin1String("Dados")).toArray())
            benchmark::DoNotOptimize(RecebeTabela(elemento, ListaTabelas()));
        const double s = Mede("r", relogio);
        estado.SetIterationTime(s);
        total += s;
    }
    Registra(estado, "r", total);
}

// (f) The floor of (d): every local row read once, as the difference reads them, and nothing else.
void LeituraLocal(benchmark::State& estado) {
    ZeraPicoMemoria();
    const BancoVazio banco;
    bench::RefrescaDemo(banco.Banco(), dados->envelope);
    double total = 0;
    for (auto _ : estado) {
        QElapsedTimer relogio;
        relogio.start();
        // Reads from colunasLidas because the table structures in tabelas were released by
        // ZeraPicoMemoria above.
        for (const auto& [tabela, colunas] : dados->colunasLidas)
            benchmark::DoNotOptimize(LeLinhasLocais(banco.Banco(), tabela, colunas));
        const double s = Mede("f", relogio);
        estado.SetIterationTime(s);
        total += s;
    }
    Registra(estado, "f", total);
}

// The peak memory of the full refresh, measured in processes of their own: the benchmarks above keep the
// converted rows and both answers, and the heap they leave behind, so their peak says little about the
// refresh. The child runs the worker's own refresh (the answer through its request procedure) into an
// empty database and then again into the loaded one, and prints per refresh "peak MB, MB before, seconds".
constexpr char ModoPicoCargaCompleta[] = "--pico-carga-completa";

int MedePicoCargaCompleta() {
    const ServidorTeste servidor(QStringList{
        QStringLiteral("--produtos"), qEnvironmentVariable("ORVIK_BENCH_PRODUTOS", QStringLiteral("30000")),
        QStringLiteral("--clientes"), qEnvironmentVariable("ORVIK_BENCH_CLIENTES", QStringLiteral("500"))});
    const BancoVazio banco;
    EstadoComunicacao estado;
    // The worker takes the address, token and user from this state, so they must be set before the
    // first refresh.
    estado.AlteraConexao([&servidor](DadosConexao& conexao) {
        conexao.EnderecoBase = servidor.Base();
        conexao.TokenServidor = bench::TokenDemo(servidor);
        conexao.UsuarioSessao = QStringLiteral("1001");
    });
    PassosRegistrados passos;
    ContextoComunicacao contexto{QStringLiteral("bench"), estado, passos, ConfiguracaoInstalacao{}};
    // The first pass meets the empty database and the second the loaded one.
    // RelataPicoCargaCompleta relies on that order, and on stdout holding nothing but these two
    // lines.
    for (int vez = 0; vez < 2; ++vez) {
        const double antes = MemoriaMb("VmRSS");
        QFile limpa(QStringLiteral("/proc/self/clear_refs"));
        if (limpa.open(QIODevice::WriteOnly))
            limpa.write("5");
        // QFile buffers the write, so closing the file is what makes the reset take effect before
        // the refresh begins.
        limpa.close();
        QElapsedTimer relogio;
        relogio.start();
        const bool sucesso = ExecutorAtualizacaoTabelas().Executa(contexto, QStringLiteral("AtualizaGeral"));
        const QStringList erros = passos.Com(QStringLiteral("ExibeErro"));
        // An error that was shown fails the measurement even if the refresh reports success; the
        // exit code 1 makes the parent discard the output.
        if (!sucesso || !erros.isEmpty()) {
            std::fprintf(stderr, "a carga completa falhou: %s\n", erros.join(u'\n').toUtf8().constData());
            return 1;
        }
        std::printf("%.0f %.0f %.1f\n", MemoriaMb("VmHWM"), antes, double(relogio.elapsed()) / 1000.0);
    }
    return 0;
}

void RelataPicoCargaCompleta() {
    constexpr int Processos = 3;
    // The indexes match the child's output lines: 0 for the empty database, 1 for the loaded one.
    const char* const modos[] = {"no banco vazio", "no banco carregado"};
    std::vector<double> picos[2];
    QString detalhes[2];
    for (int i = 0; i < Processos; ++i) {
        QProcess filho;
        // The child's errors go straight to this process's stderr, while its stdout is kept for
        // parsing.
        filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child is this same program, sent by the argument to MedePicoCargaCompleta. It
        // inherits the environment, so it measures the same scale.
        filho.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ModoPicoCargaCompleta)});
        const QStringList linhas =
            filho.waitForFinished(-1) && filho.exitCode() == 0
                ? QString::fromUtf8(filho.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)
                : QStringList();
        for (int modo = 0; modo < 2; ++modo) {
            // value() gives an empty string for a line that is not there, and splitting that
            // yields one part, so a child that failed or printed too little ends in the message
            // below.
            const QStringList medida = linhas.value(modo).split(u' ');
            if (medida.size() != 3) {
                std::printf("pico de memória da carga completa: a medida falhou\n");
                return;
            }
            picos[modo].push_back(medida.at(0).toDouble());
            detalhes[modo] +=
                QStringLiteral(" %1 MB (antes %2 MB, %3 s);").arg(medida.at(0), medida.at(1), medida.at(2));
        }
    }
    for (int modo = 0; modo < 2; ++modo)
        std::printf("pico de memória da carga completa %s (VmHWM, um processo por medida), mediana de %d: "
                    "%.0f MB;%s\n",
                    modos[modo], Processos, bench::Percentil(picos[modo], 0.5),
                    detalhes[modo].toUtf8().constData());
}

} // namespace

// The order of registration matters: (a), (l) and (b) need the converted rows that (c), (d), (e)
// and (f) release. UseManualTime takes the time given to SetIterationTime, which leaves the setup
// inside each loop out of the result.
BENCHMARK(InsercoesSimples)
    ->Name("a_insercoes_simples")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LimiteCliente)
    ->Name("l_limite_cliente_firebird")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BlocosLiterais)
    ->Name("b_blocos_literais")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CargaCompleta)
    ->Name("c_carga_completa")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SemMudanca)->Name("d_sem_mudanca")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
// Four passes, an even number, make two that bring in the changes and two that take them back.
BENCHMARK(UmPorCento)->Name("e_um_por_cento")->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(Recepcao)->Name("r_recepcao")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(LeituraLocal)
    ->Name("f_leitura_local")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    orvik::LimitaArenasMemoria(); // as the program does
    QCoreApplication aplicacao(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Checked before Prepara, so the child holds neither the converted rows nor the two answers,
    // which would raise the peak it measures.
    if (aplicacao.arguments().contains(QString::fromLatin1(ModoPicoCargaCompleta)))
        return MedePicoCargaCompleta();
    benchmark::Initialize(&argc, argv);
    Prepara();
    benchmark::RunSpecifiedBenchmarks();
    // Only benchmarks that ran have an entry here, so a filter on the command line shortens this
    // list.
    for (const auto& [nome, vezes] : medidas) {
        QStringList textos;
        for (const double s : vezes)
            textos.append(QString::number(s, 'f', 3));
        std::printf("%s: mediana %.3f s de %s\n", nome.c_str(), segundos[nome],
                    textos.join(QLatin1String(", ")).toUtf8().constData());
    }
    // Both names are checked first, because operator[] would insert a missing one as zero and the
    // ratio would mean nothing. A c/a of 2.00 says that the full refresh takes twice as long as
    // plain inserts.
    const auto razao = [](const char* x, const char* y) {
        if (segundos.count(x) && segundos.count(y))
            std::printf("%s/%s = %.2f\n", x, y, segundos[x] / segundos[y]);
    };
    razao("c", "a");
    razao("a", "l");
    razao("c", "l");
    razao("b", "c");
    razao("d", "c");
    razao("e", "c");
    razao("f", "c");
    razao("f", "d");
    razao("r", "d");
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("pico de memória do processo: %.0f MB; durante as atualizações (c a e): %.0f MB\n",
                double(uso.ru_maxrss) / 1024.0, MemoriaMb("VmHWM"));
    // Ends the substitute server and frees the answers before the child processes start; each
    // child builds its own. Nothing below may use dados.
    delete dados;
    benchmark::Shutdown();
    // The full refresh's own peak, when the full refresh was measured.
    if (segundos.count("c"))
        RelataPicoCargaCompleta();
    return 0;
}
