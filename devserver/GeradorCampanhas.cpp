// Bonus-discount tiers with their items and exclusions, and coupons with their customers and items.
#include "ContextoGeracao.h"

namespace orvik::devserver {

namespace {

// inicio and fim are day offsets from the data set's today, so the windows move along with it.
struct Faixa {
    qint64 id;
    const char* descricao;
    double desconto;
    double pedidoMinimo;
    const char* todosRequisitos;
    qint64 somenteUsuario; // 0 = every representative
    int inicio;
    int fim;
};

// The rows cover the cases the filter separates: open to all, limited to user 1002, and a window
// of -40 to -2 that is already over.
const Faixa Faixas[] = {
    {1, "BONUS 2% PEDIDOS ACIMA DE R$ 500,00", 2.0, 500.0, "N", 0, -10, 20},
    {2, "BONUS 3,5% MIX DE GENERICOS", 3.5, 1500.0, "S", 0, -5, 25},
    {3, "BONUS REGIONAL 4%", 4.0, 800.0, "N", 1002, -3, 10},
    {4, "BONUS DO MES PASSADO", 5.0, 300.0, "N", 0, -40, -2},
};

// usuario is the representative who owns the coupon; the customers who get it are picked from that
// user's own.
struct Cupom {
    qint64 id;
    const char* chave;
    double valor;
    qint64 usuario;
    int inicio;
    int fim;
};

// Coupon 5 starts today and counts as valid because the window is inclusive; coupon 4 ended
// yesterday and is filtered out.
const Cupom Cupons[] = {
    {1, "BEMVINDO10", 10.0, 1001, -5, 30},
    {2, "FIDELIDADE25", 25.0, 1001, -1, 15},
    {3, "MINAS15", 15.0, 1002, -2, 20},
    {5, "GENERICOS20", 20.0, 1001, 0, 10},
    {4, "VENCIDO50", 50.0, 1001, -30, -1},
};

// Positions are taken modulo the list sizes, so manufacturers and products must not be empty.
void GeraDescontos(ContextoGeracao& c) {
    Tabela& faixas =
        c.Nova("DESC_ADICIONAL", {Gde("DESC_ID"), Dia("DATA_FINAL"), Dia("DATA_INICIAL"), Num("DESCONTO"),
                                  Txt("DESCRICAO", 100), Num("PEDIDO_MINIMO"), Txt("TODOS_REQUISITOS", 1)});
    Tabela& itens = c.Nova("DESC_ADICIONAL_ITEM",
                           {Gde("DESC_ID"), Txt("CODIGO_ID", 10), Num("DESCONTO"), Txt("TIPO", 10)});
    for (const Faixa& faixa : Faixas) {
        faixas.Adiciona({V(faixa.id), V(c.dados.hoje.addDays(faixa.fim)),
                         V(c.dados.hoje.addDays(faixa.inicio)), V(faixa.desconto), V(faixa.descricao),
                         V(faixa.pedidoMinimo), V(faixa.todosRequisitos)});
        // Only limited tiers get an entry, because the filter takes a missing one as open to all.
        if (faixa.somenteUsuario != 0)
            c.dados.usuariosDoDesconto[faixa.id].insert(faixa.somenteUsuario);
        // Takes three neighbouring manufacturers, wrapping at the end of the list. Tier 2 starts
        // at position 6, where the first item gets 0 and the next two 3.5 + 1 = 4.5.
        for (int k = 0; k < 3; ++k)
            itens.Adiciona({V(faixa.id), V(c.fabricantes.at((faixa.id * 3 + k) % c.fabricantes.size())),
                            V(k == 0 ? 0.0 : faixa.desconto + 1), V("FAB")});
        // Spreads the products out: tier 1 takes positions 37, 48, 59 and 70, wrapped when the
        // list is shorter.
        for (int k = 0; k < 4; ++k)
            itens.Adiciona({V(faixa.id), V(c.produtos.at((faixa.id * 37 + k * 11) % c.produtos.size())),
                            V(0.0), V("PRO")});
    }
    Tabela& excluidos = c.Nova("DESC_ADICIONAL_ITEM_BLOQUEIO", {Txt("CODIGO_ID", 10), Txt("TIPO", 10)});
    excluidos.Adiciona({V(c.fabricantes.last()), V("FAB")});
    // Positions 13, 110, 207, 304 and 401, wrapped in a short catalogue.
    for (int k = 0; k < 5; ++k)
        excluidos.Adiciona({V(c.produtos.at((k * 97 + 13) % c.produtos.size())), V("PRO")});
}

void GeraCupons(ContextoGeracao& c) {
    Tabela& cupons = c.Nova(
        "CUPONS", {Gde("CUPONS_ID"), Txt("CHAVE", 50), Num("VALOR"), Dia("DATA_INICIAL"), Dia("DATA_FINAL")});
    Tabela& donos = c.Nova("CUPONS_USUARIO", {Txt("CLIENTE_ID", 10), Gde("CUPONS_ID")});
    Tabela& itens = c.Nova("CUPONS_ITENS", {Txt("CODIGO_ID", 10), Gde("CUPONS_ID"), Txt("TIPO", 20)});
    for (const Cupom& cupom : Cupons) {
        cupons.Adiciona({V(cupom.id), V(cupom.chave), V(cupom.valor), V(c.dados.hoje.addDays(cupom.inicio)),
                         V(c.dados.hoje.addDays(cupom.fim))});
        // The filter matches coupons through this link, not through a column of the table.
        c.dados.usuarioDoCupom.insert(cupom.id, cupom.usuario);
        int dados = 0;
        // The counter moves only for customers of the coupon's owner, because the left condition
        // is tested first. An owner with 8 customers gets rows for the first 5.
        for (const QString& cliente : std::as_const(c.clientes))
            if (c.dados.usuarioDoCliente.value(cliente) == cupom.usuario && dados++ < 5)
                donos.Adiciona({V(cliente), V(cupom.id)});
        itens.Adiciona({V(c.fabricantes.at(cupom.id % c.fabricantes.size())), V(cupom.id), V("FABRICANTE")});
        for (int k = 0; k < 3; ++k)
            itens.Adiciona(
                {V(c.produtos.at((cupom.id * 53 + k * 7) % c.produtos.size())), V(cupom.id), V("PRODUTO")});
    }
    Tabela& desconsiderados = c.Nova("CUPONS_ITENS_DESC", {Txt("CODIGO_ID", 10), Txt("TIPO", 20)});
    // Position 1 is also the manufacturer that coupon 1 names above, so one code appears in both
    // lists.
    desconsiderados.Adiciona({V(c.fabricantes.at(1)), V("FABRICANTE")});
    desconsiderados.Adiciona({V(c.produtos.at(c.produtos.size() / 2)), V("PRODUTO")});
}

} // namespace

// Needs the catalogue lists and the customers with their representative links in place; without
// those links the coupons get no customer rows.
void GeraCampanhas(ContextoGeracao& contexto) {
    GeraDescontos(contexto);
    GeraCupons(contexto);
}

} // namespace orvik::devserver
