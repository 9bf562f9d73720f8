#pragma once

#include "order/Decimal4.h"

#include <QString>

#include <array>

namespace orvik {

struct ParametrosTrabalho;

// The settings the instalment rules read, as they count.
struct RegrasPrazo {
    Decimal4 limite = Decimal4::Inteiro(5000); // most days of one instalment
    Decimal4 multiplo = Decimal4::Inteiro(1);  // instalment days are multiples of it
    Decimal4 maximo;                           // most instalments; 0 or less: no maximum

    // prazo_limite (5000 when 0 or less, or when prazo_tipo is M), prazo_multiplo as lowered to the
    // customer's longest average term (1 when 0 or less) and qtde_parcelas.
    static RegrasPrazo DoTrabalho(const ParametrosTrabalho& parametros);
};

// The instalment panel as texts: what the representative typed and what the rules wrote back.
struct ParcelasPedido {
    // "1ª Par." .. "12ª Par.": days after the order date; the exact text "0" marks an instalment not used.
    std::array<QString, 12> parcelas{QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    QString Qtd = QStringLiteral("1"); // "Qtd."
    QString PmPedido;                  // "Pm Pedido": the order's average term, kept by the totals
    QString PmParcelas;                // "Pm Parcelas": the whole-day average of the used instalments
    // Kept by VerificaPrazo: the instalments' average is above the order's, which blocks saving.
    bool PrazoExcedido = false;
    // CalculoPrazo lowered "Qtd." to the maximum: the screen selects its text.
    bool QtdReduzida = false;
    RegrasPrazo regras;
};

} // namespace orvik
