#pragma once

#include "order/ParcelasPedido.h"

#include <array>

namespace orvik {

// One instalment value typed: 0 or above the limit gives "0"; with "Pm Pedido" below 7 every other value
// gives "1"; otherwise the value rounded down to the multiple, the multiple itself when that is 0.
QString Verifica_prazo_multiplo(const ParcelasPedido& painel, const QString& dias);

// The layout CalculoPrazo proposes for "Pm Pedido" and "Qtd.". quantidade (the count written to "Qtd.")
// may be fractional when the limit cuts the layout short; deslocamentos counts the shifts of the layout
// made while looking for the largest first instalment.
struct LayoutProposto {
    std::array<Decimal4, 12> dias;
    Decimal4 quantidade;
    bool qtdReduzida = false;
    int deslocamentos = 0;
};
LayoutProposto PropoeLayout(Decimal4 pmPedido, Decimal4 qtd, const RegrasPrazo& regras);

// Writes the proposed layout and its count, then CalculaPrazoMedioParcelas.
void CalculoPrazo(ParcelasPedido& painel);
// "Pm Parcelas" = integer part of (sum of the twelve fields) / "Qtd."; "0" when "Qtd." is not above 0.
void CalculaPrazoMedioParcelas(ParcelasPedido& painel);
// Keeps every field under the limit, makes the used ones strictly increasing and contiguous from the first,
// recounts "Qtd.", recomputes "Pm Parcelas" and sets PrazoExcedido. With no instalment in use "Qtd." and
// "Pm Parcelas" are "0" and the flag is clear: nothing is paid later than the order's average term.
void VerificaPrazo(ParcelasPedido& painel);

// The panel's events, each ending in VerificaPrazo where it runs it; the screen then refreshes the totals.
// Leaving a day field (0: "1ª Par."); an empty field counts as "0", the first as "Pm Pedido".
void SaidaParcela(ParcelasPedido& painel, std::size_t indice);
// Enter in a day field, before the focus moves on: the field rounded to the multiple; a multiple above
// "Pm Pedido" leaves a single instalment of "Pm Pedido" days.
void EnterParcela(ParcelasPedido& painel, std::size_t indice);
// Enter in "Qtd.": a new layout for the count typed.
void PropoeParcelas(ParcelasPedido& painel);
// A key released in "Qtd.": every keystroke proposes the layout again, while "Qtd." is not empty.
void TeclaSoltaQtd(ParcelasPedido& painel);
// Leaving "Qtd.": empty or 0 proposes the layout of one instalment.
void SaidaQtd(ParcelasPedido& painel);

} // namespace orvik
