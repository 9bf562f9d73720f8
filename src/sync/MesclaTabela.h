#pragma once

#include "sync/ComandosMescla.h"
#include "sync/DiferencaTabela.h"
#include "sync/LinhasLocais.h"

#include <QSqlDatabase>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace orvik {

class Mensageiro;
class PassosAtualizacao;

// Rows per write batch; each batch is one transaction of its own under the write lock.
inline constexpr qsizetype LinhasPorLote = 250;

struct ResultadoMescla {
    qsizetype gravadas = 0; // rows merged in committed batches
    qsizetype apagadas = 0; // rows deleted in committed batches
    int lotesComFalha = 0;
};

// Makes one local table equal to the server's rows: only rows that differ are merged, rows whose key
// vanished are deleted, in batches. A failing batch shows the database's message and is lost; the next
// batches go on.
class MesclaTabela final {
public:
    MesclaTabela(QSqlDatabase banco, PassosAtualizacao& passos, Mensageiro& mensageiro);
    Q_DISABLE_COPY_MOVE(MesclaTabela)

    // The server rows: the table's columns in order, row after row, converted to the local kinds. `lidas`:
    // the table's rows read before, used when they hold every column sent; otherwise they are read now.
    DiferencaTabela Compara(const EstruturaMescla& estrutura, const std::vector<QVariant>& servidor,
                            std::optional<LinhasLocais> lidas);
    ResultadoMescla Grava(const EstruturaMescla& estrutura, const std::vector<QVariant>& servidor,
                          const DiferencaTabela& diferenca);

private:
    // One prepared statement and how statement i of a batch is bound.
    struct ComandoLote {
        QString texto;
        std::function<void(QSqlQuery&, qsizetype)> vincula;
    };
    // Runs `quantidade` statements in batches; a batch that fails is run again with `alternativo`, when
    // given. Returns the statements of committed batches.
    qsizetype ExecutaLotes(qsizetype quantidade, const ComandoLote& comando, const ComandoLote* alternativo,
                           int& lotesComFalha);
    // Statements [inicio, fim) in one transaction under the write lock; the database's message if it
    // failed and was rolled back.
    QString ExecutaLote(const ComandoLote& lote, qsizetype inicio, qsizetype fim);

    QSqlDatabase banco_;
    PassosAtualizacao& passos_;
    Mensageiro& mensageiro_;
};

} // namespace orvik
