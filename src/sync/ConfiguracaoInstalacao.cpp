/*
 * Reads and writes the installation's INI file and works out which required values it lacks.
 * Loading checks that the file exists, narrows its permissions, records the missing values as a
 * message, and then copies each group over the built-in defaults. Saving prepares the file first,
 * lets QSettings flush, and sets the permissions again. The message in `problema` is computed at
 * each load and is not saved.
 */
#include "sync/ConfiguracaoInstalacao.h"

#include "platform/PastaPrograma.h"

#include <QFile>
#include <QSettings>

namespace orvik {

namespace {

constexpr QFileDevice::Permissions SoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Created empty with the owner's permissions before any value is written, so no secret is ever in a file
// that others may read.
void PreparaArquivo(const QString& arquivo) {
    QFile arquivoIni(arquivo);
    // An absent file is created with NewOnly, which refuses to open one that has appeared in the
    // meantime. An existing file is touched only if some group or other permission bit is set.
    if (!arquivoIni.exists())
        arquivoIni.open(QIODevice::WriteOnly | QIODevice::NewOnly, SoDono);
    else if (arquivoIni.permissions() &
             (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
              QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther))
        arquivoIni.setPermissions(SoDono);
}

// One value the servers need: its full "group/key" path in the INI file and the words that name it
// in the message.
struct Obrigatorio {
    const char* chave;
    const char* descricao;
};

constexpr Obrigatorio Obrigatorios[] = {
    {"Central/Endereco", "o endereço do serviço central"},
    {"Central/Senha", "a senha do serviço central"},
    {"ServidorPedidos/Senha", "a senha do servidor de pedidos"},
};

// A null ini stands for a file that does not exist. Otherwise the result names each missing value,
// joined by commas, or is empty when none is missing. The paths are looked up from the root, so no
// group may be open on ini during the call.
QString Problema(const QString& arquivo, const QSettings* ini) {
    const QString fim = QStringLiteral(" Sem isso o programa não se conecta aos servidores; entre em contato "
                                       "com o suporte.");
    if (!ini)
        return QStringLiteral(
                   "O arquivo de configuração da instalação \"%1\" não existe: faltam o endereço do "
                   "serviço central e as senhas de acesso aos servidores.")
                   .arg(arquivo) +
               fim;
    QStringList faltam;
    // A key that is absent and a key with an empty value both read as an empty string, so both
    // count as missing.
    for (const Obrigatorio& obrigatorio : Obrigatorios)
        if (ini->value(QLatin1String(obrigatorio.chave)).toString().isEmpty())
            faltam.append(QString::fromUtf8(obrigatorio.descricao));
    if (faltam.isEmpty())
        return {};
    return QStringLiteral("O arquivo de configuração da instalação \"%1\" não informa %2.")
               .arg(arquivo, faltam.join(QStringLiteral(", "))) +
           fim;
}

} // namespace

// The name must match exactly, letter case and accents included; if a company is listed twice, the
// first entry gives the code.
QString ConfiguracaoInstalacao::CodigoRegiao(const QString& empresa) const {
    for (const Regiao& regiao : regioes)
        if (regiao.empresa == empresa)
            return regiao.codigo;
    return {};
}

QString ConfiguracaoInstalacao::Arquivo() {
    return PastaPrograma::Caminho(QStringLiteral("Instalacao.ini"));
}

ConfiguracaoInstalacao ConfiguracaoInstalacao::Le(const QString& arquivo) {
    ConfiguracaoInstalacao configuracao;
    // This check has to come before PreparaArquivo, which would create the file and hide that it
    // was missing.
    if (!QFile::exists(arquivo)) {
        configuracao.problema = Problema(arquivo, nullptr);
        return configuracao;
    }
    PreparaArquivo(arquivo);
    QSettings ini(arquivo, QSettings::IniFormat);
    // Runs before beginGroup because Problema uses full paths; inside the "Central" group,
    // "Central/Senha" would be looked up as "Central/Central/Senha".
    configuracao.problema = Problema(arquivo, &ini);
    ini.beginGroup(QStringLiteral("Central"));
    // The current member value is passed as the fallback, so a key absent from the file keeps the
    // default declared in the struct.
    configuracao.enderecoCentral =
        ini.value(QStringLiteral("Endereco"), configuracao.enderecoCentral).toString();
    configuracao.usuarioCentral =
        ini.value(QStringLiteral("Usuario"), configuracao.usuarioCentral).toString();
    configuracao.senhaCentral = ini.value(QStringLiteral("Senha"), configuracao.senhaCentral).toString();
    ini.endGroup();
    ini.beginGroup(QStringLiteral("ServidorPedidos"));
    configuracao.usuarioApi = ini.value(QStringLiteral("Usuario"), configuracao.usuarioApi).toString();
    configuracao.senhaApi = ini.value(QStringLiteral("Senha"), configuracao.senhaApi).toString();
    ini.endGroup();
    // The count is 0 when the array is absent, and the built-in regions then stay. One entry or
    // more replaces the whole list rather than adding to it.
    const int regioes = ini.beginReadArray(QStringLiteral("Regioes"));
    if (regioes > 0) {
        configuracao.regioes.clear();
        for (int i = 0; i < regioes; ++i) {
            ini.setArrayIndex(i);
            configuracao.regioes.append({ini.value(QStringLiteral("Empresa")).toString(),
                                         ini.value(QStringLiteral("Codigo")).toString()});
        }
    }
    ini.endArray();
    return configuracao;
}

void ConfiguracaoInstalacao::Grava(const QString& arquivo) const {
    PreparaArquivo(arquivo);
    {
        // The inner block ends the life of ini, whose destructor writes pending changes to disk;
        // the permissions are set after that, on the finished file.
        QSettings ini(arquivo, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Central"));
        ini.setValue(QStringLiteral("Endereco"), enderecoCentral);
        ini.setValue(QStringLiteral("Usuario"), usuarioCentral);
        ini.setValue(QStringLiteral("Senha"), senhaCentral);
        ini.endGroup();
        ini.beginGroup(QStringLiteral("ServidorPedidos"));
        ini.setValue(QStringLiteral("Usuario"), usuarioApi);
        ini.setValue(QStringLiteral("Senha"), senhaApi);
        ini.endGroup();
        // The size is written explicitly, so entries left from a longer earlier list are not read
        // back. An empty list is saved as size 0, which Le treats as no list and answers with the
        // built-in regions.
        ini.beginWriteArray(QStringLiteral("Regioes"), static_cast<int>(regioes.size()));
        for (int i = 0; i < regioes.size(); ++i) {
            ini.setArrayIndex(i);
            ini.setValue(QStringLiteral("Empresa"), regioes.at(i).empresa);
            ini.setValue(QStringLiteral("Codigo"), regioes.at(i).codigo);
        }
        ini.endArray();
    }
    // The settings object writes through a new file; keep it the owner's alone.
    QFile::setPermissions(arquivo, SoDono);
}

} // namespace orvik
