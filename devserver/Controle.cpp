/*
 * Maps the "/controle/" routes onto the server's shared state: faults, orders, sessions, the
 * request record and the central service. Handlers read or change that state directly and answer
 * with JSON, either the requested data or a plain ok. Changes to the fault set are followed by the
 * ajustaEscuta callback, because one kind of fault decides whether the services listen at all.
 */
#include "Controle.h"

#include "Respostas.h"

#include <QJsonDocument>

namespace orvik::devserver {

namespace {

void RespondeObjeto(httplib::Response& resposta, const QJsonObject& objeto) {
    RespondeJson(resposta, 200, QJsonDocument(objeto).toJson(QJsonDocument::Compact));
}

void Pronto(httplib::Response& resposta) {
    RespondeObjeto(resposta, {{QStringLiteral("ok"), true}});
}

} // namespace

// The callback is invoked without a test, so it must hold a target; the three references must
// outlive this object.
Controle::Controle(RecursosServidor& recursos, RegistroRequisicoes& registro, ServicoCentral& central,
                   std::function<void()> ajustaEscuta)
    : r_(recursos), registro_(registro), central_(central), ajustaEscuta_(std::move(ajustaEscuta)) {}

// The handlers capture this object, so it must live as long as the server can still call them.
void Controle::Registra(httplib::Server& s) {
    s.Get("/controle/requisicoes", [this](const auto&, auto& rs) {
        RespondeObjeto(rs, {{QStringLiteral("Requisicoes"), registro_.Json()}});
    });
    s.Delete("/controle/requisicoes", [this](const auto&, auto& rs) {
        registro_.Limpa();
        Pronto(rs);
    });
    s.Get("/controle/falhas", [this](const auto&, auto& rs) { RespondeObjeto(rs, r_.falhas.Json()); });
    s.Post("/controle/falhas", [this](const auto& rq, auto& rs) { Falhas(rq, rs); });
    s.Delete("/controle/falhas", [this](const auto&, auto& rs) {
        r_.falhas.DesligaTodas();
        // Runs after the faults are cleared, so that the callback sees the new state.
        ajustaEscuta_();
        Pronto(rs);
    });
    s.Get("/controle/pedidos", [this](const auto&, auto& rs) {
        RespondeObjeto(rs, {{QStringLiteral("Pedidos"), r_.pedidos.Json()}});
    });
    // {"Passos": n, "PedidoServidor": number or absent for every order}
    s.Post("/controle/retornos/avanca", [this](const auto& rq, auto& rs) {
        // A body that is no JSON object counts as an empty one: the clock then moves by 1 step and
        // the order number passed is 0.
        const QJsonObject corpo = CorpoObjeto(rq).value_or(QJsonObject());
        r_.pedidos.Avanca(corpo.value(QLatin1String("Passos")).toInt(1),
                          static_cast<qint64>(corpo.value(QLatin1String("PedidoServidor")).toDouble()));
        Pronto(rs);
    });
    s.Post("/controle/tokens/expira", [this](const auto&, auto& rs) {
        r_.sessoes.ExpiraTodas();
        Pronto(rs);
    });
    s.Post("/controle/tokens/central/expira", [this](const auto&, auto& rs) {
        central_.ExpiraTokens();
        Pronto(rs);
    });
    // {"Atualizacao": "AAAA-MM-DDTHH:MM:SS"}: the moment ValidaUsuario reports as the last data change.
    s.Post("/controle/atualizacao", [this](const auto& rq, auto& rs) {
        const QJsonObject corpo = CorpoObjeto(rq).value_or(QJsonObject());
        const QDateTime momento =
            QDateTime::fromString(corpo.value(QLatin1String("Atualizacao")).toString(), Qt::ISODate);
        // Checked before storing, so a malformed moment leaves the previous one in force.
        if (!momento.isValid())
            return RespondeErro(rs, 400, QStringLiteral("parametros invalidos"));
        r_.DefineAtualizacao(momento);
        Pronto(rs);
    });
    s.Post("/controle/reinicia", [this](const auto&, auto& rs) {
        Reinicia();
        Pronto(rs);
    });
}

// {"Metodo": "Login" or "*", "Tipo": kind or "nenhuma", "Obs", "Contato", "AtrasoMs", "Elemento", "Vezes"}
void Controle::Falhas(const httplib::Request& requisicao, httplib::Response& resposta) {
    // A missing or malformed body ends up as an empty method name and is refused with 400 below.
    const QJsonObject corpo = CorpoObjeto(requisicao).value_or(QJsonObject());
    const QString metodo = corpo.value(QLatin1String("Metodo")).toString();
    if (metodo.isEmpty())
        return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
    // Tested before parsing, because "nenhuma" is not in the table of fault names and DeJson would
    // reject it.
    if (corpo.value(QLatin1String("Tipo")).toString() == QLatin1String("nenhuma")) {
        r_.falhas.Desliga(metodo);
    } else {
        const auto falha = FalhaSimulada::DeJson(corpo);
        if (!falha)
            return RespondeErro(resposta, 400, QStringLiteral("parametros invalidos"));
        r_.falhas.Liga(metodo, *falha);
    }
    // Needed after switching off as well as on, since either can change whether connections are to
    // be refused. The error paths return earlier, having changed nothing.
    ajustaEscuta_();
    Pronto(resposta);
}

// Clears faults first and adjusts listening at once, then empties the record, orders and sessions
// and resets the central service. The reported data change becomes the present moment.
void Controle::Reinicia() {
    r_.falhas.DesligaTodas();
    ajustaEscuta_();
    registro_.Limpa();
    r_.pedidos.Limpa();
    r_.sessoes.Limpa();
    central_.Reinicia();
    r_.DefineAtualizacao(QDateTime::currentDateTime());
}

} // namespace orvik::devserver
