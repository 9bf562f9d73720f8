#pragma once

#include <QList>
#include <QString>

namespace orvik {

// The installation's server settings: who the program is towards the order server and the central
// directory service, and where that service is. Kept in one file beside the executable that only its owner
// may read; the passwords never leave this object except in the body of the login they belong to.
struct ConfiguracaoInstalacao {
    struct Regiao {
        QString empresa; // as in db\config.txt
        QString codigo;
    };

    QString enderecoCentral; // no default: an address is never guessed
    QString usuarioCentral = QStringLiteral("Torvane");
    QString senhaCentral;
    QString usuarioApi = QStringLiteral("Torvane");
    QString senhaApi;
    QList<Regiao> regioes = {{QStringLiteral("Brenal Distribuidora"), QStringLiteral("BD")},
                             {QStringLiteral("Marvet Saúde"), QStringLiteral("MS")}};
    // What the representative is told when the file is missing or lacks a value the servers need; empty
    // when nothing is missing.
    QString problema;

    // Empty when the company is not one of the known distributors.
    QString CodigoRegiao(const QString& empresa) const;

    static QString Arquivo(); // Instalacao.ini beside the executable
    // Reads the file; a file that others may read is restricted to its owner first. A missing file is not
    // created: the result has no central address and no passwords, and says so in `problema`.
    static ConfiguracaoInstalacao Le(const QString& arquivo = Arquivo());
    void Grava(const QString& arquivo = Arquivo()) const;
};

} // namespace orvik
