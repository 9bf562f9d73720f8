/*
 * Interrupts a migration and checks that the next run still delivers the open order and the
 * converted order numbers. One test replays the first statements of a conversion by hand, and the
 * other kills a child process that is running MigracaoInterrompidaFilho.Migra. PreparaBancoAntigo
 * builds the starting database, Migra does the rerun and Guardado reads back what must have
 * survived. The helpers share one connection name, so each step has to close the connection before
 * the next one opens the file.
 */
#include "db/Migracao.h"

#include "db/CatalogoTeste.h"
#include "db/ConexaoFirebird.h"
#include "db/ProgressoRegistrado.h"
#include "support/InstalacaoTeste.h"
#include "support/LinhasConsulta.h"
#include "support/MensageiroRoteirizado.h"
#include "support/ProcessoFilho.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

using namespace orvik;
using namespace orvik::testes;

namespace {

const QString Versao = QStringLiteral("2.0.0.0");
// Carries the database path to the child process. When it is empty, as in an ordinary run of the
// suite, the child test skips itself.
const char* const VariavelBanco = "ORVIK_TESTE_MIGRA_BANCO";
const QString NomeConexao = QStringLiteral("migracao_interrompida");
// Order lines of the open order and the order numbers a type conversion must keep.
const QList<QVariantList> PedidoAberto = {{QStringLiteral("10"), 3}, {QStringLiteral("11"), 5}};
// The same orders that PreparaBancoAntigo inserts with the texts '123' and '456', here as numbers.
const QList<QVariantList> PedidosServidor = {{1, 123}, {2, 456}};

QSqlDatabase Abre(const QString& arquivo) {
    return ConexaoFirebird::Abre(NomeConexao, arquivo);
}

void Fecha() {
    ConexaoFirebird::Fecha(NomeConexao);
}

// A database of an older version: an open order in PRODUTOS and PEDIDO.PEDIDO_SERVIDOR still text.
QString PreparaBancoAntigo(const InstalacaoTeste& instalacao) {
    instalacao.CopiaBancoModelo();
    const QString arquivo = instalacao.Caminho(QStringLiteral("db/DB.FBD"));
    {
        // The inner block ends this handle before Fecha closes the connection by name. The other
        // blocks of this kind in the file are there for the same reason.
        const QSqlDatabase banco = Abre(arquivo);
        // The stamp is set to a version other than Versao so that the migration has work to do.
        // PEDIDO_SERVIDOR is dropped and added again as text before the orders are inserted.
        // Product 12 has no quantity, so it must not show up as part of the open order.
        for (const char* sql :
             {"UPDATE PARAMETROS SET VERSAO = '1.0.0.0'", "ALTER TABLE PEDIDO DROP PEDIDO_SERVIDOR",
              "ALTER TABLE PEDIDO ADD PEDIDO_SERVIDOR VARCHAR(20)",
              "INSERT INTO PEDIDO (PEDIDO_ID, PEDIDO_SERVIDOR) VALUES (1, '123')",
              "INSERT INTO PEDIDO (PEDIDO_ID, PEDIDO_SERVIDOR) VALUES (2, '456')",
              "INSERT INTO PRODUTOS (PRODUTO_ID, QUANTIDADE) VALUES ('10', 3)",
              "INSERT INTO PRODUTOS (PRODUTO_ID, QUANTIDADE) VALUES ('11', 5)",
              "INSERT INTO PRODUTOS (PRODUTO_ID) VALUES ('12')"})
            Catalogo::Executa(banco, QLatin1String(sql));
    }
    Fecha();
    return arquivo;
}

bool Migra(const QString& arquivo, MensageiroRoteirizado& mensageiro) {
    ProgressoRegistrado progresso;
    bool concluida = false;
    {
        // The migration object holds the connection handle, so it has to be gone before Fecha.
        Migracao migracao(Abre(arquivo), mensageiro, progresso, Versao);
        concluida = migracao.Migrar();
    }
    Fecha();
    return concluida;
}

// The open order, wherever it waits, and the converted order numbers.
std::pair<QList<QVariantList>, QList<QVariantList>> Guardado(const QString& arquivo) {
    std::pair<QList<QVariantList>, QList<QVariantList>> guardado;
    {
        const QSqlDatabase banco = Abre(arquivo);
        // The order may be in either table, depending on how far the migration got. UNION ALL
        // keeps duplicates, so a line present in both tables appears twice and fails the
        // comparison.
        guardado.first =
            Linhas(banco, QStringLiteral("SELECT PRODUTO_ID, QUANTIDADE FROM PRODUTOS_TEMP WHERE "
                                         "QUANTIDADE > 0 UNION ALL SELECT PRODUTO_ID, QUANTIDADE FROM "
                                         "PRODUTOS WHERE QUANTIDADE > 0 ORDER BY 1"));
        guardado.second =
            Linhas(banco, QStringLiteral("SELECT PEDIDO_ID, PEDIDO_SERVIDOR FROM PEDIDO ORDER BY 1"));
    }
    Fecha();
    // Brings the values to the QString and int of the expected lists, so the comparison does not
    // depend on the type the driver picks for a NUMERIC column.
    for (QVariantList& linha : guardado.first)
        linha = {linha.at(0).toString(), linha.at(1).toInt()};
    for (QVariantList& linha : guardado.second)
        linha = {linha.at(0).toInt(), linha.at(1).toInt()};
    return guardado;
}

// A conversion stopped between its statements: the rerun finishes the copy from the old column.
TEST(MigracaoInterrompida, ARerunFinishesAConversionStoppedHalfWay) {
    // In both cases the values exist only in XPEDIDO_SERVIDOR. In the second, the new column
    // already has its final type but is empty, so looking at the type alone would take the
    // conversion for finished.
    const struct {
        const char* caso;
        QStringList feitos;
    } casos[] = {
        {"renomeada", {QStringLiteral("ALTER TABLE PEDIDO ALTER PEDIDO_SERVIDOR TO XPEDIDO_SERVIDOR")}},
        {"nova coluna vazia",
         {QStringLiteral("ALTER TABLE PEDIDO ALTER PEDIDO_SERVIDOR TO XPEDIDO_SERVIDOR"),
          QStringLiteral("ALTER TABLE PEDIDO ADD PEDIDO_SERVIDOR NUMERIC(10)")}},
    };
    for (const auto& caso : casos) {
        InstalacaoTeste instalacao;
        const QString arquivo = PreparaBancoAntigo(instalacao);
        {
            const QSqlDatabase banco = Abre(arquivo);
            for (const QString& sql : caso.feitos)
                Catalogo::Executa(banco, sql);
        }
        Fecha();
        MensageiroRoteirizado mensageiro;
        EXPECT_TRUE(Migra(arquivo, mensageiro)) << caso.caso;
        EXPECT_EQ(Guardado(arquivo).second, PedidosServidor) << caso.caso;
        {
            const QSqlDatabase banco = Abre(arquivo);
            EXPECT_EQ(Catalogo::Coluna(banco, QStringLiteral("PEDIDO"), QStringLiteral("PEDIDO_SERVIDOR")),
                      QStringLiteral("NUMERIC(10)"))
                << caso.caso;
            // The temporary column must be gone as well, since its presence is the trace of a
            // conversion that has not ended.
            EXPECT_TRUE(Catalogo::Coluna(banco, QStringLiteral("PEDIDO"), QStringLiteral("XPEDIDO_SERVIDOR"))
                            .isEmpty())
                << caso.caso;
        }
        Fecha();
    }
}

// Sends each progress text to the parent process, which waits for one of them to know how far the
// child has got. The bar calls carry nothing the parent uses.
class ProgressoImpresso final : public ProgressoMigracao {
public:
    void MostraTexto(const QString& texto) override { AvisaPai(texto); }
    void DefineFaixa(int) override {}
    void DefinePosicao(int) override {}
    void Repinta() override {}
};

// The migration the parent test kills.
TEST(MigracaoInterrompidaFilho, Migra) {
    if (qEnvironmentVariableIsEmpty(VariavelBanco))
        GTEST_SKIP() << "só como processo filho";
    MensageiroRoteirizado mensageiro;
    ProgressoImpresso progresso;
    Migracao migracao(Abre(qEnvironmentVariable(VariavelBanco)), mensageiro, progresso, Versao);
    // Sent once the database is open and before Migrar starts, so a parent that waits for this
    // line counts its delay from the start of the migration.
    AvisaPai(QStringLiteral("migrando"));
    migracao.Migrar();
    AvisaPai(QStringLiteral("migrado"));
}

// A migration killed anywhere, then run again: the open order and the converted values are all kept.
TEST(MigracaoInterrompida, AMigrationKilledAnywhereKeepsTheOpenOrderAtTheRerun) {
    InstalacaoTeste instalacao;
    const QString arquivo = PreparaBancoAntigo(instalacao);
    const QString antigo = instalacao.Caminho(QStringLiteral("db/ANTIGO.FBD"));
    // The copy is taken while no connection is open, and each attempt starts again from it.
    ASSERT_TRUE(QFile::copy(arquivo, antigo));
    int intactos = 0;
    int duranteMigracao = 0;
    const int tentativas = TentativasMorte();
    for (int tentativa = 0; tentativa < tentativas; ++tentativa) {
        // QFile::copy refuses to overwrite, so the file left by the previous attempt has to go
        // first.
        QFile::remove(arquivo);
        ASSERT_TRUE(QFile::copy(antigo, arquivo));
        {
            ProcessoFilho filho(QStringLiteral("MigracaoInterrompidaFilho.Migra"),
                                {{QString::fromLatin1(VariavelBanco), arquivo}});
            // Past the clean pass: PRODUTOS emptied, the order in PRODUTOS_TEMP alone.
            ASSERT_TRUE(filho.EsperaLinha(tentativa == 0 ? QStringLiteral("Atualizando 1 de")
                                                         : QStringLiteral("migrando")))
                << filho.Erros().toStdString();
            // Attempt 0 has already waited for the update pass, where the order is most exposed,
            // while the others count from the start. The kills thus fall at different points of
            // the migration.
            EsperaAleatoria(tentativa, 2000);
            filho.Mata();
        }
        // A migration that ended before the kill leaves nothing to do: no error, the stamp already set.
        MensageiroRoteirizado mensageiro;
        const bool migrou = Migra(arquivo, mensageiro);
        EXPECT_TRUE(mensageiro.mensagens.isEmpty()) << "tentativa " << tentativa;
        // Migra gives false both for an error and for nothing to do. No message was expected
        // above, so the stamp must prove that it is the second case.
        if (!migrou) {
            const QSqlDatabase banco = Abre(arquivo);
            EXPECT_EQ(Catalogo::Texto(banco, QStringLiteral("SELECT VERSAO FROM PARAMETROS")),
                      QStringList{Versao})
                << "tentativa " << tentativa;
        }
        Fecha();
        // The bool adds 1 when the rerun had something to migrate, which means that the kill came
        // before the child had finished.
        duranteMigracao += migrou;
        const auto guardado = Guardado(arquivo);
        EXPECT_EQ(guardado.first, PedidoAberto) << "tentativa " << tentativa;
        EXPECT_EQ(guardado.second, PedidosServidor) << "tentativa " << tentativa;
        // The sum is applied last, so an attempt adds 1 only when both the order and the numbers
        // match.
        intactos += guardado.first == PedidoAberto && guardado.second == PedidosServidor;
    }
    std::printf(
        "migração interrompida: %d de %d reexecuções com o pedido aberto e os valores, %d mortes durante a "
        "migração\n",
        intactos, tentativas, duranteMigracao);
}

} // namespace
