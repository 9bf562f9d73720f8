#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace orvik {

struct ContextoComunicacao;

inline constexpr int TempoLimiteCurtoMs = 30000;
inline constexpr int TempoLimiteLongoMs = 300000;

struct PedidoRest {
    QByteArray verbo; // "GET" or "POST"
    QString endereco;
    int tempoLimiteMs = TempoLimiteLongoMs; // for connecting and for reading
    QString token;                          // bearer token; none when empty
    QByteArray corpo;                       // JSON
    bool apagaEnderecoAposFalhas = true;
};

struct RespostaRest {
    int status = 0;               // of the last try; 0 when no answer came
    bool falhaTransporte = false; // five tries ended in transport errors (5xx included)
    QJsonObject envelope;         // for 200, 400 and 401; empty for a "NULL" or non-object body
    bool utilizavel = false;      // a status of 200, 400 or 401 whose body is a JSON object

    bool Status(int esperado) const { return !falhaTransporte && status == esperado; }
    bool ErroCliente() const { return Status(400) || Status(401); }
};

// The full address of an order-server method below EnderecoBase.
QString EnderecoMetodo(const QString& enderecoBase, const QString& metodo);

// One exchange: a fresh client, at most five tries on transport errors 100 ms apart with the red
// indicator, the address rule after the fifth, the indicator colour of the answer and its envelope.
RespostaRest Requisita(ContextoComunicacao& contexto, const PedidoRest& pedido);

} // namespace orvik
