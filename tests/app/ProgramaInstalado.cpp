/*
 * Sets up and starts the real program for tests that need it running. InstalaPrograma must come
 * first, since it puts the executable, settings and database in place; IniciaAteJanelaPrincipal
 * then launches it and polls the test server for the first request. Both sides meet in the
 * installation's folder, which also serves as the temporary folder of the program and, through
 * PastaTemporariaDoPrograma, of the test process.
 */
#include "app/ProgramaInstalado.h"

#include "app/EnderecoServidor.h"
#include "db/ConexaoFirebird.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

namespace orvik::testes {

#ifdef ORVIK_PROGRAMA

void InstalaPrograma(const InstalacaoTeste& instalacao, const ServidorTeste& servidor) {
    const QString programa = instalacao.Caminho(QStringLiteral("Orvik"));
    // QFile::copy does not overwrite, so a second installation into the same folder fails here.
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(ORVIK_PROGRAMA), programa));
    QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner);
    instalacao.DefineEmpresa(QStringLiteral("Brenal Distribuidora"));
    instalacao.CopiaBancoModelo();
    instalacao.EscreveArquivo(QStringLiteral("Instalacao.ini"),
                              "[Central]\nEndereco=" + servidor.Base().toUtf8() +
                                  "\nSenha=demo-central\n[ServidorPedidos]\nSenha=demo-api\n");
    const QString conexao = QStringLiteral("programa_instalado");
    ConexaoFirebird::Abre(conexao, instalacao.Caminho(QStringLiteral("db/DB.FBD")));
    {
        // The inner block destroys the query before its connection is closed. The false argument
        // takes the connection as it is, without trying to open it.
        QSqlQuery comando(QSqlDatabase::database(conexao, false));
        comando.prepare(QStringLiteral(
            "update parametros set usuario_id=1001, tipo_conexao='Externa', endereco_conexao=:e"));
        // The address column holds the encoded form, so the program has to decode it to find this
        // server's port.
        comando.bindValue(QStringLiteral(":e"),
                          CodificaEndereco(QStringLiteral("127.0.0.1"), servidor.Porta(), 7));
        ASSERT_TRUE(comando.exec());
    }
    ConexaoFirebird::Fecha(conexao);
}

bool IniciaAteJanelaPrincipal(QProcess& programa, const InstalacaoTeste& instalacao,
                              const ServidorTeste& servidor) {
    // The system environment is the base, so variables such as library paths survive; the
    // offscreen platform removes the need for a display.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("TMPDIR"), instalacao.Raiz());
    programa.setProcessEnvironment(ambiente);
    programa.setWorkingDirectory(instalacao.Raiz());
    programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    programa.start(instalacao.Caminho(QStringLiteral("Orvik")), {});
    if (!programa.waitForStarted())
        return false;
    const QDeadlineTimer inicio(60000);
    // The wait relies on the server's request list being empty beforehand: an earlier request
    // would end it at once. Giving up as soon as the program has ended avoids sitting out the full
    // minute.
    while (servidor.Controle("GET", QStringLiteral("/controle/requisicoes"))
               .value(QLatin1String("Requisicoes"))
               .toArray()
               .isEmpty()) {
        if (programa.state() != QProcess::Running || inicio.hasExpired())
            return false;
        QThread::msleep(50);
    }
    // The program may have sent its request and ended since the last look.
    return programa.state() == QProcess::Running;
}

PastaTemporariaDoPrograma::PastaTemporariaDoPrograma(const InstalacaoTeste& instalacao) {
    // An unset variable and one set to an empty text are different states; the optional keeps them
    // apart so that the destructor can restore either.
    if (qEnvironmentVariableIsSet("TMPDIR"))
        anterior_ = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(instalacao.Raiz()));
}

PastaTemporariaDoPrograma::~PastaTemporariaDoPrograma() {
    if (anterior_)
        qputenv("TMPDIR", *anterior_);
    else
        qunsetenv("TMPDIR");
}

#endif

} // namespace orvik::testes
