#include "support/InstalacaoTeste.h"
#include "sync/ConfiguracaoInstalacao.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvik::testes {
namespace {

constexpr QFileDevice::Permissions SoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QFileDevice::Permissions PermissoesSemUsuario(const QString& arquivo) {
    // ReadUser/WriteUser repeat the owner's bits for the current user.
    return QFile::permissions(arquivo) &
           ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

TEST(ConfiguracaoInstalacao, AMissingFileIsCreatedWithTheInstalledValuesForItsOwnerOnly) {
    const InstalacaoTeste instalacao;
    const QString arquivo = ConfiguracaoInstalacao::Arquivo();
    EXPECT_EQ(arquivo, instalacao.Caminho(QStringLiteral("Instalacao.ini")));
    const ConfiguracaoInstalacao lida = ConfiguracaoInstalacao::Le();
    ASSERT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(PermissoesSemUsuario(arquivo), SoDono);
    EXPECT_EQ(lida.usuarioApi, QStringLiteral("Torvane"));
    EXPECT_EQ(lida.usuarioCentral, QStringLiteral("Torvane"));
    EXPECT_EQ(lida.enderecoCentral, QStringLiteral("http://127.0.0.1:40001"));
    EXPECT_TRUE(lida.senhaApi.isEmpty());
    EXPECT_EQ(lida.CodigoRegiao(QStringLiteral("Brenal Distribuidora")), QStringLiteral("BD"));
    EXPECT_EQ(lida.CodigoRegiao(QStringLiteral("Marvet Saúde")), QStringLiteral("MS"));
    EXPECT_TRUE(lida.CodigoRegiao(QStringLiteral("Outra")).isEmpty());
}

TEST(ConfiguracaoInstalacao, WrittenValuesReadBackAndAFileOthersCouldReadIsRestricted) {
    const InstalacaoTeste instalacao;
    ConfiguracaoInstalacao configuracao;
    configuracao.senhaApi = QStringLiteral("segredo=com;sinais");
    configuracao.senhaCentral = QStringLiteral("outro");
    configuracao.regioes = {{QStringLiteral("Marvet Saúde"), QStringLiteral("ZZ")}};
    configuracao.Grava();
    EXPECT_EQ(PermissoesSemUsuario(ConfiguracaoInstalacao::Arquivo()), SoDono);
    QFile::setPermissions(ConfiguracaoInstalacao::Arquivo(),
                          SoDono | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const ConfiguracaoInstalacao lida = ConfiguracaoInstalacao::Le();
    EXPECT_EQ(PermissoesSemUsuario(ConfiguracaoInstalacao::Arquivo()), SoDono);
    EXPECT_EQ(lida.senhaApi, configuracao.senhaApi);
    EXPECT_EQ(lida.senhaCentral, configuracao.senhaCentral);
    EXPECT_EQ(lida.CodigoRegiao(QStringLiteral("Marvet Saúde")), QStringLiteral("ZZ"));
    EXPECT_TRUE(lida.CodigoRegiao(QStringLiteral("Brenal Distribuidora")).isEmpty());
}

} // namespace
} // namespace orvik::testes
