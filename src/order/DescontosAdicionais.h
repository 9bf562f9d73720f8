#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

namespace orvik {

// The bonus-discount tiers an order reaches: active today with a minimum the order's available total
// meets. A tier for every product gives its percentage to all; the others give their items' percentages
// to the products or manufacturers they name. Blocked products and manufacturers get none.
class DescontosAdicionais final {
public:
    static DescontosAdicionais Carrega(const QSqlDatabase& banco, const QDate& hoje, double totalEstoqueGeral);

    // The highest percentage for the product, 0 when none.
    double Para(const QString& produtoId, const QString& fabricanteId) const;

private:
    double todos_ = 0;
    QHash<QString, double> produtos_;
    QHash<QString, double> fabricantes_;
    QSet<QString> produtosBloqueados_;
    QSet<QString> fabricantesBloqueados_;
};

} // namespace orvik
