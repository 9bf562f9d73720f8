#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace orvik::devserver {

enum class TipoFalha {
    Status500, // "HTTP/1.1 500 Internal Server Error"
    Status503,
    Erro400, // error envelope with Obs and Contato
    Erro401,
    Recusa,         // the services stop listening: connections are refused
    Atraso,         // the answer comes after atrasoMs, beyond the client's time-out
    Nulo,           // body "NULL"
    NaoJson,        // body that is not JSON
    SemDados,       // JSON object without "Dados"
    CompacTruncado, // BuscaAtualizacao: "Compac" cut short
    CompacInvalido, // BuscaAtualizacao: "Compac" not Base64
    SemCompac,      // BuscaAtualizacao: element number "elemento" (from 1) without "Compac"
    SemToken,       // Login: the user's data without "authorization"
    DadosVazios,    // Login: the token with an empty "Dados"
    GuardaDerruba,  // EnvioPedido: the order is stored, then the connection is dropped before the answer
    GuardaAtrasa,   // EnvioPedido: the order is stored, then answered after atrasoMs
    PedidoZero,     // EnvioPedido: answered 200 with "PedidoId" "0", nothing stored
    NumeroInvalido, // BuscaRetornos: element number "elemento" (from 1) with a "TotalLiquido" that is no
                    // number
};

// One fault switched on for a method (or for all, "*").
struct FalhaSimulada {
    TipoFalha tipo = TipoFalha::Status500;
    QString obs;
    QString contato;
    int atrasoMs = 35000;
    int elemento = 1;
    int vezes = -1; // answers still to spoil; -1 = until switched off

    // From the control endpoint's JSON ({"Tipo", "Obs", "Contato", "AtrasoMs", "Elemento", "Vezes"}).
    static std::optional<FalhaSimulada> DeJson(const QJsonObject& json);
    // From the command line: "tipo[:param[:param]]".
    static std::optional<FalhaSimulada> DeTexto(const QString& texto);
    QJsonObject Json() const;
    // Faults the method's own handler applies (the content of a BuscaAtualizacao or Login answer, what
    // happens after an order was stored) rather than the ones that replace the answer as a whole.
    bool DeConteudo() const;
};

} // namespace orvik::devserver
