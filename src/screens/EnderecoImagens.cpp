/*
 * Reads the setting afresh at each call and trims it; a missing file and a missing key both give
 * an empty string.
 */
#include "screens/EnderecoImagens.h"

#include "sync/ConfiguracaoInstalacao.h"

#include <QFile>
#include <QSettings>

namespace orvik {

QString EnderecoImagens(const QString& arquivo) {
    if (!QFile::exists(arquivo))
        return {};
    const QSettings ini(arquivo, QSettings::IniFormat);
    return ini.value(QStringLiteral("Imagens/Endereco")).toString().trimmed();
}

QString EnderecoImagens() {
    return EnderecoImagens(ConfiguracaoInstalacao::Arquivo());
}

} // namespace orvik
