/*
 * Puts orders into the local test database, logs a representative in, and reads back what the
 * local database and the test server hold. Tests insert an order, run a job, then compare the
 * local column with the server's count.
 */
#include "PedidosTeste.h"

#include "sync/LoginServidor.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace orvik::testes {

// The date is counted back from the test clock, so a negative diasAtras gives a later date. With
// the clock ten days behind today, -10 dates the order today. The total of 19.5 is the sum of the
// lines, 7.5 and 12.
void InserePedidoTeste(const AmbienteComunicacao& ambiente, qint64 id, const QString& status, int diasAtras) {
    ambiente.Sql(
        QStringLiteral("insert into pedido (pedido_id, data_pedido, pedido_cliente, cliente_id, tabela_id, "
                       "prazo1, prazo2, fechada, total_liquido, obs_cliente, autenticacao, status) values "
                       "(:i, :d, 'A-7', '5001', '1', '28', '56', 'N', 19.5, 'entregar cedo', 481001, :s)"),
        {{QStringLiteral("i"), id},
         {QStringLiteral("d"), ambiente.relogio.Agora().date().addDays(-diasAtras)},
         {QStringLiteral("s"), status}});
    ambiente.Sql(
        QStringLiteral("insert into pedido_item (pedido_id, produto_id, tabela_id, quantidade, preco_venda, "
                       "desconto, preco_liquido, total_liquido, bloqueado, data_hora_alteracao) values "
                       "(:i, '10001', '1', 3, 2.5, 0, 2.5, 7.5, 'N', '02/03/2026 09:41:07')"),
        {{QStringLiteral("i"), id}});
    // The price of 1.5 less 20 percent is 1.2, and ten units give 12.
    ambiente.Sql(
        QStringLiteral("insert into pedido_item (pedido_id, produto_id, tabela_id, quantidade, preco_venda, "
                       "desconto, preco_liquido, total_liquido, tabela_promocional_id) values "
                       "(:i, '10002', '1', 10, 1.5, 20, 1.2, 12, '77')"),
        {{QStringLiteral("i"), id}});
}

void LogaRepresentante(AmbienteComunicacao& ambiente) {
    ambiente.SessaoDe(QStringLiteral("1001"));
    // A failed ASSERT leaves only this function; the calling test goes on. The clearing comes
    // after the login because the login itself adds steps.
    ASSERT_TRUE(Login(*ambiente.contexto, QStringLiteral("N"), QStringLiteral("1001")));
    ambiente.estado.LimpaFila();
    ambiente.passos.Limpa();
    ambiente.passos.telas = {}; // the login opens the update screen for data never refreshed
}

QVariant ColunaPedido(const AmbienteComunicacao& ambiente, qint64 pedidoId, const QString& coluna) {
    QSqlQuery consulta(ambiente.contexto->Banco());
    consulta.prepare(QStringLiteral("select * from pedido where pedido_id=:i"));
    consulta.bindValue(QStringLiteral(":i"), pedidoId);
    consulta.exec();
    // An invalid QVariant means that no such order exists.
    return consulta.next() ? consulta.value(coluna) : QVariant();
}

QMap<qint64, int> PedidosNoServidor(const AmbienteComunicacao& ambiente) {
    QMap<qint64, int> pedidos;
    for (const QJsonValue& guardado : ambiente.servidor.Controle("GET", QStringLiteral("/controle/pedidos"))
                                          .value(QLatin1String("Pedidos"))
                                          .toArray())
        ++pedidos[guardado.toObject().value(QLatin1String("PedidoId")).toInteger()];
    return pedidos;
}

} // namespace orvik::testes
