/*
 * Turns the order's footer sums and the panel's texts into totals, an average term, an instalment
 * value and warning colours. CalculaTotais first replaces sums that are not finite, then derives
 * the rest from the cleaned values. Texts are read and money is written in Brazilian format,
 * whatever the system's locale. A text that is no number gives no value, and the code that asked
 * picks its own fallback.
 */
#include "order/TotaisPedido.h"

#include <QLocale>

#include <cmath>

namespace orvik {

namespace {

const QLocale& Brasil() {
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil;
}

// NaN or an infinity counts as 0, so one bad sum does not spread through the totals added from it.
double Legivel(double soma) {
    return std::isfinite(soma) ? soma : 0.0;
}

} // namespace

std::optional<double> LeNumero(const QString& texto) {
    bool ok = false;
    // "1.234,56" is read as 1234.56; an empty text fails the parse and gives no value.
    const double valor = Brasil().toDouble(texto.trimmed(), &ok);
    if (ok && std::isfinite(valor))
        return valor;
    return std::nullopt;
}

QString FormataMoeda(double valor) {
    return Brasil().toString(valor, 'f', 2);
}

QString PmPedido(double somaCalculoPrazo, double somaTotalLiqEstoque, double prazoMedioMaximo) {
    const double razao = somaCalculoPrazo / somaTotalLiqEstoque;
    // With nothing in stock the divisor is 0 and the quotient is NaN or infinite; it must be
    // caught before the conversion to an integer.
    if (!std::isfinite(razao))
        return QStringLiteral("7");
    double dias = std::trunc(razao);
    if (dias < 1)
        dias = 1;
    if (dias > 9999)
        dias = 7;
    // The maximum comes last, so it also caps the 7 put in for an oversized result: 12000 days
    // with a maximum of 5 become 7, then 5.
    if (dias > prazoMedioMaximo)
        dias = std::trunc(prazoMedioMaximo);
    return QString::number(static_cast<qint64>(dias));
}

std::optional<double> ValorMinimoPedido(const ParametrosTrabalho& trabalho, const TabelaPedido* tabela) {
    // With "S" the setting decides and the table is not looked at, so a missing table matters just
    // in the other case.
    if (trabalho.valor_minimo_ped_param == QLatin1String("S"))
        return trabalho.valor_minimo_pedido.ParaDouble();
    if (!tabela)
        return std::nullopt;
    return std::isfinite(tabela->VALOR_MINIMO) ? tabela->VALOR_MINIMO : 0.0;
}

std::optional<quint32> CorPmParcelas(const QString& pmParcelas, const QString& pmPedido) {
    if (pmParcelas.trimmed().isEmpty() || pmPedido.trimmed().isEmpty())
        return std::nullopt;
    // Equal terms keep the normal colour, and a text that is no number compares as 0.
    return LeNumero(pmParcelas).value_or(0) > LeNumero(pmPedido).value_or(0) ? CorPmParcelasExcedido
                                                                             : CorPmParcelasNormal;
}

ValoresTotais CalculaTotais(const EntradaTotais& entrada) {
    SomasRodape somas;
    for (std::size_t i = 0; i < somas.size(); ++i)
        somas[i] = Legivel(entrada.somas[i]);
    // A customer without ST pays none of it: the row is hidden and the tax is not saved with the order.
    const double st = entrada.pagaSt ? somas[SomaTotalSt] : 0.0;
    const std::optional<double> pmParcelas = LeNumero(entrada.pmParcelas);
    // The financial discount needs a readable average of at most 11 days: 11 keeps it, 12 or an
    // unreadable text drops it to 0.
    const double descFin = pmParcelas && *pmParcelas <= 11 ? somas[SomaDescontoFin] : 0.0;
    const double descBonus = somas[SomaDescontoBonus];

    ValoresTotais valores;
    valores.totalPedido = somas[SomaTotalLiquido];
    valores.totalDisp = somas[SomaTotalLiqEstoque];
    valores.totalSt = st;
    // Stored negative, while the net total below subtracts the positive local values: 1000 in
    // stock, 50 of ST and discounts of 20 and 10 give 1020.
    valores.descFin = -descFin;
    valores.descBonus = -descBonus;
    valores.totalLiquido = valores.totalDisp + st - descFin - descBonus;
    valores.pmPedido =
        PmPedido(somas[SomaCalculoPrazo], somas[SomaTotalLiqEstoque], entrada.prazoMedioMaximo);
    // Having no minimum at all gives the warning colour. Otherwise the value already ordered
    // counts towards it: 300 now plus 200 before meets a minimum of 500.
    valores.corPainel = !entrada.minimo || *entrada.minimo > valores.totalPedido + entrada.valorJaPedido
                            ? CorPainelAbaixoMinimo
                            : CorPainelNormal;

    // An unreadable "Qtd." counts as one instalment; so does 0, which has nothing to divide by.
    const double parcelas = LeNumero(entrada.qtd).value_or(1);
    const double valorParcela = valores.totalLiquido / (parcelas > 0 ? parcelas : 1);
    valores.valorParcela = QStringLiteral("R$ ") + FormataMoeda(valorParcela);
    // A single instalment, typed as "1", is exempt from the minimum per instalment, since it
    // cannot be split into fewer.
    valores.corValorParcela = valorParcela < entrada.valorMinimoParcelas && entrada.qtd != QLatin1String("1")
                                  ? CorParcelaAbaixoMinimo
                                  : CorParcelaNormal;
    return valores;
}

} // namespace orvik
