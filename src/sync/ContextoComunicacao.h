#pragma once

#include "sync/ConfiguracaoInstalacao.h"

#include <QSqlDatabase>
#include <QString>

namespace orvik {

class EstadoComunicacao;
class InterrupcaoTrocas;
class PassosInterface;

// What every exchange and job of the worker runs with, on the worker's thread.
struct ContextoComunicacao {
    QString nomeConexao; // the worker thread's own database connection
    EstadoComunicacao& estado;
    PassosInterface& passos;
    ConfiguracaoInstalacao configuracao;
    bool atualizaBanners = false;             // the banner downloads stored new pictures
    bool encerrar = false;                    // the application is ending: the worker stops
    int respostasUteis = 0;                   // answers read as the method's envelope, counted by the tick
    int respostasInuteis = 0;                 // no answer, a server error, or a body that is no envelope
    InterrupcaoTrocas* interrupcao = nullptr; // set when the exchanges can be cut short

    QSqlDatabase Banco() const { return QSqlDatabase::database(nomeConexao, false); }
};

} // namespace orvik
