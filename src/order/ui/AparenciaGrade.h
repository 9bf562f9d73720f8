#pragma once

#include "order/LinhaProduto.h"

#include <QColor>
#include <QIcon>
#include <QString>

namespace orvik {

// How a row of a product grid looks: the colours and the stock icon decided in core, as the toolkit's types.
QColor CorTextoGrade(const LinhaProduto& linha, bool gradePedido);
QColor CorTextoNomeFocadoGrade(const LinhaProduto& linha, bool gradePedido);
QColor CorFundoNomeFocadoGrade();
QIcon IconeEstoqueGrade(const LinhaProduto& linha);
QString NomeIconeEstoqueGrade(const LinhaProduto& linha); // "Sem Estoque", "Estoque Baixo", "Com Estoque"

} // namespace orvik
