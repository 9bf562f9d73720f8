#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace orvik {

// One order as the orders list shows it; the values still empty before the distributor's answer are null.
struct PedidoLista {
    int PEDIDO_ID = 0;
    QString CNPJ;
    QString TABELA_ID;
    QDate DATA_PEDIDO;
    QString RAZAO_SOCIAL;
    QString TABELA; // "id-name"
    QString DATA_HORA_ALTERACAO;
    QVariant TOTAL_LIQUIDO;
    QVariant TOTAL_LIQUIDO_RETORNO;
    QVariant TOTAL_ST;
    QString FECHADA;
    QString OBS_CLIENTE;
    QString PEDIDO_DISTRIBUIDORA;
    QString STATUS; // the text shown
    QString OBS;
    QString STATUS_ID; // the letter
    QString PARCELAMENTO;
};

// One line of an order under it.
struct ItemPedidoLista {
    int PEDIDO_ID = 0;
    QString CODIGO_BARRA;
    QString NOME_PRODUTO;
    QString NOME_FABRICANTE;
    QVariant QUANTIDADE;
    QVariant QUANTIDADE_RETORNO;
    QVariant PRECO_VENDA;
    QVariant DESCONTO;
    QVariant DESCONTO_RETORNO;
    QVariant PRECO_LIQUIDO;
    QVariant PRECO_LIQUIDO_RETORNO;
    QVariant VALOR_ST;
    QVariant TOTAL_ST;
    QVariant TOTAL_LIQUIDO;
    QVariant TOTAL_LIQUIDO_RETORNO;
    QString BLOQUEADO;
    QString PRODUTO_ID;
};

// Every order, by status, order date and number (both descending). Throws Falha.
std::vector<PedidoLista> PedidosLista(const QSqlDatabase& banco);
// Every order line, by product name. Throws Falha.
std::vector<ItemPedidoLista> ItensPedidosLista(const QSqlDatabase& banco);

// The text of a status letter; "Outros" for anything else.
QString TextoStatusPedido(const QString& letra);

// The background of the status cell (0xRRGGBB) by the text shown; nothing for the grid default. A status
// that cannot be read counts as "Editando".
std::optional<quint32> CorStatusPedido(const QVariant& texto);

// The background of the "Qtde. Ret." cell: red while nothing came back, yellow when fewer units came back.
std::optional<quint32> CorQuantidadeRetorno(const QVariant& quantidadeRetorno, const QVariant& quantidade);

// Which entries the order's pop-up menu shows for its status.
struct AcoesVisiveis {
    bool editar = false;
    bool excluir = false;
    bool clonar = false;
    bool buscarRetornos = false;
    bool remover = false;
};
// A "recent" order is dated today minus two days or later.
AcoesVisiveis AcoesPorStatus(const QString& statusId, const QDate& dataPedido, const QDate& hoje);

} // namespace orvik
