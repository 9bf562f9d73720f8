#pragma once

#include "order/PedidoAberto.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <optional>

namespace orvik {

// A change of one product's line in the open order. The quantity is always written (none: the product
// leaves the order); the combo and the moment of the change only when given.
struct AlteracaoPedido {
    QString produtoId;
    std::optional<qint64> quantidade;
    std::optional<QString> combo; // TABELA_PROMOCIONAL_ID; a null text clears it
    std::optional<QDateTime> alteracao;
};

// The one way the order form (item entry, promotions, combos, import, catalogue) changes PRODUTOS'
// quantities: the statements run inside the caller's write transaction, and once it is committed
// Confirmada brings the open order kept in memory up to date. Used by the thread that owns `banco`.
class EscritaPedidoAberto final {
public:
    explicit EscritaPedidoAberto(const QSqlDatabase& banco);
    Q_DISABLE_COPY_MOVE(EscritaPedidoAberto)

    // One product's line. Returns the database's message when the statement failed (the engine undid it).
    QString Altera(const AlteracaoPedido& alteracao);
    // A prepared statement that changes the lines of many products at once: the open order is read again
    // at its next use. Returns the database's message when it failed.
    QString Executa(QSqlQuery& comando);
    // The transaction was committed.
    void Confirmada();

private:
    QSqlDatabase banco_;
    QHash<QString, std::optional<ItemPedidoAberto>> linhas_;
    bool releitura_ = false;
};

// The changes in one write transaction of their own. Returns the database's message when it failed;
// nothing was changed then.
QString GravaNoPedidoAberto(const QSqlDatabase& banco, const QList<AlteracaoPedido>& alteracoes);

} // namespace orvik
