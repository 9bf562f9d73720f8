/*
 * Chooses one of up to three price sources for a product line and copies its values in, with the
 * table's own liquid price, price and term kept alongside.
 */
#include "order/PrecedenciaPreco.h"

#include "order/LinhaProduto.h"

namespace orvik {

void AplicaPrecedencia(LinhaProduto& linha, const std::optional<FontePreco>& combo,
                       const std::optional<FontePreco>& promocao, const FontePreco& tabela) {
    linha.PRECO_LIQUIDO_TABELA = tabela.liquido;
    linha.PRECO_TABELA = tabela.preco;
    linha.PRAZO_TABELA = tabela.prazo;
    const FontePreco* vencedora = &tabela;
    if (combo)
        vencedora = &*combo;
    else if (promocao && promocao->liquido < tabela.liquido)
        vencedora = &*promocao;
    // Compares addresses, not prices, so a combo priced exactly like the table still writes its
    // own id.
    linha.TABELA_PROMOCIONAL_ID = vencedora == &tabela ? QStringLiteral("") : vencedora->tabelaId;
    linha.PRECO_LIQUIDO = vencedora->liquido;
    linha.PRECO = vencedora->preco;
    linha.PRECO_MINIMO = vencedora->minimo;
    // Zero or less counts as missing: a combo with 0 against a table discount of 2.5 gives 2.5.
    linha.DESCONTO3 = vencedora->desconto3 > 0 ? vencedora->desconto3 : tabela.desconto3;
    linha.PRAZO = vencedora->prazo > 0 ? vencedora->prazo : tabela.prazo;
}

} // namespace orvik
