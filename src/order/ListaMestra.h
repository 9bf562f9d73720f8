#pragma once

#include "order/LinhaProduto.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace orvik {

class BancoMemoria;
struct ContextoPesquisa;

// The product master list of one customer: every product with stock and category rows that the customer's
// blocks and the general sales rules let through, with its state's ST data. The rows go to `linhas`, and
// to the memory table PRODUTOS the columns the search filters on, IDX being the position in `linhas`.
struct CargaListaMestra {
    QString promocaoBanner; // when set, only this promotional table's items with stock
    bool apenasPedido = false; // only the products with a quantity in the open order
};

void CarregaListaMestra(const QSqlDatabase& banco, const ContextoPesquisa& contexto, const QDateTime& agora,
                        const CargaListaMestra& carga, BancoMemoria& memoria, std::vector<LinhaProduto>& linhas);

} // namespace orvik
