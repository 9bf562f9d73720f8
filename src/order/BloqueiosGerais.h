#pragma once

#include "order/DadosPedido.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <array>

namespace orvik {

// The general sales restrictions that concern one customer: rules by manufacturer, supplier, product group
// or product, for the customer's state, city, own id or segment. Of the rules matching a product, the
// highest authorisation of each of the sixteen origin-level pairs counts: the product is sold when one of
// them says "S", or when no rule matches at all.
class BloqueiosGerais final {
public:
    static BloqueiosGerais Carrega(const QSqlDatabase& banco, const ClientePedido& cliente);

    bool Liberado(const QString& fabricanteId, const QString& fornecedorId, const QString& grupoId,
                  const QString& produtoId) const;

private:
    // Per origin kind: origin id -> the highest AUTORIZADO per level (state, city, customer, segment).
    using Niveis = std::array<QString, 4>;
    std::array<QHash<QString, Niveis>, 4> regras_;
};

} // namespace orvik
