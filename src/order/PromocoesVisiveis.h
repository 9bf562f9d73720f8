#pragma once

#include <QString>
#include <QVariantHash>

namespace orvik {

struct ContextoPesquisa;

// The conditions every promotion query shares, on the promotional table aliased B and its item aliased I:
// visible to the customer, linked to the chosen price table and of its payment condition when the settings
// ask for it, and items of the customer's price type. The date window and the type stay with each query.
QString CondicaoPromocoesVisiveis(const ContextoPesquisa& contexto);
// Adds the parameters the conditions name.
void ParametrosPromocoesVisiveis(const ContextoPesquisa& contexto, QVariantHash& parametros);

} // namespace orvik
