#pragma once

#include "order/EntradaQuantidade.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace orvik {

class Mensageiro;
struct ItemPromocao;
struct PromocaoCliente;

// Why an item's "Qtde." cell takes no typing on the promotions screen; empty when it does: a combo is
// sold whole, and a product in a package or bringing gifts is changed in the order form only.
QString RecusaDigitacaoPromocao(const PromocaoCliente& promocao, const ItemPromocao& item);

// Only digits, Backspace and Enter reach the cell.
bool TeclaQuantidadePromocao(QChar caractere);

// The text differs from the item's quantity in the open order ("", "0" and none are the same).
bool QuantidadePromocaoAlterada(const ItemPromocao& item, const QString& texto);

// A quantity typed in an item of the promotions screen, checked against the item's range, the sales
// multiple, the stock, the daily limit and the closed box, each told or asked through the prompter.
// Returns what the open order holds for the product afterwards: none when it leaves the order.
// A pending image-window quantity replaces the text and is used up.
std::optional<qint64> AceitaQuantidadePromocao(Mensageiro& mensageiro, const ItemPromocao& item,
                                               QString texto, const RegrasEntrada& regras);

// Puts the quantity into the open order under the write lock; the line's change time stays as it was.
// Returns the database's message when the statement failed; empty on success.
QString GravaQuantidadePromocao(const QSqlDatabase& banco, const QString& produtoId,
                                std::optional<qint64> quantidade);

} // namespace orvik
