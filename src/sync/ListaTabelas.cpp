/*
 * Gives the names of the tables a task works on, in a fixed order. ListaTabelas holds the full
 * list, and TabelasDaTarefa returns it for every task name except AtualizaEstoque, which gets the
 * last eight tables of that list, from ESTOQUE to CUPONS. Both lists are built on first use and do
 * not change afterwards.
 */
#include "sync/ListaTabelas.h"

namespace orvik {

// The reference stays valid until the program ends, and the first call may come from any thread,
// since the language guards the setup of a local static.
const QStringList& ListaTabelas() {
    // The order is part of the result and is not alphabetical: PARAMETROS comes first, and
    // DESC_ADICIONAL follows its two ITEM tables. Sorting the list would change the order callers
    // receive.
    static const QStringList tabelas{QStringLiteral("PARAMETROS"),
                                     QStringLiteral("BLOQUEIOS_GERAIS"),
                                     QStringLiteral("CATEGORIA"),
                                     QStringLiteral("CLIENTES"),
                                     QStringLiteral("ESTADOS"),
                                     QStringLiteral("FABRICANTE"),
                                     QStringLiteral("GRUPO_PRODUTO"),
                                     QStringLiteral("GRUPO_PRODUTO_PRAZO"),
                                     QStringLiteral("PRODUTOS_BLO_CLIENTE"),
                                     QStringLiteral("PRODUTOS_ST"),
                                     QStringLiteral("TABELA_PRECO"),
                                     QStringLiteral("TABELA_PRECO_CLIENTE"),
                                     QStringLiteral("TABELA_PRECO_ITEM"),
                                     QStringLiteral("TABELA_PROMOCIONAL"),
                                     QStringLiteral("TABELA_PROMOCIONAL_CLIENTE"),
                                     QStringLiteral("TABELA_PROMOCIONAL_ITEM"),
                                     QStringLiteral("TABELA_PROMOCIONAL_ITEM_BRINDE"),
                                     QStringLiteral("TABELA_PROMOCIONAL_TABELA"),
                                     QStringLiteral("TITULOS"),
                                     QStringLiteral("VENDAS_PENDENTES"),
                                     QStringLiteral("PRODUTOS"),
                                     QStringLiteral("ESTOQUE"),
                                     QStringLiteral("DESC_ADICIONAL_ITEM"),
                                     QStringLiteral("DESC_ADICIONAL_ITEM_BLOQUEIO"),
                                     QStringLiteral("DESC_ADICIONAL"),
                                     QStringLiteral("CUPONS_USUARIO"),
                                     QStringLiteral("CUPONS_ITENS"),
                                     QStringLiteral("CUPONS_ITENS_DESC"),
                                     QStringLiteral("CUPONS")};
    return tabelas;
}

QStringList TabelasDaTarefa(const QString& tarefa) {
    // The comparison is exact and case-sensitive, so an empty or unknown task name gets the full
    // list and not an empty one.
    if (tarefa != QLatin1String("AtualizaEstoque"))
        return ListaTabelas();
    // Written out separately from the full list: a table renamed, moved or added among those eight
    // has to be changed in both places.
    static const QStringList estoque{QStringLiteral("ESTOQUE"),
                                     QStringLiteral("DESC_ADICIONAL_ITEM"),
                                     QStringLiteral("DESC_ADICIONAL_ITEM_BLOQUEIO"),
                                     QStringLiteral("DESC_ADICIONAL"),
                                     QStringLiteral("CUPONS_USUARIO"),
                                     QStringLiteral("CUPONS_ITENS"),
                                     QStringLiteral("CUPONS_ITENS_DESC"),
                                     QStringLiteral("CUPONS")};
    return estoque; // already in the order of the full list
}

} // namespace orvik
