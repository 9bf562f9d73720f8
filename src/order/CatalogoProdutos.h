#pragma once

#include "order/LinhaProduto.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

namespace orvik {

class LeituraFirebird;

// One product as every customer's master list starts from it: its PRODUTOS row with its category's name
// and its ESTOQUE quantity (null when the row has a null quantity).
struct ProdutoCatalogo {
    LinhaProduto linha;
    QVariant estoque;
    QString fornecedorId;
};

// The columns of PRODUTOS the lists take, aliased A; `LeProdutoCatalogo` reads them in this order.
extern const char* const kColunasProdutoCatalogo;
constexpr int kNumeroColunasProdutoCatalogo = 19;
ProdutoCatalogo LeProdutoCatalogo(const LeituraFirebird& leitura, QVariant estoque,
                                  const QString& nomeCategoria);

// The products that have a stock row and a category, in name order (ties in the order the engine gave them).
// It does not depend on the customer, so it is read once and kept until the data changes: a merge, or one of
// the writers that change PRODUTOS outside the order form.
struct CatalogoProdutos {
    std::vector<ProdutoCatalogo> produtos;
};

std::shared_ptr<const CatalogoProdutos> CatalogoAtual(const QSqlDatabase& banco);

// The columns of PRODUTOS_ST the lists take, aliased ST, the first being PRODUTO_ID.
extern const char* const kColunasSt;
using LinhaSt = std::array<QVariant, 9>;
using StsEstado = QHash<QString, LinhaSt>; // PRODUTO_ID -> its PRODUTOS_ST row for one state

// One state's ST rows, kept like the catalogue.
std::shared_ptr<const StsEstado> StsDoEstado(const QSqlDatabase& banco, const QString& uf);

} // namespace orvik
