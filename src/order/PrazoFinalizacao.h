#pragma once

#include "order/ParcelasPedido.h"

#include <QStringList>

namespace orvik {

struct Fixo4;

// The payment-term checks of "Finalizar", which decides where in its sequence each one runs.

// After the focus went through "1ª Par." and "Qtd.": an empty or 0 "Qtd." becomes "1" and the first
// instalment takes "Pm Pedido".
void CompletaQtdParaGravar(ParcelasPedido& painel);

// The two warnings, in order, while PrazoExcedido is set (run VerificaPrazo first); none otherwise.
QStringList AvisosPrazoExcedido(const ParcelasPedido& painel);

// The warning when one of several instalments of "Total Pedido" would be below the minimum instalment;
// empty when the check passes.
QString AvisoValorMinimoParcela(double totalPedido, const QString& qtd, const Fixo4& valor_minimo_parcelas);

} // namespace orvik
