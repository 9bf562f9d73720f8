#include "app/EnderecoServidor.h"
#include "db/ConexaoFirebird.h"
#include "platform/InstanciaUnica.h"
#include "support/InstalacaoTeste.h"
#include "support/ServidorTeste.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

#ifdef ORVIK_PROGRAMA

const QString Titulo = QStringLiteral("Torvane Brenal Distribuidora");

// An installed representative whose every exchange meets a server that answers after a minute.
void PreparaInstalacao(const InstalacaoTeste& instalacao, const ServidorTeste& servidor) {
    const QString programa = instalacao.Caminho(QStringLiteral("Orvik"));
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(ORVIK_PROGRAMA), programa));
    QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner);
    instalacao.DefineEmpresa(QStringLiteral("Brenal Distribuidora"));
    instalacao.CopiaBancoModelo();
    instalacao.EscreveArquivo(QStringLiteral("Instalacao.ini"),
                              "[Central]\nEndereco=" + servidor.Base().toUtf8() +
                                  "\nSenha=demo-central\n[ServidorPedidos]\nSenha=demo-api\n");
    const QString conexao = QStringLiteral("encerramento");
    ConexaoFirebird::Abre(conexao, instalacao.Caminho(QStringLiteral("db/DB.FBD")));
    {
        QSqlQuery comando(QSqlDatabase::database(conexao, false));
        comando.prepare(QStringLiteral(
            "update parametros set usuario_id=1001, tipo_conexao='Externa', endereco_conexao=:e"));
        comando.bindValue(QStringLiteral(":e"),
                          CodificaEndereco(QStringLiteral("127.0.0.1"), servidor.Porta(), 7));
        ASSERT_TRUE(comando.exec());
    }
    ConexaoFirebird::Fecha(conexao);
    servidor.Controle("POST", QStringLiteral("/controle/falhas"),
                      {{QStringLiteral("Metodo"), QStringLiteral("*")},
                       {QStringLiteral("Tipo"), QStringLiteral("atraso")},
                       {QStringLiteral("AtrasoMs"), 60000}});
}

TEST(EncerramentoPrograma, ATerminatedProgramEndsPromptlyDuringASlowExchangeAndFreesItsTitle) {
    const InstalacaoTeste instalacao;
    const ServidorTeste servidor;
    PreparaInstalacao(instalacao, servidor);
    if (testing::Test::HasFatalFailure())
        return;

    QProcess programa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programa.setProcessEnvironment(ambiente);
    programa.setWorkingDirectory(instalacao.Raiz());
    programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    programa.start(instalacao.Caminho(QStringLiteral("Orvik")), {});
    ASSERT_TRUE(programa.waitForStarted());

    // The worker is waiting on the server once the server has its request.
    const QDeadlineTimer inicio(60000);
    while (servidor.Controle("GET", QStringLiteral("/controle/requisicoes"))
               .value(QLatin1String("Requisicoes"))
               .toArray()
               .isEmpty() &&
           programa.state() == QProcess::Running && !inicio.hasExpired())
        QThread::msleep(50);
    ASSERT_EQ(programa.state(), QProcess::Running);
    InstanciaUnica outra(Titulo);
    ASSERT_TRUE(outra.PedeParaMostrar()); // the program holds its title

    const qint64 processo = programa.processId();
    ASSERT_GT(processo, 0);
    ASSERT_EQ(::kill(static_cast<pid_t>(processo), SIGTERM), 0);
    // A bound for a loaded machine; the program allows itself about two seconds.
    const bool terminou = programa.waitForFinished(10000);
    if (!terminou) {
        programa.kill();
        programa.waitForFinished();
    }
    EXPECT_TRUE(terminou);
    EXPECT_FALSE(outra.PedeParaMostrar());
    EXPECT_TRUE(outra.Registra());

    // What was committed before is still there.
    const QString conexao = QStringLiteral("encerramento_depois");
    ConexaoFirebird::Abre(conexao, instalacao.Caminho(QStringLiteral("db/DB.FBD")));
    {
        QSqlQuery consulta(QSqlDatabase::database(conexao, false));
        ASSERT_TRUE(consulta.exec(QStringLiteral("SELECT USUARIO_ID FROM PARAMETROS")));
        ASSERT_TRUE(consulta.next());
        EXPECT_EQ(consulta.value(0).toInt(), 1001);
    }
    ConexaoFirebird::Fecha(conexao);
}

#endif

} // namespace
} // namespace orvik::testes
