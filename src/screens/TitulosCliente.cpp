/*
 * Reads the customers' bills and formats their amounts and count in Brazilian style, whatever the
 * system locale. The query and TituloVencido use the same two-day limit, which puts the overdue
 * rows first.
 */
#include "screens/TitulosCliente.h"

#include "db/LeituraLocal.h"

#include <QLocale>

#include <cmath>

namespace orvik {

namespace {

const QLocale& Brasil() {
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil;
}

QString Moeda(double valor, const QString& prefixo) {
    // The number is formatted without its sign so that the sign can stand before the currency
    // prefix. For -0.004 it reads "0,00", equal to a formatted zero, and no minus is written.
    const QString numero = Brasil().toString(std::abs(valor), 'f', 2);
    // A value that rounds to zero is written without a sign, as the zero it shows.
    const bool negativo = valor < 0 && numero != Brasil().toString(0.0, 'f', 2);
    return (negativo ? QStringLiteral("-") : QString()) + prefixo + numero;
}

} // namespace

std::vector<TituloCliente> TitulosCliente(const QSqlDatabase& banco, const QDate& hoje) {
    // The limit must match TituloVencido. A bill without a due date fails the comparison and sorts
    // with those not overdue.
    LeituraLocal leitura(
        banco,
        QStringLiteral("select A.EMISSAO, A.VENCIMENTO, B.RAZAO_SOCIAL, A.DOCUMENTO, A.VALOR "
                       "from TITULOS A join CLIENTES B on B.CLIENTE_ID = A.CLIENTE_ID "
                       "order by case when A.VENCIMENTO < :limite then 0 else 1 end, "
                       "B.RAZAO_SOCIAL, A.VENCIMENTO, A.DOCUMENTO"),
        {{QStringLiteral(":limite"), hoje.addDays(-2)}}, QStringLiteral("Erro ao carregar os títulos"));
    std::vector<TituloCliente> titulos;
    while (leitura.Proxima())
        titulos.push_back({leitura.Valor(2).toString(), leitura.Valor(3).toString(),
                           leitura.Valor(0).toDate(), leitura.Valor(1).toDate(),
                           leitura.Valor(4).toDouble()});
    return titulos;
}

bool TituloVencido(const QDate& vencimento, const QDate& hoje) {
    // With today on the 10th, a bill due on the 7th is overdue and one due on the 8th is not.
    return vencimento.isValid() && vencimento < hoje.addDays(-2);
}

QString FormataValorTitulo(double valor) {
    return Moeda(valor, QStringLiteral("R$  "));
}

QString FormataSomaTitulos(double soma) {
    return Moeda(soma, QStringLiteral("R$ "));
}

QString FormataContagemTitulos(qsizetype quantidade) {
    return Brasil().toString(qlonglong(quantidade));
}

} // namespace orvik
