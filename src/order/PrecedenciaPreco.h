#pragma once

#include <QString>

#include <optional>

namespace orvik {

struct LinhaProduto;

// One price source of a product: its promotional table id ('' for the price table) and its prices.
struct FontePreco {
    QString tabelaId;
    double liquido = 0;
    double preco = 0;
    double minimo = 0;
    double desconto3 = 0;
    double prazo = 0;
};

// The price that applies: a combo whatever its price, otherwise a promotion strictly cheaper than the
// table, otherwise the table; a source without financial discount or term borrows the table's.
void AplicaPrecedencia(LinhaProduto& linha, const std::optional<FontePreco>& combo,
                       const std::optional<FontePreco>& promocao, const FontePreco& tabela);

} // namespace orvik
