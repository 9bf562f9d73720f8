#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace orvik {

// One open bill of a customer, as the receivables report shows it.
struct TituloCliente {
    QString razaoSocial;
    QString documento;
    QDate emissao;
    QDate vencimento;
    double valor = 0;
};

// The customers' open bills, those more than two days overdue first, then by company name, due date and
// document. hoje is the program's clock, so that the order and the red rows agree. Throws Falha.
std::vector<TituloCliente> TitulosCliente(const QSqlDatabase& banco, const QDate& hoje);

// A bill due before today minus two days is overdue (drawn in bold red).
bool TituloVencido(const QDate& vencimento, const QDate& hoje);

// "R$  1.234,56" and "-R$  1.234,56": the column's format, two blanks after the currency sign.
QString FormataValorTitulo(double valor);
// "R$ 1.234,56": the footer's sum.
QString FormataSomaTitulos(double soma);
// "1.234": the footer's count.
QString FormataContagemTitulos(qsizetype quantidade);

} // namespace orvik
