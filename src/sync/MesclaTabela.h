#pragma once

#include "db/ComandoFirebird.h"
#include "sync/ComandosMescla.h"
#include "sync/DiferencaTabela.h"
#include "sync/LinhasLocais.h"

#include <QSqlDatabase>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvik {

class Mensageiro;
class PassosAtualizacao;

// Rows per write batch; each batch is one transaction of its own under the write lock.
inline constexpr qsizetype LinhasPorLote = 250;

struct ResultadoMescla {
    qsizetype gravadas = 0; // rows merged and committed
    qsizetype apagadas = 0; // rows deleted and committed
    int lotesComFalha = 0;
    bool exclusoesSuspensas = false; // no new or changed row could be written, so nothing was deleted
};

// Makes one local table equal to the server's rows: only rows that differ are merged, rows whose key
// vanished are deleted, in batches. A failing batch is rolled back and its rows written one at a time, so
// only the rows the database refuses are lost; one dialog per failing batch names their keys and the
// database's message. When no new or changed row could be written the vanished keys stay: a bad answer
// never empties a table.
class MesclaTabela final {
public:
    MesclaTabela(QSqlDatabase banco, PassosAtualizacao& passos, Mensageiro& mensageiro);
    Q_DISABLE_COPY_MOVE(MesclaTabela)

    // The server rows hold the table's columns in order. `lidas`: the table's rows read before, used when
    // they hold every column sent; otherwise they are read now.
    DiferencaTabela Compara(const EstruturaMescla& estrutura, const ValoresCompactos& servidor,
                            std::optional<LinhasLocais> lidas);
    // The same, with the server rows' keys already indexed (`chaves`, built from `servidor`).
    DiferencaTabela Compara(const EstruturaMescla& estrutura, const ValoresCompactos& servidor,
                            const ChavesServidor& chaves, std::optional<LinhasLocais> lidas);
    // `recusas`, when not empty: per server row, why it must not be written (empty when it may).
    ResultadoMescla Grava(const EstruturaMescla& estrutura, const ValoresCompactos& servidor,
                          const DiferencaTabela& diferenca, const std::vector<QString>& recusas = {});

private:
    // One statement, how statement i of a batch is bound, the key it writes as the user reads it, and
    // why it must not run at all (empty when it may; may be unset). Prepared once, in its first batch.
    struct ComandoLote {
        QString texto;
        std::function<void(ComandoFirebird&, qsizetype)> vincula;
        std::function<QString(qsizetype)> chave;
        std::function<QString(qsizetype)> recusa;
        std::unique_ptr<ComandoFirebird> preparado;
    };
    // Runs `quantidade` statements in batches; a batch that fails is run again with `alternativo`, when
    // given, and then statement by statement. Returns the statements committed.
    qsizetype ExecutaLotes(const QString& tabela, qsizetype quantidade, ComandoLote& comando,
                           ComandoLote* alternativo, int& lotesComFalha);
    // Statements [inicio, fim) in one transaction under the write lock; the database's message if it
    // failed and was rolled back.
    QString ExecutaLote(ComandoLote& lote, qsizetype inicio, qsizetype fim);
    // The statements of a failed batch, each in its own transaction; the refused ones for the dialog.
    qsizetype ExecutaUmAUm(ComandoLote& lote, qsizetype inicio, qsizetype fim, QStringList& recusadas);

    QSqlDatabase banco_;
    PassosAtualizacao& passos_;
    Mensageiro& mensageiro_;
};

} // namespace orvik
