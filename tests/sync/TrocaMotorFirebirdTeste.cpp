#include "AmbienteArquivos.h"

#include "app/PreparacaoInstalacao.h"
#include "db/ConexaoFirebird.h"
#include "db/TDM.h"
#include "support/MensageiroRoteirizado.h"
#include "sync/TrocaMotorFirebird.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

const QStringList ArquivosMotor = {QStringLiteral("plugins\\engine12.dll"), QStringLiteral("fbclient.dll"),
                                   QStringLiteral("intl\\fbintl.conf")};

QString VersaoDoMotor(const AmbienteComunicacao& ambiente) {
    QSqlQuery consulta(ambiente.contexto->Banco());
    consulta.exec(QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE"));
    return consulta.next() ? consulta.value(0).toString() : QString();
}

int Produtos(const QString& arquivo) {
    const QString nome = QStringLiteral("contagem");
    int linhas = -1;
    {
        QSqlQuery consulta(ConexaoFirebird::Abre(nome, arquivo));
        if (consulta.exec(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")) && consulta.next())
            linhas = consulta.value(0).toInt();
    }
    ConexaoFirebird::Fecha(nome);
    return linhas;
}

TEST(TrocaMotor, AnotherEngineVersionIsBackedUpReplacedRestoredAndTakenOverAtTheNextStart) {
    AmbienteArquivos arquivos;
    AmbienteComunicacao& ambiente = *arquivos.ambiente;
    ambiente.Sql(QStringLiteral("insert into produtos (produto_id) values (1)"));
    ambiente.Sql(QStringLiteral("insert into produtos (produto_id) values (2)"));
    ambiente.instalacao.EscreveArquivo(QStringLiteral("plugins/engine12.dll"), "antigo");
    ambiente.instalacao.EscreveArquivo(QStringLiteral("icudt30.dll"), "icu antigo");
    for (const QString& nome : ArquivosMotor)
        arquivos.Publica(QStringLiteral("firebird"),
                         QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/')), "novo " + nome.toUtf8());

    TrocaMotorFirebird troca(QStringLiteral("0.0.1"), ArquivosMotor, QStringLiteral("/programa/Orvik"));
    EXPECT_FALSE(troca.Executa(*ambiente.contexto, QStringLiteral("AtualizaGeral")));

    EXPECT_TRUE(arquivos.Existe(QStringLiteral("db/DB.FBK")));
    EXPECT_EQ(Produtos(ambiente.instalacao.Caminho(QStringLiteral("db/DB25.FBD"))), 2);
    EXPECT_EQ(ambiente.instalacao.LeArquivo(QStringLiteral("plugins/Deletarengine12.dll")),
              QByteArray("antigo"));
    EXPECT_EQ(ambiente.instalacao.LeArquivo(QStringLiteral("plugins/engine12.dll")),
              QByteArray("novo plugins\\engine12.dll"));
    EXPECT_EQ(ambiente.instalacao.LeArquivo(QStringLiteral("intl/fbintl.conf")),
              QByteArray("novo intl\\fbintl.conf"));
    EXPECT_EQ(ambiente.instalacao.LeArquivo(QStringLiteral("Deletaricudt30.dll")), QByteArray("icu antigo"));
    EXPECT_EQ(Produtos(ambiente.instalacao.Caminho(QStringLiteral("db/DB_BACKUP.FBD"))), 2);
    EXPECT_TRUE(ambiente.passos.Com(QStringLiteral("ExibeErro")).isEmpty());
    EXPECT_EQ(ambiente.passos.Com(QStringLiteral("ReiniciaAplicacao")),
              QStringList{QStringLiteral("ReiniciaAplicacao:/programa/Orvik")});

    // The next start: the restored database is taken over and what was set aside is deleted.
    ambiente.Sql(QStringLiteral("delete from produtos"));
    ConexaoFirebird::Fecha(QStringLiteral("comunica_teste"));
    PreparacaoInstalacao::ApagaSobrasAtualizacao();
    PreparacaoInstalacao::ApagaSobrasFirebird();
    {
        MensageiroRoteirizado mensageiro;
        TDM dm(mensageiro);
        ASSERT_TRUE(dm.DataModuleCreate());
        QSqlQuery consulta(dm.conexao());
        ASSERT_TRUE(consulta.exec(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")) && consulta.next());
        EXPECT_EQ(consulta.value(0).toInt(), 2);
    }
    EXPECT_FALSE(arquivos.Existe(QStringLiteral("db/DB_BACKUP.FBD")));
    EXPECT_FALSE(arquivos.Existe(QStringLiteral("plugins/Deletarengine12.dll")));
    EXPECT_FALSE(arquivos.Existe(QStringLiteral("Deletaricudt30.dll")));
    EXPECT_TRUE(arquivos.Existe(QStringLiteral("plugins/engine12.dll")));
}

TEST(TrocaMotor, TheEngineOfTheBuildWithoutAnOldClientLibrarySucceedsAtOnce) {
    AmbienteArquivos arquivos;
    TrocaMotorFirebird troca(VersaoDoMotor(*arquivos.ambiente), ArquivosMotor,
                             QStringLiteral("/programa/Orvik"));
    EXPECT_TRUE(troca.Executa(*arquivos.ambiente->contexto, QStringLiteral("AtualizaGeral")));
    EXPECT_TRUE(arquivos.MetodosPedidos().isEmpty());
    EXPECT_FALSE(arquivos.Existe(QStringLiteral("db/DB.FBK")));
}

TEST(TrocaMotor, AnOldClientLibraryBesideTheCurrentEngineIsSetAsideWithARestart) {
    AmbienteArquivos arquivos;
    arquivos.ambiente->instalacao.EscreveArquivo(QStringLiteral("gds32.dll"), "antigo");
    TrocaMotorFirebird troca(VersaoDoMotor(*arquivos.ambiente), ArquivosMotor,
                             QStringLiteral("/programa/Orvik"));
    EXPECT_FALSE(troca.Executa(*arquivos.ambiente->contexto, QStringLiteral("AtualizaGeral")));
    EXPECT_TRUE(arquivos.Existe(QStringLiteral("Deletargds32.dll")));
    EXPECT_FALSE(arquivos.Existe(QStringLiteral("gds32.dll")));
    EXPECT_EQ(arquivos.ambiente->passos.Com(QStringLiteral("ReiniciaAplicacao")).size(), 1);
}

} // namespace
} // namespace orvik::testes
