/*
 * Reads one payment setting from the local database and caps another, held in memory, by a limit
 * of the customer.
 */
#include "order/ParametrosPedido.h"

#include "app/ParametrosTrabalho.h"
#include "order/DadosPedido.h"

#include <QSqlQuery>
#include <QVariant>

namespace orvik {

QString TipoPgtoFechada(const QSqlDatabase& banco) {
    QSqlQuery consulta(banco);
    if (!consulta.exec(QStringLiteral("select tipo_pgto_fechada from parametros")) || !consulta.next())
        return {};
    return consulta.value(0).toString();
}

void LimitaPrazoMultiplo(ParametrosTrabalho& parametros, const ClientePedido& cliente) {
    const Fixo4 maximo = Fixo4::DeDouble(cliente.PRAZO_MEDIO_MAXIMO);
    // A multiple of 30 against a term of 28 compares 300000 with 280000 and becomes 28.
    if (parametros.prazo_multiplo.escalado > maximo.escalado)
        parametros.prazo_multiplo = maximo;
}

} // namespace orvik
