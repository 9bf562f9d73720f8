#pragma once

#include "app/ParametrosTrabalho.h"
#include "order/DadosPedido.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace orvik {

// The six footer sums of the order grid, by position.
enum SomaRodape {
    SomaTotalLiquido,
    SomaTotalSt,
    SomaCalculoPrazo,
    SomaTotalLiqEstoque,
    SomaDescontoFin,
    SomaDescontoBonus
};
using SomasRodape = std::array<double, 6>;

// Colours (0xRRGGBB) of the totals panel and the fields it recolours.
inline constexpr quint32 CorPainelNormal = 0x408080;       // dark teal
inline constexpr quint32 CorPainelAbaixoMinimo = 0x6C0000; // dark red
inline constexpr quint32 CorParcelaNormal = 0xFFFF00;      // yellow
inline constexpr quint32 CorParcelaAbaixoMinimo = 0xB11D07;
inline constexpr quint32 CorPmParcelasNormal = 0x838D99;
inline constexpr quint32 CorPmParcelasExcedido = 0xDC730A;

// What the totals computation reads besides the footer sums.
struct EntradaTotais {
    SomasRodape somas{};
    QString qtd;        // "Qtd."
    QString pmParcelas; // "Pm Parcelas"
    bool pagaSt = false;
    double prazoMedioMaximo = 0;
    double valorJaPedido = 0;
    std::optional<double> minimo; // empty: the minimum order value could not be determined
    double valorMinimoParcelas = 0;
};

// What the panel shows; the discounts as the negative amounts the panel prints.
struct ValoresTotais {
    double totalPedido = 0;
    double totalDisp = 0;
    double totalSt = 0;
    double descFin = 0;
    double descBonus = 0;
    double totalLiquido = 0;
    QString pmPedido;
    quint32 corPainel = CorPainelNormal;
    QString valorParcela; // "R$ 1.234,50"
    quint32 corValorParcela = CorParcelaNormal;
};

ValoresTotais CalculaTotais(const EntradaTotais& entrada);

// "Pm Pedido": whole days of the weighted term over the value in stock, 7 when it cannot be computed, at
// least 1, 7 above 9999, never above the customer's maximum.
QString PmPedido(double somaCalculoPrazo, double somaTotalLiqEstoque, double prazoMedioMaximo);

// The minimum order value: the general one when valor_minimo_ped_param is S, else the price table's;
// empty when there is no table to read it from.
std::optional<double> ValorMinimoPedido(const ParametrosTrabalho& trabalho, const TabelaPedido* tabela);

// "Pm Parcelas" orange while it is above "Pm Pedido" (both filled), grey-blue otherwise; empty when one of
// them is empty.
std::optional<quint32> CorPmParcelas(const QString& pmParcelas, const QString& pmPedido);

// A number read as the fields show it ("1.234,5" or "1234"); empty when unreadable.
std::optional<double> LeNumero(const QString& texto);

// Money as "###,###,##0.00" in the Brazilian format: "1.234,50".
QString FormataMoeda(double valor);

} // namespace orvik
