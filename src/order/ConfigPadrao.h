#pragma once

#include <QString>

namespace orvik {

// The representative's last choices between runs: "Config.ini" beside the executable, section Padrao
// (keys CNPJ, Tabela, Qtd_prazo, Prazo1..Prazo12, Font).
class ConfigPadrao final {
public:
    explicit ConfigPadrao(QString arquivo); // usually PastaPrograma::Caminho("Config.ini")
    static ConfigPadrao DoPrograma();

    bool Existe(const QString& chave) const;
    QString Le(const QString& chave, const QString& padrao = QString()) const;
    void Grava(const QString& chave, const QString& valor);

private:
    QString arquivo_;
};

} // namespace orvik
