/*
 * Checks how the installation's settings file is read, written and protected, and how its problems
 * are worded for the user. An InstalacaoTeste comes first in each test because the path of the
 * file resolves into the folder it provides. Reading returns an object in every case here: what is
 * missing is reported in its problema text, and users and region codes have built-in values.
 */
#include "support/InstalacaoTeste.h"
#include "sync/ConfiguracaoInstalacao.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

constexpr QFileDevice::Permissions SoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// SoDono holds only the owner's bits, so without this mask the equality checks could fail on a
// file whose permissions are right.
QFileDevice::Permissions PermissoesSemUsuario(const QString& arquivo) {
    // ReadUser/WriteUser repeat the owner's bits for the current user.
    return QFile::permissions(arquivo) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

TEST(ConfiguracaoInstalacao, AMissingFileIsNotInventedAndTheProblemNamesTheFile) {
    const InstalacaoTeste instalacao;
    const QString arquivo = ConfiguracaoInstalacao::Arquivo();
    EXPECT_EQ(arquivo, instalacao.Caminho(QStringLiteral("Instalacao.ini")));
    const ConfiguracaoInstalacao lida = ConfiguracaoInstalacao::Le();
    // Checked after Le, to show that reading leaves no file behind.
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(lida.enderecoCentral.isEmpty());
    EXPECT_TRUE(lida.senhaApi.isEmpty());
    EXPECT_TRUE(lida.senhaCentral.isEmpty());
    EXPECT_EQ(
        lida.problema,
        QStringLiteral("O arquivo de configuração da instalação \"%1\" não existe: faltam o endereço do "
                       "serviço central e as senhas de acesso aos servidores. Sem isso o programa não se "
                       "conecta aos servidores; entre em contato com o suporte.")
            .arg(arquivo));
    EXPECT_EQ(lida.usuarioApi, QStringLiteral("Torvane"));
    EXPECT_EQ(lida.usuarioCentral, QStringLiteral("Torvane"));
    // With no file the two known regions still have codes, and an unknown name gives an empty code
    // instead of a guess.
    EXPECT_EQ(lida.CodigoRegiao(QStringLiteral("Brenal Distribuidora")), QStringLiteral("BD"));
    EXPECT_EQ(lida.CodigoRegiao(QStringLiteral("Marvet Saúde")), QStringLiteral("MS"));
    EXPECT_TRUE(lida.CodigoRegiao(QStringLiteral("Outra")).isEmpty());
}

TEST(ConfiguracaoInstalacao, AFileWithoutAValueTheServersNeedNamesWhatIsMissing) {
    struct Caso {
        QByteArray conteudo;
        QString faltam; // empty: nothing missing
    };
    // The missing items are joined in a fixed order: central address, central password, orders
    // password. In the last row an empty "Senha=" and an absent section both count as missing. The
    // first row names no users and is still complete, since those have defaults.
    const QList<Caso> casos = {
        {"[Central]\nEndereco=http://central:40001\nSenha=a\n[ServidorPedidos]\nSenha=b\n", {}},
        {"[Central]\nSenha=a\n[ServidorPedidos]\nSenha=b\n", QStringLiteral("o endereço do serviço central")},
        {"[Central]\nEndereco=http://central:40001\nSenha=\n",
         QStringLiteral("a senha do serviço central, a senha do servidor de pedidos")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.conteudo.toStdString());
        // A new installation for each case, so no file from the previous one is read.
        const InstalacaoTeste instalacao;
        instalacao.EscreveArquivo(QStringLiteral("Instalacao.ini"), caso.conteudo);
        const ConfiguracaoInstalacao lida = ConfiguracaoInstalacao::Le();
        EXPECT_EQ(
            lida.problema,
            caso.faltam.isEmpty()
                ? QString()
                : QStringLiteral("O arquivo de configuração da instalação \"%1\" não informa %2. Sem isso o "
                                 "programa não se conecta aos servidores; entre em contato com o suporte.")
                      .arg(ConfiguracaoInstalacao::Arquivo(), caso.faltam));
    }
}

TEST(ConfiguracaoInstalacao, WrittenValuesReadBackAndAFileOthersCouldReadIsRestricted) {
    const InstalacaoTeste instalacao;
    ConfiguracaoInstalacao configuracao;
    // The equals sign and the semicolon have a meaning in INI syntax, so this value returns intact
    // only if writing and reading escape it alike.
    configuracao.senhaApi = QStringLiteral("segredo=com;sinais");
    configuracao.senhaCentral = QStringLiteral("outro");
    configuracao.regioes = {{QStringLiteral("Marvet Saúde"), QStringLiteral("ZZ")}};
    configuracao.Grava();
    EXPECT_EQ(PermissoesSemUsuario(ConfiguracaoInstalacao::Arquivo()), SoDono);
    // Opens the file to group and others after Grava has restricted it, so the next check can pass
    // only if Le itself takes those bits away again.
    QFile::setPermissions(ConfiguracaoInstalacao::Arquivo(),
                          SoDono | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const ConfiguracaoInstalacao lida = ConfiguracaoInstalacao::Le();
    EXPECT_EQ(PermissoesSemUsuario(ConfiguracaoInstalacao::Arquivo()), SoDono);
    EXPECT_EQ(lida.senhaApi, configuracao.senhaApi);
    EXPECT_EQ(lida.senhaCentral, configuracao.senhaCentral);
    EXPECT_EQ(lida.CodigoRegiao(QStringLiteral("Marvet Saúde")), QStringLiteral("ZZ"));
    // Regions in the file replace the built-in list as a whole and are not merged with it: only
    // one was written, so the other no longer has a code.
    EXPECT_TRUE(lida.CodigoRegiao(QStringLiteral("Brenal Distribuidora")).isEmpty());
}

} // namespace
} // namespace orvik::testes
