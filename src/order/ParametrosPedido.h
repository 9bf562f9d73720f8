#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orvik {

struct ClientePedido;
struct ParametrosTrabalho;

// The payment condition a closed-promotion order is bound to (PARAMETROS.TIPO_PGTO_FECHADA); empty when
// none or when the row cannot be read. Not a working setting: saving and cancelling reset it.
QString TipoPgtoFechada(const QSqlDatabase& banco);

// The instalment multiple never exceeds the chosen customer's longest average term, for the rest of the run.
void LimitaPrazoMultiplo(ParametrosTrabalho& parametros, const ClientePedido& cliente);

} // namespace orvik
