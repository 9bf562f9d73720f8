#pragma once

#include "order/LinhaProduto.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariantHash>

#include <vector>

namespace orvik {

class BancoMemoria;
struct ContextoPesquisa;

// The product master list of one customer: every product with stock and category rows that the customer's
// blocks and the general sales rules let through, with its state's ST data, in name order. The memory
// table PRODUTOS holds one row per product, IDX being the row's position in `linhas`, for the memory
// tables of the price sources to join with.
struct ListaMestra {
    std::vector<LinhaProduto> linhas;
    std::vector<bool> estoqueNovo;      // by position: the stock arrived within the last two days
    QHash<QString, qsizetype> posicoes; // PRODUTO_ID -> position in linhas
};

// The products a list is read for: the whole catalogue, those with a quantity in the open order, or one
// product whether or not it is in the order.
struct AlcanceLista {
    bool apenasPedido = false;
    QString apenasProduto;

    bool Restrito() const { return apenasPedido || !apenasProduto.isEmpty(); }
    // The condition on the PRODUTOS row aliased `produto`, with its parameter.
    QString Condicao(const QString& produto) const;
    void Parametros(QVariantHash& parametros) const;
};

struct CargaListaMestra {
    QString promocaoBanner; // when set, only this promotional table's items with stock
    AlcanceLista alcance;
};

ListaMestra CarregaListaMestra(const QSqlDatabase& banco, const ContextoPesquisa& contexto, const QDateTime& agora,
                               const CargaListaMestra& carga, BancoMemoria& memoria);

} // namespace orvik
