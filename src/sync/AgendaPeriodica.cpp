/*
 * Turns the idle-tick counter into names of tasks on the communication queue. Each check looks at
 * recent orders or at the stored update stamps and adds what seems due; the tasks themselves do
 * not run here. A failed query counts as having no orders, so the check goes on without them.
 */
#include "sync/AgendaPeriodica.h"

#include "app/Falha.h"
#include "platform/Relogio.h"
#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/ParametrosComunicacao.h"

#include <QSqlQuery>
#include <QStringList>

namespace orvik {

namespace {

// The statuses of the orders placed since the given day; empty when the query fails.
QStringList StatusDosPedidos(const QSqlDatabase& banco, const QString& sql, int diasAtras) {
    QSqlQuery consulta(banco);
    consulta.setForwardOnly(true);
    QStringList status;
    if (!consulta.prepare(sql))
        return status;
    // The limit is a date and is included: with 2 days back, orders of today and of the two dates
    // before it are found.
    consulta.bindValue(QStringLiteral(":data_pedido"), Relogio::Atual().Agora().date().addDays(-diasAtras));
    if (!consulta.exec())
        return status;
    while (consulta.next())
        status.append(consulta.value(QStringLiteral("STATUS")).toString());
    return status;
}

// ValidaUsuario is queued whatever the orders look like; a single order in status G, H or J is
// enough for BuscaRetornosNotas, which is asked for once.
void VerificacaoHora(ContextoComunicacao& contexto) {
    contexto.estado.AdicionaTarefa(QStringLiteral("ValidaUsuario"));
    const QStringList status = StatusDosPedidos(
        contexto.Banco(),
        QStringLiteral("select * from pedido where data_pedido>=:data_pedido and status in('G','H','J') "
                       "ORDER BY STATUS "),
        2);
    if (!status.isEmpty())
        contexto.estado.AdicionaTarefa(QStringLiteral("BuscaRetornosNotas"));
}

// Data from today only get the stock refresh, and only when the stock's time of day is more than an hour
// behind the clock's (the stock stamp's date is not looked at).
void VerificacaoDezMinutos(ContextoComunicacao& contexto) {
    contexto.estado.AdicionaTarefa(QStringLiteral("ValidaUsuario"));
    QSqlRecord parametros;
    try {
        // If the parameters cannot be read, the check ends quietly with only ValidaUsuario queued.
        parametros = LeParametros(contexto.Banco());
    } catch (const Falha&) {
        return;
    }
    const QDateTime agora = Relogio::Atual().Agora();
    if (!DoDia(parametros.value(QStringLiteral("DATA_HORA_ATUALIZACAO")).toDateTime(), agora)) {
        contexto.estado.AdicionaTarefa(QStringLiteral("AtualizaGeral"));
        return;
    }
    const QDateTime estoque = parametros.value(QStringLiteral("DATA_HORA_ATUALIZACAO_ESTOQUE")).toDateTime();
    // At 10:30 a stock stamp of 09:20 is before 09:30 and leads to a refresh, while one of 09:45
    // does not. A missing stamp is invalid and queues nothing.
    if (estoque.isValid() && HoraDoDia(estoque) < HoraDoDia(agora.addSecs(-3600)) &&
        !contexto.estado.FilaContem(QStringLiteral("Atualiza")))
        contexto.estado.AdicionaTarefa(QStringLiteral("AtualizaEstoque"));
}

void VerificacaoMinuto(ContextoComunicacao& contexto, int contadorCiclos) {
    const QStringList status = StatusDosPedidos(
        contexto.Banco(),
        QStringLiteral(
            "select * from pedido where data_pedido>=:data_pedido and status in( 'C','D','E','F' ) "
            "ORDER BY STATUS "),
        30);
    for (const QString& situacao : status) {
        // Each order asks for its own task, so three orders in C call AdicionaTarefa three times.
        // Multiples of 600 go to another check, so E is acted on at 300, 900, 1500 and so on,
        // every 600 ticks. F is selected but queues nothing.
        if (situacao == QLatin1String("C"))
            contexto.estado.AdicionaTarefa(QStringLiteral("EnviaPedidos"));
        else if (situacao == QLatin1String("D") ||
                 (situacao == QLatin1String("E") && contadorCiclos % 300 == 0))
            contexto.estado.AdicionaTarefa(QStringLiteral("BuscaRetornos"));
    }
}

} // namespace

// The longest period is tested first because 3600 is also a multiple of 600 and of 60; in the
// reverse order only the minute check would ever run. A full round of 3600 ticks gives one hour
// check, five ten-minute checks and 54 minute checks.
void ExecutaAgenda(ContextoComunicacao& contexto, int contadorCiclos) {
    if (contadorCiclos % 3600 == 0)
        VerificacaoHora(contexto);
    else if (contadorCiclos % 600 == 0)
        VerificacaoDezMinutos(contexto);
    else if (contadorCiclos % 60 == 0)
        VerificacaoMinuto(contexto, contadorCiclos);
}

} // namespace orvik
