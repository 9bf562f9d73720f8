#pragma once

#include "sync/ConfiguracaoInstalacao.h"

#include <QSqlDatabase>
#include <QString>

namespace orvik {

class EstadoComunicacao;
class PassosInterface;

// What every exchange and job of the worker runs with, on the worker's thread.
struct ContextoComunicacao {
    QString nomeConexao; // the worker thread's own database connection
    EstadoComunicacao& estado;
    PassosInterface& passos;
    ConfiguracaoInstalacao configuracao;
    bool atualizaBanners = false; // the banner downloads stored new pictures
    bool encerrar = false;        // the application is ending: the worker stops

    QSqlDatabase Banco() const { return QSqlDatabase::database(nomeConexao, false); }
};

} // namespace orvik
