#pragma once

#include "order/DadosPedido.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace orvik {

class ConfigPadrao;
struct Fixo4;
struct ValoresEntregaPedido;

// The payment-term fields and grid font of the order form as they start (CarregamentoInicial).
struct PrazosPedido {
    QString Qtd = QStringLiteral("1");         // "Qtd."
    std::array<QString, 12> prazos;            // "1ª Par." .. "12ª Par."
    std::array<bool, 12> habilitado{};         // false: set to "0" and disabled by qtde_parcelas
    QString fonte = QStringLiteral("10");      // entry of "Fonte Grid"
};

PrazosPedido CarregamentoInicial(const ConfigPadrao& config, const Fixo4& qtde_parcelas);

// The customer (CNPJ) and price table the form starts from: Config.ini's when campos_default is S; the
// orders list's hand-over values, when set, replace them. Both hand-over values are cleared.
struct EscolhasLembradas {
    QString cnpj;
    QString tabelaId;
};
EscolhasLembradas LembraEscolhas(const ConfigPadrao& config, const QString& campos_default,
                                 ValoresEntregaPedido& entrega);

// Writes CNPJ, Tabela, Qtd_prazo, Prazo1..Prazo12 and Font.
void GravaEscolhas(ConfigPadrao& config, const QString& cnpj, const QString& tabelaId, const PrazosPedido& prazos);

// Q1: customers whose state has a row in ESTADOS, by company name.
std::vector<ClientePedido> ClientesPedido(const QSqlDatabase& banco);

// Carrega_tabela: the customer's price tables by priority and name; tipoPgtoFechada empty (or "A") keeps
// every payment condition.
std::vector<TabelaPedido> Carrega_tabela(const QSqlDatabase& banco, const QString& clienteId,
                                         const QString& tipoPgtoFechada);

// The table rule: the first table with priority below 10, else the one with the wanted id; -1 for none.
int EscolheTabela(const std::vector<TabelaPedido>& tabelas, const QString& tabelaIdDesejada);

// The order in status A being edited, when there is one.
struct PedidoEditando {
    int PEDIDO_ID = 0;
    QString CLIENTE_ID;
    QString TABELA_ID;
    QString PEDIDO_CLIENTE;
};
std::optional<PedidoEditando> PedidoEmEdicao(const QSqlDatabase& banco);

// One more than the highest SEQ_PEDIDO number (1 when empty), skipping numbers PEDIDO already has.
int ProximoPedido(const QSqlDatabase& banco);

// The filter lists: every category name, the distinct names of manufacturers that have products.
QStringList CategoriasFiltro(const QSqlDatabase& banco);
QStringList FabricantesFiltro(const QSqlDatabase& banco);

// What the form starts on: the order number, its customer reference, the customer (index in clientes)
// and its price tables with the chosen one (index in tabelas); -1 where nothing is chosen.
struct EscolhaInicial {
    int PedidoAtual = 0;
    QString PedidoCliente;
    bool retomado = false; // an order in status A was resumed
    int cliente = -1;
    std::vector<TabelaPedido> tabelas;
    int tabela = -1;
};
EscolhaInicial EscolhePedidoInicial(const QSqlDatabase& banco, const std::vector<ClientePedido>& clientes,
                                    const QString& cnpjLembrado, const QString& tabelaLembrada,
                                    const QString& tipoPgtoFechada);

// Copies a saved order's lines back into the open order (editing or cloning).
void CopiaItensPedido(const QSqlDatabase& banco, int pedidoId);

} // namespace orvik
