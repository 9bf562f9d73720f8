/*
 * Adds two sums read from the local database, one over vendas_pendentes and one over pedido, and
 * rounds the result once, after the addition.
 */
#include "order/ValorJaPedido.h"

#include "db/LeituraLocal.h"
#include "order/Arredondamento.h"

namespace orvik {

namespace {

const QString kFalha = QStringLiteral("Erro ao calcular o valor já pedido pelo cliente");

double Soma(const QSqlDatabase& banco, const QString& sql, const QVariantHash& parametros) {
    LeituraLocal leitura(banco, sql, parametros, kFalha);
    return leitura.Proxima() ? leitura.Valor(0).toDouble() : 0.0;
}

} // namespace

double ValorJaPedido(const QSqlDatabase& banco, const QString& clienteId, const QDate& hoje) {
    const double pendentes =
        Soma(banco,
             QStringLiteral("select sum(valor) as valor from vendas_pendentes where cliente_id=:cliente_id"),
             {{QStringLiteral(":cliente_id"), clienteId}});
    // A row whose status is NULL is left out too, because "not in" yields NULL for it.
    const double deHoje =
        Soma(banco,
             QStringLiteral("select sum(total_liquido) as valor from pedido where "
                            "data_pedido=:data_pedido and cliente_id=:cliente_id and "
                            " status not in('I','A','B')"),
             {{QStringLiteral(":data_pedido"), hoje}, {QStringLiteral(":cliente_id"), clienteId}});
    return Arredonda4(pendentes + deHoje);
}

} // namespace orvik
