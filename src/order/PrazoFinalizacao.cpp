/*
 * Settles the instalment count and words the payment-term warnings for finalising an order. One
 * function changes the panel it is given; the other two only return texts, empty when there is
 * nothing to warn about.
 */
#include "order/PrazoFinalizacao.h"

#include "app/ParametrosTrabalho.h"

#include <QLocale>

namespace orvik {

void CompletaQtdParaGravar(ParcelasPedido& painel) {
    if (Decimal4::DeTexto(painel.Qtd) > Decimal4())
        return;
    painel.Qtd = QStringLiteral("1");
    painel.parcelas[0] = painel.PmPedido;
}

QStringList AvisosPrazoExcedido(const ParcelasPedido& painel) {
    if (!painel.PrazoExcedido)
        return {};
    return {QStringLiteral("Prazo médio parcelas está menor que prazo médio do pedido!"),
            painel.regras.multiplo <= Decimal4::Inteiro(1)
                ? QStringLiteral("Verificar o prazo!")
                : QStringLiteral(
                      "Por favor, diminui a quantidade de parcelas ou diminui os dias de vencimento!")};
}

QString AvisoValorMinimoParcela(double totalPedido, const QString& qtd, const Fixo4& valor_minimo_parcelas) {
    // A single instalment, or none, is never too small: the order's minimum value covers it.
    const Decimal4 parcelas = Decimal4::DeTexto(qtd);
    if (parcelas <= Decimal4::Inteiro(1))
        return {};
    // The scaled count carries the factor Escala, so multiplying the total by it cancels out: 900
    // over 3 instalments gives 300.
    const double parcela = totalPedido * Decimal4::Escala / static_cast<double>(parcelas.Escalado());
    const double minimo = valor_minimo_parcelas.ParaDouble();
    // Equality passes: a minimum of 300 accepts instalments of exactly 300.
    if (minimo <= parcela)
        return {};
    // Brazilian format whatever the system's locale: 1500 is shown as 1.500,00.
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("O valor por parcela, tem que ser igual ou superior a R$ ") +
           brasil.toString(minimo, 'f', 2) + QStringLiteral(".\rPor favor reduz o numero de parcelas!");
}

} // namespace orvik
