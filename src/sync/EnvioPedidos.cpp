/*
 * Sends the waiting orders one at a time: each is read from PEDIDO, turned into JSON, posted, and
 * marked with the number the server answers. The list is read whole before the first request,
 * while the connection data are read afresh for each order. An order without a usable answer is
 * passed over and the next one is tried, but a database error raises Falha and ends the run.
 */
#include "sync/EnvioPedidos.h"

#include "app/Falha.h"
#include "app/ValoresShell.h"
#include "db/MensagemBanco.h"
#include "db/TransacaoEscrita.h"
#include "platform/Relogio.h"
#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/JsonPedido.h"
#include "sync/PassosInterface.h"
#include "sync/TrataErro.h"

#include <QJsonArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace orvik {

namespace {

// Counted back from today against the order's date: on 20 March, orders dated 5 March or later are
// taken.
constexpr int DiasEnvio = 15;

// Finished and unsent orders, and sent ones without a server number whose send time is missing or more
// than about 30 seconds old (an answer lost on the way).
QList<QSqlRecord> PedidosParaEnviar(const QSqlDatabase& banco) {
    QSqlQuery consulta(banco);
    consulta.setForwardOnly(true);
    // Firebird counts timestamp differences in days, so 0.00035 is 0.00035 x 86400 = 30.24
    // seconds. The wait keeps an order sent moments ago from being posted again at once.
    if (!consulta.prepare(QStringLiteral(" select * from pedido A             where  (status='C' AND "
                                         "DATA_PEDIDO>=:DATA_PEDIDO ) OR        "
                                         "(STATUS='D' AND DATA_HORA_ENVIO IS NULL AND PEDIDO_SERVIDOR IS "
                                         "NULL AND DATA_PEDIDO>=:DATA_PEDIDO) OR  "
                                         "       (STATUS='D' AND DATA_HORA_ENVIO<=(SELECT "
                                         "current_timestamp-0.00035 FROM RDB$DATABASE) AND "
                                         "PEDIDO_SERVIDOR IS NULL AND DATA_PEDIDO>=:DATA_PEDIDO)")))
        throw Falha(MensagemBanco(consulta.lastError()));
    // The name occurs three times in the SQL; this one call binds them all.
    consulta.bindValue(QStringLiteral(":DATA_PEDIDO"), Relogio::Atual().Agora().date().addDays(-DiasEnvio));
    if (!consulta.exec())
        throw Falha(MensagemBanco(consulta.lastError()));
    // The records are copied out and the query closed on return, so no cursor is open on PEDIDO
    // when MarcaEnviado updates it.
    QList<QSqlRecord> pedidos;
    while (consulta.next())
        pedidos.append(consulta.record());
    return pedidos;
}

// Empty when PARAMETROS has no row; only a failing query throws.
QString UsuarioDosParametros(const QSqlDatabase& banco) {
    QSqlQuery consulta(banco);
    if (!consulta.exec(QStringLiteral("SELECT USUARIO_ID FROM PARAMETROS")))
        throw Falha(MensagemBanco(consulta.lastError()));
    return consulta.next() ? consulta.value(0).toString() : QString();
}

// The server's number: a positive integer, as text or as number; nothing for a missing, empty or "0" one.
std::optional<qint64> NumeroServidor(const QJsonValue& valor) {
    // Stays 0 for a missing value or another JSON type, which the last test then turns into
    // nothing.
    qint64 numero = 0;
    if (valor.isString()) {
        bool ok = false;
        // " 1234 " gives 1234; an empty text or "12a" fails to convert and gives nothing.
        numero = valor.toString().trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    } else if (valor.isDouble()) {
        numero = valor.toInteger();
        // Refuses numbers that are not whole: 12.5 differs from its integer reading, while 12.0
        // gives 12.
        if (static_cast<double>(numero) != valor.toDouble())
            return std::nullopt;
    }
    if (numero <= 0)
        return std::nullopt;
    return numero;
}

// Sets status, number and send time in one statement, so the order drops out of the selection of
// PedidosParaEnviar as a whole. The lambda reports an error as text, empty meaning success; an
// error text becomes a Falha, which Executa does not catch.
void MarcaEnviado(const QSqlDatabase& banco, const QVariant& pedidoId, qint64 numeroServidor) {
    const QString erro = EscreveEmTransacao(banco, [&] {
        QSqlQuery comando(banco);
        if (!comando.prepare(QStringLiteral("UPDATE PEDIDO SET STATUS='D', PEDIDO_SERVIDOR=:PEDIDO_SERVIDOR, "
                                            "DATA_HORA_ENVIO=current_timestamp WHERE PEDIDO_ID=:PEDIDO_ID")))
            return MensagemBanco(comando.lastError());
        comando.bindValue(QStringLiteral(":PEDIDO_SERVIDOR"), numeroServidor);
        comando.bindValue(QStringLiteral(":PEDIDO_ID"), pedidoId);
        return comando.exec() ? QString() : MensagemBanco(comando.lastError());
    });
    if (!erro.isEmpty())
        throw Falha(erro);
}

} // namespace

bool EnvioPedidos::Executa(ContextoComunicacao& contexto, const QString&) {
    if (contexto.estado.Conexao().TokenServidor.isEmpty())
        return false;
    const QSqlDatabase banco = contexto.Banco();
    const QString usuarioId = UsuarioDosParametros(banco);
    // Starts true, so a run with nothing to send, or whose orders all went without a usable
    // answer, counts as successful.
    bool sucesso = true;
    for (const QSqlRecord& pedido : PedidosParaEnviar(banco)) {
        const DadosConexao conexao = contexto.estado.Conexao();
        // A dropped token or an erased address ends the run; the orders left wait for the next one.
        if (conexao.TokenServidor.isEmpty() || conexao.EnderecoBase.isEmpty() || contexto.encerrar)
            break;
        PedidoRest requisicao;
        requisicao.verbo = "POST";
        requisicao.endereco = EnderecoMetodo(conexao.EnderecoBase, QStringLiteral("EnvioPedido"));
        requisicao.tempoLimiteMs = tempoLimiteMs_;
        requisicao.token = conexao.TokenServidor;
        requisicao.corpo = MontaJsonPedido(banco, pedido, usuarioId);
        const RespostaRest resposta = Requisita(contexto, requisicao);
        // The error display is called first, so it sees each answer before the other tests. An
        // order passed over here is not marked, and the result is left as it was.
        if (MostraErroResposta(contexto, resposta) || !resposta.Status(200) ||
            !resposta.envelope.value(QLatin1String("Dados")).isArray())
            continue;
        sucesso = true;
        const QVariant pedidoId = pedido.value(QLatin1String("PEDIDO_ID"));
        for (const QJsonValue& elemento : resposta.envelope.value(QLatin1String("Dados")).toArray()) {
            const auto numero = NumeroServidor(elemento.toObject().value(QLatin1String("PedidoId")));
            if (!numero) {
                sucesso = false;
                continue;
            }
            // Written before the alert and the reload, so the reloaded list already finds the
            // order as sent.
            MarcaEnviado(banco, pedidoId, *numero);
            contexto.passos.Alerta(
                Shell().NomeEmpresa,
                QStringLiteral("Pedido %1 enviado com sucesso!").arg(pedidoId.toLongLong()),
                QStringLiteral("Ped|"));
            contexto.passos.RecarregaPedidos();
        }
    }
    return sucesso;
}

} // namespace orvik
