#include "AmbienteAtualizacaoTeste.h"

#include "db/ConexaoFirebird.h"
#include "db/TransacaoEscrita.h"
#include "support/RelogioTeste.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace orvik::testes {
namespace {

// What a screen writing an order line meets while the worker refreshes.
struct Escritas {
    qint64 maiorEsperaMs = 0;
    int escritas = 0;
    QStringList falhas;
};

// Writes a line of the open order over and over on its own connection, as the order form does, timing how
// long each write waits for the write lock, until `parar`.
Escritas EscreveAte(const QString& arquivo, const std::atomic<bool>& parar) {
    Escritas resultado;
    const QString nome = QStringLiteral("escritor_tela");
    {
        const QSqlDatabase banco = ConexaoFirebird::Abre(nome, arquivo);
        while (!parar) {
            QElapsedTimer espera;
            espera.start();
            const QString erro = EscreveEmTransacao(banco, [&] {
                resultado.maiorEsperaMs = qMax(resultado.maiorEsperaMs, espera.elapsed());
                QSqlQuery comando(banco);
                comando.prepare(
                    QStringLiteral("UPDATE PRODUTOS SET QUANTIDADE = ? WHERE PRODUTO_ID = '0010001'"));
                comando.bindValue(0, resultado.escritas % 7 + 1);
                return comando.exec() ? QString() : comando.lastError().text();
            });
            if (!erro.isEmpty())
                resultado.falhas.append(erro);
            ++resultado.escritas;
            QThread::msleep(20);
        }
    }
    ConexaoFirebird::Fecha(nome);
    return resultado;
}

// At the demo's full scale the follow-ups of the stock table once held the lock for tens of seconds.
TEST(EscritaDuranteAtualizacao, AScreenWriterNeverWaitsLongForTheWriteLockNorMeetsAConflict) {
    RelogioTeste relogio{QDateTime::currentDateTime()};
    ServidorTeste servidor({QStringLiteral("--produtos"), QStringLiteral("30000")});
    BancoTeste banco;
    PassosGravados passos;
    MensageiroRoteirizado mensageiro;
    const AmbienteAtualizacao ambiente{
        banco.Banco(), 1001,      TokenServidor(servidor.Metodo({})), ChamadaHttp(servidor.Metodo({})),
        passos,        mensageiro};
    ASSERT_TRUE(AtualizacaoTabelas(QStringLiteral("AtualizaGeral"), ambiente).sucesso);
    // Every product was out of stock and had arrived before: the next refresh replaces every arrival.
    banco.Executa(QStringLiteral("DELETE FROM ESTOQUE_NOVO"));
    banco.Executa(QStringLiteral("INSERT INTO ESTOQUE_NOVO (PRODUTO_ID, QUANTIDADE, DATA_HORA_ATUALIZACAO) "
                                 "SELECT PRODUTO_ID, 1, CURRENT_TIMESTAMP - 1 FROM ESTOQUE"));
    banco.Executa(QStringLiteral("UPDATE ESTOQUE SET QUANTIDADE = 0"));
    banco.Executa(QStringLiteral("UPDATE PRODUTOS SET NOME_PRODUTO = 'X'"));
    const qint64 produtos = banco.Valor(QStringLiteral("SELECT COUNT(*) FROM ESTOQUE")).toLongLong();

    std::atomic<bool> parar = false;
    Escritas escritas;
    std::thread escritor([&] { escritas = EscreveAte(banco.Arquivo(), parar); });
    const ResultadoAtualizacao resultado = AtualizacaoTabelas(QStringLiteral("AtualizaGeral"), ambiente);
    parar = true;
    escritor.join();

    EXPECT_TRUE(resultado.sucesso);
    EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << mensageiro.Textos().join(u'\n').toStdString();
    EXPECT_GT(escritas.escritas, 0);
    EXPECT_TRUE(escritas.falhas.isEmpty()) << escritas.falhas.join(u'\n').toStdString();
    // At most about one batch or step of the refresh. On a disk shared with other work one 250-row batch
    // alone (the engine's execute and forced-write commit) was seen to take 0.9 s; an unfair lock or a long
    // step made the screen wait 1.5 to 2.6 s and more.
    EXPECT_LT(escritas.maiorEsperaMs, 1000);
    // The refresh did its work meanwhile: every product with stock arrived again.
    const QString agora = relogio.Agora().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    EXPECT_EQ(
        banco
            .Valor(QStringLiteral("SELECT COUNT(*) FROM ESTOQUE_NOVO WHERE DATA_HORA_ATUALIZACAO = '%1'")
                       .arg(agora))
            .toLongLong(),
        banco.Valor(QStringLiteral("SELECT COUNT(*) FROM ESTOQUE WHERE QUANTIDADE > 0")).toLongLong());
    EXPECT_EQ(
        banco.Valor(QStringLiteral("SELECT COUNT(*) FROM ESTOQUE_TEMP WHERE QUANTIDADE = 0")).toLongLong(),
        produtos);
}

} // namespace
} // namespace orvik::testes
