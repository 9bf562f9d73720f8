/*
 * Writes order lines to the database and holds back the matching change to the in-memory order
 * until the transaction is committed. Altera records each row as the database returned it, while
 * Executa only notes that everything must be read again. Confirmada then applies one or the other,
 * so it must run after a successful commit and not before. GravaNoPedidoAberto shows the whole
 * sequence for a list of changes.
 */
#include "order/EscritaPedidoAberto.h"

#include "db/InvalidacaoPedidoAberto.h"
#include "db/MensagemBanco.h"
#include "db/TransacaoEscrita.h"

#include <QSqlError>
#include <QVariant>

#include <limits>

namespace orvik {

EscritaPedidoAberto::EscritaPedidoAberto(const QSqlDatabase& banco) : banco_(banco) {}

QString EscritaPedidoAberto::Altera(const AlteracaoPedido& alteracao) {
    // The column is a 32-bit INTEGER and the driver would silently cut a larger value.
    constexpr qint64 kMenor = std::numeric_limits<qint32>::min();
    constexpr qint64 kMaior = std::numeric_limits<qint32>::max();
    if (alteracao.quantidade && (*alteracao.quantidade < kMenor || *alteracao.quantidade > kMaior))
        return QStringLiteral("A quantidade %1 está fora do limite aceito (de %2 a %3).")
            .arg(*alteracao.quantidade)
            .arg(kMenor)
            .arg(kMaior);
    // The row as the statement left it comes back with it, so the memory holds what the database holds
    // also for the columns not written here.
    QString sql = QStringLiteral("update produtos set quantidade=:quantidade");
    // Optional columns enter the statement only when given, and the bindings below repeat the same
    // conditions; the two must change together or a placeholder and its value no longer match.
    if (alteracao.combo)
        sql += QStringLiteral(", tabela_promocional_id=:combo");
    if (alteracao.alteracao)
        sql += QStringLiteral(", data_hora_alteracao=:data");
    sql += QStringLiteral(" where produto_id=:produto_id "
                          "returning quantidade, tabela_promocional_id, data_hora_alteracao");
    QSqlQuery comando(banco_);
    if (!comando.prepare(sql))
        return MensagemBanco(comando.lastError());
    comando.bindValue(QStringLiteral(":quantidade"), alteracao.quantidade
                                                         ? QVariant(*alteracao.quantidade)
                                                         : QVariant(QMetaType::fromType<qint64>()));
    // Three cases: no value leaves the column alone, a null text writes NULL, and any other text,
    // even an empty one, is written as it is.
    if (alteracao.combo)
        comando.bindValue(QStringLiteral(":combo"), alteracao.combo->isNull()
                                                        ? QVariant(QMetaType::fromType<QString>())
                                                        : QVariant(*alteracao.combo));
    if (alteracao.alteracao)
        comando.bindValue(QStringLiteral(":data"), *alteracao.alteracao);
    comando.bindValue(QStringLiteral(":produto_id"), alteracao.produtoId);
    if (!comando.exec())
        return MensagemBanco(comando.lastError());
    if (!comando.next())
        return {}; // no such product: nothing changed
    // A NULL quantity is recorded as an empty entry, meaning the product left the order, rather
    // than being skipped. A second change to the same product replaces the first, so the last row
    // returned wins.
    if (comando.value(0).isNull())
        linhas_.insert(alteracao.produtoId, std::nullopt);
    else
        linhas_.insert(alteracao.produtoId,
                       ItemPedidoAberto{comando.value(0).toLongLong(), comando.value(1).toString(),
                                        comando.value(2).toDateTime()});
    return {};
}

// The affected products are not known here, so no lines are recorded. The flag is set before the
// statement runs and stays set even if it fails.
QString EscritaPedidoAberto::Executa(QSqlQuery& comando) {
    releitura_ = true;
    if (!comando.exec())
        return MensagemBanco(comando.lastError());
    return {};
}

// One bulk statement is enough to discard the recorded lines in favour of a full reread, which
// covers them too. Both are then reset so the object can serve another transaction.
void EscritaPedidoAberto::Confirmada() {
    if (releitura_)
        InvalidaPedidoAberto();
    else
        AplicaNoPedidoAberto(banco_, linhas_);
    linhas_.clear();
    releitura_ = false;
}

QString GravaNoPedidoAberto(const QSqlDatabase& banco, const QList<AlteracaoPedido>& alteracoes) {
    EscritaPedidoAberto escrita(banco);
    // The first failing change ends the loop, and its message becomes the result of the
    // transaction.
    const QString erro = EscreveEmTransacao(banco, [&]() -> QString {
        for (const AlteracaoPedido& alteracao : alteracoes)
            if (QString falha = escrita.Altera(alteracao); !falha.isEmpty())
                return falha;
        return {};
    });
    // Memory is touched only when no error came back; otherwise the recorded lines are dropped
    // along with the local object.
    if (erro.isEmpty())
        escrita.Confirmada();
    return erro;
}

} // namespace orvik
