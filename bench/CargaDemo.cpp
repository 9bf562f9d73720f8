/*
 * Fills a Firebird database with the substitute server's data set and gives the benchmarks two
 * helpers for timing. AbreBancoDemo either copies in a kept file or starts from the model
 * database, fetches the server's full answer with a newly requested token and hands it to
 * RefrescaDemo. That runs the program's own table refresh, with the request step replaced by a
 * procedure that returns the ready answer. FechaBancoDemo comes last, with the same installation
 * and connection name, since it copies the database file once the connection is closed.
 */
#include "CargaDemo.h"

#include <algorithm>

#include "app/Mensageiro.h"
#include "db/ConexaoFirebird.h"
#include "support/ClienteHttpTeste.h"
#include "support/InstalacaoTeste.h"
#include "support/ServidorTeste.h"
#include "sync/AtualizacaoTabelas.h"
#include "sync/ConsultaTabela.h"
#include "sync/ListaTabelas.h"
#include "sync/PassosAtualizacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace orvik::bench {

namespace {

class PassosMudos final : public PassosAtualizacao {
public:
    void TextoAtualizacao(const QString&) override {}
    void DefineProgresso(int, int) override {}
    void AbreDescontoAdicional() override {}
    void AbreCupons() override {}
    void AbreFaltas() override {}
};

class MensageiroContador final : public Mensageiro {
public:
    int erros = 0;
    Botao ExibirMensagem(const QString& texto, TipoMensagem, Botoes, Botao padrao, int) override {
        // Each message counts, but only the first two are printed, so a refresh that fails row
        // after row does not flood stderr.
        if (++erros < 3)
            std::fprintf(stderr, "erro: %s\n", texto.toUtf8().constData());
        return padrao;
    }
    Botao ExibirMensagemTempo(const QString&, int, TipoMensagem, Botao padrao, int, Botoes) override {
        return padrao;
    }
    void MostraMensagem(const QString&) override {}
};

QByteArray Json(const QJsonObject& objeto) {
    return QJsonDocument(objeto).toJson(QJsonDocument::Compact);
}

} // namespace

QString TokenDemo(const testes::ServidorTeste& servidor) {
    return testes::Requisita(
               "POST", servidor.Metodo(QStringLiteral("Login")),
               Json({{"User", "Torvane"}, {"Pas", "demo-api"}, {"UsuarioId", "1001"}, {"Cnpj", "N"}}))
        .Objeto()
        .value(QLatin1String("authorization"))
        .toString();
}

QJsonObject BuscaAtualizacaoDemo(const testes::ServidorTeste& servidor) {
    QJsonArray descritores;
    for (const QString& tabela : ListaTabelas())
        descritores.append(MontaConsultaTabela(tabela, 1001));
    return testes::Requisita("POST", servidor.Metodo(QStringLiteral("BuscaAtualizacao")),
                             Json({{"Atualizacoes", descritores}}), TokenDemo(servidor), 300000)
        .Objeto();
}

bool RefrescaDemo(const QSqlDatabase& banco, const QJsonObject& envelope) {
    PassosMudos passos;
    MensageiroContador mensageiro;
    const AmbienteAtualizacao ambiente{
        banco,
        1001,
        QStringLiteral("token"),
        [&envelope](const QString&, const QJsonObject&, const QString&) { return std::optional(envelope); },
        passos,
        mensageiro};
    // The left operand runs the whole refresh before erros is read, so a refresh that ends well
    // but showed a message still counts as failed.
    return AtualizacaoTabelas(QStringLiteral("AtualizaGeral"), ambiente).sucesso && mensageiro.erros == 0;
}

namespace {

QString BancoDaInstalacao(testes::InstalacaoTeste& instalacao) {
    return instalacao.Caminho(QStringLiteral("db/DB.FBD"));
}

} // namespace

bool AbreBancoDemo(testes::InstalacaoTeste& instalacao, const QString& conexao) {
    const QString guardado = qEnvironmentVariable("ORVIK_BENCH_BANCO");
    const QString arquivo = BancoDaInstalacao(instalacao);
    // A reused file decides the data set: the product and customer variables are then not read,
    // and no server is started.
    const bool reaproveita = !guardado.isEmpty() && QFile::exists(guardado);
    if (reaproveita) {
        QDir().mkpath(QFileInfo(arquivo).path());
        QFile::copy(guardado, arquivo);
    } else {
        instalacao.CopiaBancoModelo();
    }
    ConexaoFirebird::Abre(conexao, arquivo);
    if (reaproveita)
        return true;
    testes::ServidorTeste servidor(QStringList{
        QStringLiteral("--produtos"), qEnvironmentVariable("ORVIK_BENCH_PRODUTOS", QStringLiteral("30000")),
        QStringLiteral("--clientes"), qEnvironmentVariable("ORVIK_BENCH_CLIENTES", QStringLiteral("500"))});
    const QSqlDatabase banco = QSqlDatabase::database(conexao);
    return RefrescaDemo(banco, BuscaAtualizacaoDemo(servidor));
}

void FechaBancoDemo(testes::InstalacaoTeste& instalacao, const QString& conexao) {
    ConexaoFirebird::Fecha(conexao);
    const QString guardado = qEnvironmentVariable("ORVIK_BENCH_BANCO");
    // An existing file is never overwritten, so a kept database stays as its first run left it
    // until someone deletes it.
    if (!guardado.isEmpty() && !QFile::exists(guardado))
        QFile::copy(BancoDaInstalacao(instalacao), guardado);
}

double Ms(const QElapsedTimer& relogio) {
    return double(relogio.nsecsElapsed()) / 1e6;
}

double Percentil(std::vector<double> valores, double p) {
    std::sort(valores.begin(), valores.end());
    // Rounds to the nearest position: with p = 0.5, three values give int(1.5) = 1, the middle
    // one, and four give int(2.0) = 2, the upper of the two middle ones. The vector must hold at
    // least one value, because size() - 1 is unsigned.
    const size_t i = std::min(valores.size() - 1, size_t(p * double(valores.size() - 1) + 0.5));
    return valores[i];
}

} // namespace orvik::bench
