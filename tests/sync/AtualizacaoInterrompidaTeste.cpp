/*
 * Checks that a refresh killed halfway leaves each product row either as it was or as the new
 * answer has it, and that a later refresh finishes the work. The parent test fills a database from
 * one server, then starts the other test as a child process that refreshes it from a second
 * server. Environment variables give the child its database and server, and the steps it prints
 * tell the parent when to kill it.
 */
#include "AmbienteAtualizacaoTeste.h"

#include "db/ConexaoFirebird.h"
#include "support/ProcessoFilho.h"

#include <QHash>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

const char* const VariavelBanco = "ORVIK_TESTE_FILHO_BANCO";
const char* const VariavelServidor = "ORVIK_TESTE_FILHO_SERVIDOR";
const QString PassoProdutos = QStringLiteral("Texto: Processando 21 de 29 tabelas");

// The refresh the parent test kills: run in a child process, every step printed, the batches of PRODUTOS
// slowed down so that the kill lands between them.
TEST(AtualizacaoInterrompidaFilho, AtualizaDevagar) {
    // Without the variable the test is part of an ordinary run and has no parent to kill it, so it
    // skips itself.
    if (qEnvironmentVariableIsEmpty(VariavelBanco))
        GTEST_SKIP() << "só como processo filho";
    const QString metodos = qEnvironmentVariable(VariavelServidor);
    ConexaoFirebird::Abre(QStringLiteral("filho"), qEnvironmentVariable(VariavelBanco));
    PassosGravados passos;
    bool emProdutos = false;
    passos.aoPasso = [&](const QString& passo) {
        // Once set, the flag stays set: the bar's steps are slowed from PRODUTOS on, while those
        // of the tables before it run at full speed.
        emProdutos = emProdutos || passo == PassoProdutos;
        // Printed before the pause, so the parent can read the step and kill within the 100 ms
        // that follow.
        AvisaPai(passo);
        if (emProdutos && passo.startsWith(QLatin1String("Progresso")))
            QThread::msleep(100);
    };
    MensageiroRoteirizado mensageiro;
    const AmbienteAtualizacao ambiente{QSqlDatabase::database(QStringLiteral("filho")),
                                       1001,
                                       TokenServidor(metodos),
                                       ChamadaHttp(metodos),
                                       passos,
                                       mensageiro};
    AtualizacaoTabelas(QStringLiteral("AtualizaGeral"), ambiente);
    ADD_FAILURE() << "o processo filho deveria ter sido terminado";
}

// Product id -> name and price, as a server answers.
QHash<QString, QString> Produtos(const QJsonArray& linhas) {
    QHash<QString, QString> produtos;
    for (const QJsonValue& linha : linhas) {
        const QJsonObject produto = linha.toObject();
        // The price is fixed to two decimals, as in the parent test's row comparison, so that 12.5
        // from the JSON and 12.50 from the database give the same text.
        produtos.insert(produto.value(QLatin1String("PRODUTO_ID")).toString(),
                        produto.value(QLatin1String("NOME_PRODUTO")).toString() + u'|' +
                            QString::number(produto.value(QLatin1String("PMC")).toDouble(), 'f', 2));
    }
    return produtos;
}

TEST(AtualizacaoInterrompida, AKilledRefreshLeavesCommittedBatchesAndTheNextRefreshCompletesIt) {
    const QStringList escala{QStringLiteral("--produtos"), QStringLiteral("1200")};
    const ServidorTeste anterior(escala);
    // The second seed makes the answers differ; without differing rows the two counts after the
    // kill would stay 0.
    const ServidorTeste novo(escala + QStringList{QStringLiteral("--semente"), QStringLiteral("2")});
    const auto produtosAnteriores = Produtos(LinhasServidor(anterior.Metodo({}), QStringLiteral("PRODUTOS")));
    const auto produtosNovos = Produtos(LinhasServidor(novo.Metodo({}), QStringLiteral("PRODUTOS")));

    BancoTeste banco;
    PassosGravados passos;
    MensageiroRoteirizado mensageiro;
    const auto atualiza = [&](const ServidorTeste& servidor) {
        const AmbienteAtualizacao ambiente{
            banco.Banco(), 1001,      TokenServidor(servidor.Metodo({})), ChamadaHttp(servidor.Metodo({})),
            passos,        mensageiro};
        return AtualizacaoTabelas(QStringLiteral("AtualizaGeral"), ambiente);
    };
    ASSERT_TRUE(atualiza(anterior).sucesso);
    banco.Fecha(); // one process at a time may open the file

    // The bar's first position after PRODUTOS begins, then two committed batches.
    ProcessoFilho filho(QStringLiteral("AtualizacaoInterrompidaFilho.AtualizaDevagar"),
                        {{QString::fromLatin1(VariavelBanco), banco.Arquivo()},
                         {QString::fromLatin1(VariavelServidor), novo.Metodo({})}});
    ASSERT_TRUE(filho.EsperaLinha(PassoProdutos)) << filho.Erros().toStdString();
    for (int lote = 0; lote < 3; ++lote)
        ASSERT_TRUE(filho.EsperaLinha(QStringLiteral("Progresso"))) << filho.Erros().toStdString();
    filho.Mata();

    banco.Abre();
    int comoAntes = 0;
    int comoDepois = 0;
    for (const QVariantList& linha :
         banco.Linhas(QStringLiteral("SELECT PRODUTO_ID, NOME_PRODUTO, PMC FROM PRODUTOS"))) {
        const QString id = linha.at(0).toString();
        const QString valor = linha.at(1).toString() + u'|' + QString::number(linha.at(2).toDouble(), 'f', 2);
        const bool antes = produtosAnteriores.value(id) == valor;
        const bool depois = produtosNovos.value(id) == valor;
        EXPECT_TRUE(antes || depois) << id.toStdString() << " " << valor.toStdString();
        // A row equal in both answers proves nothing about the moment of the kill, so it counts on
        // neither side.
        comoAntes += antes && !depois;
        comoDepois += depois && !antes;
    }
    EXPECT_GT(comoAntes, 0);  // the kill came before the last batch
    EXPECT_GT(comoDepois, 0); // and after the first ones were committed

    passos.passos.clear();
    EXPECT_TRUE(atualiza(novo).sucesso);
    // A second run with nothing to write or delete shows that the one before it completed the
    // tables, PRODUTOS and those after it.
    const ResultadoAtualizacao repetida = atualiza(novo);
    for (const ResumoTabela& resumo : repetida.tabelas)
        EXPECT_EQ(resumo.gravadas + resumo.apagadas, 0) << resumo.tabela.toStdString();
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).toInt(), produtosNovos.size());
}

} // namespace
} // namespace orvik::testes
