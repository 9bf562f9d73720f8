/*
 * Builds two JSON request bodies from order rows: one order with its lines, and a list of orders
 * in the returns request. Member lists pair a column name with a Tipo, and ValorMembro turns the
 * column into a JSON value of that kind. EscritaJsonOrdenada writes members in the order they are
 * added, so reordering a list changes the body sent. Only Itens queries the database; the header
 * and the returns come from rows the caller has already read.
 */
#include "sync/JsonPedido.h"

#include "app/Falha.h"
#include "db/MensagemBanco.h"
#include "sync/JsonOrdenado.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace orvik {

namespace {

// Chooses the JSON form: Inteiro and Numero become JSON numbers, Texto and Data quoted texts.
enum class Tipo { Inteiro, Texto, Numero, Data };

// The name serves both as the column looked up and as the JSON member written, so the two cannot
// differ here.
struct Membro {
    const char* nome;
    Tipo tipo;
};

// Empty columns: 0 for numbers, an empty text otherwise.
QJsonValue ValorMembro(const QVariant& coluna, Tipo tipo) {
    switch (tipo) {
    case Tipo::Inteiro:
        // Both branches are 64-bit, so a large id is not cut to an int.
        return coluna.isNull() ? 0 : coluna.toLongLong();
    case Tipo::Numero:
        return coluna.isNull() ? 0.0 : coluna.toDouble();
    case Tipo::Data:
        // The slashes and the day-first order are fixed, whatever the locale: 5 March 2024 becomes
        // "05/03/2024".
        return coluna.isNull() ? QString() : coluna.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case Tipo::Texto:
        // Texto is handled after the switch, which leaves every path with a return.
        break;
    }
    return coluna.isNull() ? QString() : coluna.toString();
}

// Columns are looked up by name, so their order in the row does not matter. A name the row lacks
// reads as a null value and is written as 0 or an empty text, with no error.
QByteArray ObjetoDe(const QSqlRecord& linha, const QList<Membro>& membros) {
    EscritaJsonOrdenada objeto;
    for (const Membro& membro : membros)
        objeto.Membro(QLatin1String(membro.nome),
                      ValorMembro(linha.value(QLatin1String(membro.nome)), membro.tipo));
    return objeto.Objeto();
}

// The header members are split into two lists because the twelve PRAZO members go between them.
const QList<Membro>& MembrosCapaAntesDosPrazos() {
    static const QList<Membro> membros{{"PEDIDO_ID", Tipo::Inteiro},
                                       {"DATA_PEDIDO", Tipo::Data},
                                       {"PEDIDO_CLIENTE", Tipo::Texto},
                                       {"CLIENTE_ID", Tipo::Texto},
                                       {"TABELA_ID", Tipo::Texto}};
    return membros;
}

const QList<Membro>& MembrosCapaDepoisDosPrazos() {
    static const QList<Membro> membros{{"FECHADA", Tipo::Texto},
                                       {"TOTAL_LIQUIDO", Tipo::Numero},
                                       {"TOTAL_LIQUIDO_ESTOQUE", Tipo::Numero},
                                       {"OBS_CLIENTE", Tipo::Texto},
                                       {"AUTENTICACAO", Tipo::Inteiro}};
    return membros;
}

// Each name here must also be a column or an alias in the SELECT of Itens.
const QList<Membro>& MembrosItem() {
    static const QList<Membro> membros{{"PEDIDO_ID", Tipo::Inteiro},
                                       {"PRODUTO_ID", Tipo::Texto},
                                       {"TABELA_ID", Tipo::Texto},
                                       {"QUANTIDADE", Tipo::Numero},
                                       {"PRECO_VENDA", Tipo::Numero},
                                       {"DESCONTO", Tipo::Numero},
                                       {"PRECO_LIQUIDO", Tipo::Numero},
                                       {"TOTAL_LIQUIDO", Tipo::Numero},
                                       {"TABELA_PROMOCIONAL_ID", Tipo::Texto},
                                       {"BLOQUEADO", Tipo::Texto},
                                       {"DATA_HORA_ALTERACAO", Tipo::Texto}};
    return membros;
}

QByteArray Capa(const QSqlRecord& pedido, const QString& usuarioId) {
    EscritaJsonOrdenada capa;
    for (const Membro& membro : MembrosCapaAntesDosPrazos())
        capa.Membro(QLatin1String(membro.nome),
                    ValorMembro(pedido.value(QLatin1String(membro.nome)), membro.tipo));
    // PRAZO1 to PRAZO12 are all written, also when empty, so the header has the same members for
    // every order.
    for (int prazo = 1; prazo <= 12; ++prazo) {
        const QString nome = QStringLiteral("PRAZO%1").arg(prazo);
        capa.Membro(nome, ValorMembro(pedido.value(nome), Tipo::Texto));
    }
    for (const Membro& membro : MembrosCapaDepoisDosPrazos())
        capa.Membro(QLatin1String(membro.nome),
                    ValorMembro(pedido.value(QLatin1String(membro.nome)), membro.tipo));
    // Comes from the caller and not from the order row. It is sent as a number; a text that is not
    // an integer gives 0.
    capa.Membro(QStringLiteral("USUARIO_ID"), usuarioId.toLongLong());
    return capa.Objeto();
}

// An order without lines gives an empty list, and so "Item": [] in the body.
QList<QByteArray> Itens(const QSqlDatabase& banco, const QVariant& pedidoId) {
    QSqlQuery consulta(banco);
    // Set before the query runs; the rows are read once, from first to last, so they need not be
    // cached for going back.
    consulta.setForwardOnly(true);
    // The aliases keep the plain column names on the COALESCE results, which ObjetoDe needs to
    // find them.
    if (!consulta.prepare(QStringLiteral(
            "SELECT A.PEDIDO_ID,A.PRODUTO_ID,A.TABELA_ID,COALESCE(A.QUANTIDADE,0) AS QUANTIDADE, \r\n"
            " COALESCE(A.PRECO_VENDA,0) AS PRECO_VENDA,COALESCE(A.DESCONTO,0) AS DESCONTO,  \r\n"
            " COALESCE(A.PRECO_LIQUIDO,0) AS PRECO_LIQUIDO,COALESCE(A.TOTAL_LIQUIDO,0) AS TOTAL_LIQUIDO, \r\n"
            " A.TABELA_PROMOCIONAL_ID,A.BLOQUEADO,A.DATA_HORA_ALTERACAO \r\n"
            "FROM PEDIDO_ITEM A WHERE A.PEDIDO_ID=:PEDIDO_ID")))
        throw Falha(MensagemBanco(consulta.lastError()));
    consulta.bindValue(QStringLiteral(":PEDIDO_ID"), pedidoId);
    if (!consulta.exec())
        throw Falha(MensagemBanco(consulta.lastError()));
    QList<QByteArray> itens;
    while (consulta.next())
        itens.append(ObjetoDe(consulta.record(), MembrosItem()));
    return itens;
}

} // namespace

QByteArray MontaJsonPedido(const QSqlDatabase& banco, const QSqlRecord& pedido, const QString& usuarioId) {
    // The header is a list too, with one element. MembroJson inserts the nested JSON as it stands,
    // without quoting it again.
    return EscritaJsonOrdenada()
        .MembroJson(QStringLiteral("Capa"), ListaJson({Capa(pedido, usuarioId)}))
        .MembroJson(QStringLiteral("Item"), ListaJson(Itens(banco, pedido.value(QLatin1String("PEDIDO_ID")))))
        .Objeto();
}

// No orders give {"Pedidos":[]}.
QByteArray MontaJsonRetornos(const QList<QSqlRecord>& pedidos) {
    QList<QByteArray> lista;
    for (const QSqlRecord& pedido : pedidos) {
        const QVariant autenticacao = pedido.value(QLatin1String("AUTENTICACAO"));
        // Autenticacao goes as text here, while the order header sends it as a number: 123 becomes
        // "123", and null an empty text instead of "0".
        lista.append(
            EscritaJsonOrdenada()
                .Membro(QStringLiteral("PedidoId"),
                        ValorMembro(pedido.value(QLatin1String("PEDIDO_ID")), Tipo::Inteiro))
                .Membro(QStringLiteral("Autenticacao"),
                        autenticacao.isNull() ? QString() : QString::number(autenticacao.toLongLong()))
                .Membro(QStringLiteral("ClienteId"),
                        ValorMembro(pedido.value(QLatin1String("CLIENTE_ID")), Tipo::Texto))
                .Membro(QStringLiteral("DataPedido"),
                        ValorMembro(pedido.value(QLatin1String("DATA_PEDIDO")), Tipo::Data))
                .Membro(QStringLiteral("Status"),
                        ValorMembro(pedido.value(QLatin1String("STATUS")), Tipo::Texto))
                .Objeto());
    }
    return EscritaJsonOrdenada().MembroJson(QStringLiteral("Pedidos"), ListaJson(lista)).Objeto();
}

} // namespace orvik
