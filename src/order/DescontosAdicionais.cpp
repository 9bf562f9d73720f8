/*
 * Turns two queries into in-memory lookups that answer the bonus percentage of one product at a
 * time. Carrega folds the tiers in force into one general percentage and one highest percentage
 * per product and per manufacturer, then collects the blocked ids. Para reads only that snapshot,
 * so another date or total needs a new Carrega.
 */
#include "order/DescontosAdicionais.h"

#include "db/LeituraLocal.h"

#include <algorithm>

namespace orvik {

namespace {

const QString kDescontos = QStringLiteral("Erro ao carregar os descontos adicionais");

// A key seen for the first time is created at 0, so a negative percentage is never kept.
void Maior(QHash<QString, double>& mapa, const QString& chave, double valor) {
    double& atual = mapa[chave];
    atual = std::max(atual, valor);
}

} // namespace

DescontosAdicionais DescontosAdicionais::Carrega(const QSqlDatabase& banco, const QDate& hoje,
                                                 double totalEstoqueGeral) {
    DescontosAdicionais descontos;
    // The LEFT JOIN keeps a tier that has no items, which a tier for every product may be. A tier
    // with several items repeats its own columns on each row; taking the maximum makes that
    // harmless.
    LeituraLocal faixas(banco,
                        QStringLiteral("SELECT D.DESC_ID, D.DESCONTO, D.TODOS_REQUISITOS, I.TIPO, I.CODIGO_ID, "
                                       "I.DESCONTO FROM DESC_ADICIONAL D "
                                       "LEFT JOIN DESC_ADICIONAL_ITEM I ON I.DESC_ID = D.DESC_ID "
                                       "WHERE :hoje BETWEEN D.DATA_INICIAL AND D.DATA_FINAL "
                                       "AND D.PEDIDO_MINIMO <= :total"),
                        {{QStringLiteral(":hoje"), hoje}, {QStringLiteral(":total"), totalEstoqueGeral}}, kDescontos);
    while (faixas.Proxima()) {
        if (faixas.Valor(2).toString() == QLatin1String("S")) {
            descontos.todos_ = std::max(descontos.todos_, faixas.Valor(1).toDouble());
            continue;
        }
        const QString tipo = faixas.Valor(3).toString();
        if (tipo == QLatin1String("PRO"))
            Maior(descontos.produtos_, faixas.Valor(4).toString(), faixas.Valor(5).toDouble());
        else if (tipo == QLatin1String("FAB"))
            Maior(descontos.fabricantes_, faixas.Valor(4).toString(), faixas.Valor(5).toDouble());
    }

    LeituraLocal bloqueios(banco, QStringLiteral("SELECT TIPO, CODIGO_ID FROM DESC_ADICIONAL_ITEM_BLOQUEIO"), {},
                           kDescontos);
    while (bloqueios.Proxima()) {
        const QString tipo = bloqueios.Valor(0).toString();
        if (tipo == QLatin1String("PRO"))
            descontos.produtosBloqueados_.insert(bloqueios.Valor(1).toString());
        else if (tipo == QLatin1String("FAB"))
            descontos.fabricantesBloqueados_.insert(bloqueios.Valor(1).toString());
    }
    return descontos;
}

// A block on either id wins even over the general tier. Percentages compete and are not added:
// general 2, product 5 and manufacturer 3 give 5. An id without an entry reads as 0.
double DescontosAdicionais::Para(const QString& produtoId, const QString& fabricanteId) const {
    if (produtosBloqueados_.contains(produtoId) || fabricantesBloqueados_.contains(fabricanteId))
        return 0;
    return std::max({todos_, produtos_.value(produtoId), fabricantes_.value(fabricanteId)});
}

} // namespace orvik
