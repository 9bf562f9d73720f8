#pragma once

#include "sync/TextoCompactado.h"

#include <QJsonObject>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace orvik {

class Mensageiro;
class PassosAtualizacao;

// One exchange with the order server: method name, JSON body and bearer token to the envelope of an answer
// with status 200; nothing when no such answer came (the request procedure shows its own messages).
using ChamadaServidor = std::function<std::optional<QJsonObject>(
    const QString& metodo, const QJsonObject& corpo, const QString& token)>;

// What a refresh runs with, all of the calling thread.
struct AmbienteAtualizacao {
    QSqlDatabase banco;
    qint64 usuarioId = 0;
    QString token; // TokenServidor; the refresh fails at once without it
    ChamadaServidor chamada;
    PassosAtualizacao& passos;
    Mensageiro& mensageiro;
    qsizetype limiteDescompactado = LimiteDescompactadoPadrao; // unpacked bytes per table of the answer
};

struct ResumoTabela {
    QString tabela;
    qsizetype gravadas = 0;
    qsizetype apagadas = 0;
    int lotesComFalha = 0;
    bool recusada = false;        // nothing of it was written
    bool tiposDiferentes = false; // a column's type did not fit the local one; merged all the same
};

struct ResultadoAtualizacao {
    bool sucesso = false; // what the update chain is told
    QList<ResumoTabela> tabelas;
};

// Refreshes the local copy of the distributor's tables in one exchange: "AtualizaEstoque" the stock,
// bonus discount and coupon tables, any other job every table. Fails when no usable answer came, when an
// answered table is unreadable (the refresh stops there; tables before it stay merged) or of other column
// types. A table refused for safety (unknown table or column, a package too large) is shown once per
// refresh and skipped, as are batch errors: neither fails the refresh.
ResultadoAtualizacao AtualizacaoTabelas(const QString& tarefa, const AmbienteAtualizacao& ambiente);

} // namespace orvik
