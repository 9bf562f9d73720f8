#pragma once

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

namespace orvik {

// A product's line in the open order: what PRODUTOS holds for it while its quantity is not null.
struct ItemPedidoAberto {
    qint64 quantidade = 0;
    QString combo; // TABELA_PROMOCIONAL_ID
    QDateTime alteracao;
};

// The open order at one moment. `versao` changes whenever the lines may have: a reader that kept the
// version of what it built from knows when to build again.
struct RetratoPedidoAberto {
    QHash<QString, ItemPedidoAberto> itens; // by PRODUTO_ID
    quint64 versao = 0;
};

// The open order kept in memory for the database file of `banco`: read from PRODUTOS at first use, then
// kept up to date by EscritaPedidoAberto, the order form's one writer of the quantities. Any other writer
// (another window, the worker, the migration) calls InvalidaPedidoAberto once its change is committed, and
// a merge of downloaded data (GeracaoDados) counts as one: the next use reads PRODUTOS again. A failed
// read throws Falha.
std::shared_ptr<const RetratoPedidoAberto> PedidoAbertoAtual(const QSqlDatabase& banco);

// For EscritaPedidoAberto: the lines of a committed change, as the database returned them (a product
// without quantity leaves the order). Ignored when the memory is out of date or holds another file.
void AplicaNoPedidoAberto(const QSqlDatabase& banco,
                          const QHash<QString, std::optional<ItemPedidoAberto>>& linhas);

} // namespace orvik
