#pragma once

#include "ParametrosDados.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orvik::devserver {

// Everything the command line sets. The credentials are demo values of this substitute, not of any real
// installation.
struct OpcoesServidor {
    quint16 porta = 40001;
    quint16 portaControle = 0;
    ParametrosDados dados;
    QString usuarioCentral = QStringLiteral("Torvane");
    QString senhaCentral = QStringLiteral("demo-central");
    QString usuarioApi = QStringLiteral("Torvane");
    QString senhaApi = QStringLiteral("demo-api");
    int validadeTokenSegundos = 3600;
    int passoRetornosSegundos = 60;
    QString pastaVersoes;
    QString pastaArquivos;
    QString pastaArquivosFirebird;
    QString pastaBanners;
    QString pastaBannersPromocionais;
    QString pastaImagensProdutos;
    bool soGerar = false; // generate the data set, report its size and time, and exit
    QStringList
        falhas; // "Metodo=tipo[:Obs[:Contato]]" or "Metodo=atraso:ms" or "BuscaAtualizacao=semcompac:n"
};

// Reads the command line; nothing, with the reason in erro, when it is not usable. --help prints and exits.
std::optional<OpcoesServidor> LeOpcoes(const QStringList& argumentos, QString& erro);

} // namespace orvik::devserver
