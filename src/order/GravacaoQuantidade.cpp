/*
 * Writes one product's quantity through the shared open-order write, and reads it back directly
 * from PRODUTOS, the table that holds it.
 */
#include "order/GravacaoQuantidade.h"

#include "db/LeituraLocal.h"
#include "order/EscritaPedidoAberto.h"

#include <QVariant>

namespace orvik {

QString GravaQuantidade(const QSqlDatabase& banco, const QString& produtoId, std::optional<qint64> quantidade,
                        const QDateTime& agora) {
    return GravaNoPedidoAberto(banco, {{produtoId, quantidade, std::nullopt, agora}});
}

std::optional<int> QuantidadeGravada(const QSqlDatabase& banco, const QString& produtoId) {
    LeituraLocal consulta(
        banco, QStringLiteral("select quantidade from produtos where produto_id=:produto_id"),
        {{QStringLiteral(":produto_id"), produtoId}}, QStringLiteral("Erro ao ler a quantidade do produto"));
    // An unknown product and a null quantity give the same answer, not in the order; a stored 0
    // comes back as 0.
    if (!consulta.Proxima() || consulta.Valor(0).isNull())
        return std::nullopt;
    return consulta.Valor(0).toInt();
}

} // namespace orvik
