#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace orvik {

// The FROM and WHERE of a read of the tiers in force (table alias A), with :hoje to bind.
QString OrigemFaixasBonusAtivas();

// Bonus-discount tiers in force today. A tier that asks for only some of its requirements but names no
// items counts as not in force. Both throw Falha when the database cannot be read.
bool ExisteFaixaBonusAtiva(const QSqlDatabase& banco, const QDate& hoje);

// PEDIDO_MINIMO of the highest tier in force whose minimum the value in stock reaches; empty when none.
std::optional<double> FaixaBonusAlcancada(const QSqlDatabase& banco, const QDate& hoje,
                                          double totalDisponivel);

} // namespace orvik
