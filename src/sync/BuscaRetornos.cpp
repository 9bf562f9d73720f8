/*
 * Sends a selection of local orders to the server and stores what comes back for each. Executa
 * picks the selection, posts it and walks through "Retornos": LeRetorno turns an element into a
 * complete Retorno without touching the database, then AplicaRetorno writes it in a transaction of
 * its own. The writing helpers report errors as text, empty meaning success, and AplicaRetorno
 * turns such a text into a Falha. Orders stored before a Falha stay stored.
 */
#include "sync/BuscaRetornos.h"

#include "app/Falha.h"
#include "app/ValoresShell.h"
#include "db/MensagemBanco.h"
#include "db/TransacaoEscrita.h"
#include "platform/Relogio.h"
#include "sync/ContextoComunicacao.h"
#include "sync/EstadoComunicacao.h"
#include "sync/JsonPedido.h"
#include "sync/PassosInterface.h"
#include "sync/RequisicaoRest.h"
#include "sync/TrataErro.h"

#include <QJsonArray>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace orvik {

namespace {

// The two selections share neither statuses nor time span. The limit is a calendar day and
// inclusive: with today the 10th, notas takes orders from the 8th on.
QList<QSqlRecord> PedidosConsultados(const QSqlDatabase& banco, bool notas) {
    QSqlQuery consulta(banco);
    // The rows are read once, front to back, and copied into the list, so the query need not keep
    // them for going back.
    consulta.setForwardOnly(true);
    const QString sql = notas ? QStringLiteral("select * from pedido where data_pedido>=:data_pedido and "
                                               "status in('G','H','J') ORDER BY STATUS ")
                              : QStringLiteral("select * from pedido where data_pedido>=:data_pedido and "
                                               "status in('D','E','F') ORDER BY STATUS ");
    if (!consulta.prepare(sql))
        throw Falha(MensagemBanco(consulta.lastError()));
    consulta.bindValue(QStringLiteral(":data_pedido"),
                       Relogio::Atual().Agora().date().addDays(notas ? -2 : -30));
    if (!consulta.exec())
        throw Falha(MensagemBanco(consulta.lastError()));
    QList<QSqlRecord> pedidos;
    while (consulta.next())
        pedidos.append(consulta.record());
    return pedidos;
}

// A text member; a number is taken as its integer text.
QString Texto(const QJsonObject& objeto, const char* membro) {
    // 123 becomes "123", while a fractional number becomes "0", because toInteger falls back to 0
    // when the value is not whole. An absent or null member gives an empty text.
    const QJsonValue valor = objeto.value(QLatin1String(membro));
    return valor.isDouble() ? QString::number(valor.toInteger()) : valor.toString();
}

// Being noreturn lets callers go on without a return of their own. The Falha leaves the loop in
// Executa, so later elements are not handled.
[[noreturn]] void RetornoInvalido(const QString& pedidoId, const char* membro, const QString& texto) {
    throw Falha(QStringLiteral("retorno do pedido %1 com \"%2\" inválido: \"%3\"")
                    .arg(pedidoId, QLatin1String(membro), texto));
}

// A number text in the workstation's regional format ("2,50").
double Numero(const QJsonObject& objeto, const char* membro, const QString& pedidoId) {
    const QJsonValue valor = objeto.value(QLatin1String(membro));
    if (valor.isDouble())
        return valor.toDouble();
    bool ok = false;
    // With a Brazilian locale "2,50" reads as 2.5 and "1.234,50" as 1234.5. An absent member
    // arrives here as empty text, does not parse and rejects the whole order. JSON numbers have
    // already returned above, untouched by the locale.
    const double numero = QLocale().toDouble(valor.toString().trimmed(), &ok);
    if (!ok)
        RetornoInvalido(pedidoId, membro, valor.toString());
    return numero;
}

// One product of a returned order. The line total is not part of it; AtualizaItem computes it when
// writing.
struct ItemRetornado {
    QString produtoId;
    double quantidade;
    double desconto;
    double precoLiquido;
};

// One element of "Retornos", read whole before anything of it is written.
struct Retorno {
    qint64 pedidoId;
    QString status;
    QString pedidoDistribuidora;
    QString numeroNota;
    // The server's own total for the order, not a sum over itens.
    double totalLiquido;
    QList<ItemRetornado> itens;
};

Retorno LeRetorno(const QJsonObject& elemento, const QString& pedidoIdTexto) {
    Retorno retorno;
    bool ok = false;
    // Surrounding blanks are accepted, but the rest must be a whole number: " 15 " gives 15, "15a"
    // throws.
    retorno.pedidoId = pedidoIdTexto.trimmed().toLongLong(&ok);
    if (!ok)
        RetornoInvalido(pedidoIdTexto, "PedidoId", pedidoIdTexto);
    retorno.status = Texto(elemento, "Status");
    if (retorno.status.isEmpty())
        RetornoInvalido(pedidoIdTexto, "Status", retorno.status);
    retorno.pedidoDistribuidora = Texto(elemento, "PedidoDistribuidora");
    retorno.numeroNota = Texto(elemento, "NumeroNota");
    // A missing or non-array "Itens" counts as an empty list: the order itself is still updated
    // and its items stay as they are.
    for (const QJsonValue& valor : elemento.value(QLatin1String("Itens")).toArray()) {
        const QJsonObject item = valor.toObject();
        // The values fill ItemRetornado by position. The last three are all doubles, so a changed
        // order would compile and store them in the wrong columns.
        retorno.itens.append({Texto(item, "ProdutoId"), Numero(item, "Quantidade", pedidoIdTexto),
                              Numero(item, "Desconto", pedidoIdTexto),
                              Numero(item, "PrecoLiquido", pedidoIdTexto)});
    }
    retorno.totalLiquido = Numero(elemento, "TotalLiquido", pedidoIdTexto);
    return retorno;
}

// Returns an empty text on success, otherwise the database's message. An update that matches no
// row is also a success, so a product not in the order passes without notice.
QString AtualizaItem(const QSqlDatabase& banco, qint64 pedidoId, const ItemRetornado& item) {
    QSqlQuery comando(banco);
    if (!comando.prepare(
            QStringLiteral(" UPDATE PEDIDO_ITEM SET "
                           "QUANTIDADE_RETORNO=:QUANTIDADE_RETORNO,DESCONTO_RETORNO=:DESCONTO_RETORNO,  "
                           "PRECO_LIQUIDO_RETORNO=:PRECO_LIQUIDO_RETORNO, "
                           "TOTAL_LIQUIDO_RETORNO=:TOTAL_LIQUIDO_RETORNO WHERE "
                           "PEDIDO_ID=:PEDIDO_ID AND PRODUTO_ID=:PRODUTO_ID ")))
        return MensagemBanco(comando.lastError());
    comando.bindValue(QStringLiteral(":QUANTIDADE_RETORNO"), item.quantidade);
    comando.bindValue(QStringLiteral(":DESCONTO_RETORNO"), item.desconto);
    comando.bindValue(QStringLiteral(":PRECO_LIQUIDO_RETORNO"), item.precoLiquido);
    // Derived here from the returned values: 3 units at 2.5 give 7.5.
    comando.bindValue(QStringLiteral(":TOTAL_LIQUIDO_RETORNO"), item.precoLiquido * item.quantidade);
    comando.bindValue(QStringLiteral(":PEDIDO_ID"), pedidoId);
    comando.bindValue(QStringLiteral(":PRODUTO_ID"), item.produtoId);
    return comando.exec() ? QString() : MensagemBanco(comando.lastError());
}

// The status stored before this answer; null when the order is not here.
QString StatusLocal(const QSqlDatabase& banco, qint64 pedidoId, QString& erro) {
    QSqlQuery consulta(banco);
    if (!consulta.prepare(QStringLiteral(" SELECT STATUS FROM PEDIDO  WHERE PEDIDO_ID=:PEDIDO_ID "))) {
        erro = MensagemBanco(consulta.lastError());
        return {};
    }
    consulta.bindValue(QStringLiteral(":PEDIDO_ID"), pedidoId);
    if (!consulta.exec()) {
        erro = MensagemBanco(consulta.lastError());
        return {};
    }
    // Null has two meanings, told apart by erro: filled when the query failed, untouched when no
    // such order exists.
    return consulta.next() ? consulta.value(0).toString() : QString();
}

// All four columns are overwritten, so a number the answer leaves out replaces the one stored
// before.
QString AtualizaPedido(const QSqlDatabase& banco, const Retorno& retorno) {
    QSqlQuery comando(banco);
    if (!comando.prepare(
            QStringLiteral(" UPDATE PEDIDO SET STATUS=:STATUS,PEDIDO_DISTRIBUIDORA=:PEDIDO_DISTRIBUIDORA,"
                           "NFE=:NFE,TOTAL_LIQUIDO_RETORNO=:TOTAL_LIQUIDO_RETORNO  WHERE "
                           "PEDIDO_ID=:PEDIDO_ID ")))
        return MensagemBanco(comando.lastError());
    comando.bindValue(QStringLiteral(":STATUS"), retorno.status);
    comando.bindValue(QStringLiteral(":PEDIDO_DISTRIBUIDORA"), retorno.pedidoDistribuidora);
    comando.bindValue(QStringLiteral(":NFE"), retorno.numeroNota);
    comando.bindValue(QStringLiteral(":TOTAL_LIQUIDO_RETORNO"), retorno.totalLiquido);
    comando.bindValue(QStringLiteral(":PEDIDO_ID"), retorno.pedidoId);
    return comando.exec() ? QString() : MensagemBanco(comando.lastError());
}

// Writes one returned order in one transaction; true when its status changed.
bool AplicaRetorno(const QSqlDatabase& banco, const Retorno& retorno) {
    QString statusAnterior;
    const QString erro = EscreveEmTransacao(banco, [&] {
        // The first item that fails ends the work with its message, and the order row is then not
        // updated.
        for (const ItemRetornado& item : retorno.itens)
            if (QString falha = AtualizaItem(banco, retorno.pedidoId, item); !falha.isEmpty())
                return falha;
        QString falha;
        // Must run before AtualizaPedido; read afterwards, the status would already be the new one
        // and no change would ever be seen.
        statusAnterior = StatusLocal(banco, retorno.pedidoId, falha);
        if (!falha.isEmpty())
            return falha;
        return AtualizaPedido(banco, retorno);
    });
    if (!erro.isEmpty())
        throw Falha(erro);
    // Stored "E" and returned "G" is a change; "G" and "G" is not. An order not found here has a
    // null status and reports no change.
    return !statusAnterior.isNull() && statusAnterior != retorno.status;
}

} // namespace

// Returns true on every path, even without a token or after an error answer; a job that must stay
// queued leaves by exception instead.
bool BuscaRetornos::Executa(ContextoComunicacao& contexto, const QString&) {
    const DadosConexao conexao = contexto.estado.Conexao();
    if (conexao.TokenServidor.isEmpty())
        return true;
    const QSqlDatabase banco = contexto.Banco();
    // Any other head, or an empty queue, gives the 30-day selection.
    const bool notas = contexto.estado.Tarefas().value(0) == QLatin1String("BuscaRetornosNotas");

    PedidoRest requisicao;
    requisicao.verbo = "POST";
    requisicao.endereco = EnderecoMetodo(conexao.EnderecoBase, QStringLiteral("BuscaRetornos"));
    requisicao.token = conexao.TokenServidor;
    requisicao.corpo = MontaJsonRetornos(PedidosConsultados(banco, notas));
    const RespostaRest resposta = Requisita(contexto, requisicao);
    if (MostraErroResposta(contexto, resposta) || !resposta.Status(200))
        return true;

    bool statusMudou = false;
    for (const QJsonValue& valor : resposta.envelope.value(QLatin1String("Retornos")).toArray()) {
        const QJsonObject elemento = valor.toObject();
        const QString pedidoId = Texto(elemento, "PedidoId");
        // An element without an order number is passed over, whereas one whose number does not
        // parse throws in LeRetorno.
        if (pedidoId.isEmpty())
            continue;
        const Retorno retorno = LeRetorno(elemento, pedidoId);
        if (AplicaRetorno(banco, retorno)) {
            statusMudou = true;
            contexto.passos.Alerta(Shell().NomeEmpresa, QStringLiteral("Retorno Pedido %1!").arg(pedidoId),
                                   QStringLiteral("Ret|"));
        }
    }
    // One reload after the loop covers all changed orders, however many alerts were shown.
    if (statusMudou)
        contexto.passos.RecarregaPedidos();
    return true;
}

} // namespace orvik
