#pragma once

#include <QElapsedTimer>

#include <vector>

#include <QJsonObject>
#include <QSqlDatabase>

namespace orvik::testes {
class InstalacaoTeste;
class ServidorTeste;
} // namespace orvik::testes

namespace orvik::bench {

// The order server's bearer token for representative 1001.
QString TokenDemo(const testes::ServidorTeste& servidor);

// The full refresh answer of the substitute server for representative 1001, packed as the server sends it.
QJsonObject BuscaAtualizacaoDemo(const testes::ServidorTeste& servidor);

// Runs the program's full refresh with that answer into the database; false when it failed or showed an
// error (the first errors are printed).
bool RefrescaDemo(const QSqlDatabase& banco, const QJsonObject& envelope);

// Opens the installation's database as `conexao`, filled with the substitute server's data set (default
// 30,000 products and 500 customers; ORVIK_BENCH_PRODUTOS / ORVIK_BENCH_CLIENTES change it).
// ORVIK_BENCH_BANCO names a file that keeps the loaded database between runs: copied in when it exists,
// written by FechaBancoDemo otherwise. False when the load failed.
bool AbreBancoDemo(testes::InstalacaoTeste& instalacao, const QString& conexao);

// Closes `conexao` and keeps the database in ORVIK_BENCH_BANCO when it was loaded in this run.
void FechaBancoDemo(testes::InstalacaoTeste& instalacao, const QString& conexao);

// Milliseconds since the timer started, and the value at fraction p of the sorted values.
double Ms(const QElapsedTimer& relogio);
double Percentil(std::vector<double> valores, double p);

} // namespace orvik::bench
