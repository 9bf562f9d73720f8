// Price tables, their customers, their items per price type, and payment terms per product group.
#include "ContextoGeracao.h"

namespace orvik::devserver {

namespace {

// Names for the first eight tables; GeraTabelas numbers the rest, so the ninth is TABELA 9.
const QStringList NomesTabelas{"TABELA PADRAO",   "TABELA PRAZO 30/60/90", "TABELA A VISTA",
                               "TABELA REDES",    "TABELA GENERICOS",      "TABELA HOSPITALAR",
                               "TABELA CAMPANHA", "TABELA ESPECIAL"};

void GeraTabelas(ContextoGeracao& c) {
    Tabela& tabelas = c.Nova("TABELA_PRECO",
                             {Txt("TABELA_ID", 10), Txt("CONDICAO_PGTO", 1), Txt("NOME_TABELA", 100),
                              Gde("PRIORIDADE"), Txt("RESPEITA_PRECO_MIN_PRODUTO", 1), Num("VALOR_MINIMO")});
    for (int i = 0; i < c.parametros.tabelasPreco; ++i) {
        const QString id = QString::number(i + 1);
        const QString nome =
            i < NomesTabelas.size() ? NomesTabelas.at(i) : QStringLiteral("TABELA %1").arg(i + 1);
        // The condition cycles through A, P and V, while priority and minimum value grow with the
        // position: table 1 has A, 0 and 0, table 3 has V, 2 and 200.
        const char* condicao = i % 3 == 0 ? "A" : i % 3 == 1 ? "P" : "V";
        tabelas.Adiciona({V(id), V(condicao), V(nome), V(i == 0 ? 0 : i), V(i % 2 == 0 ? "S" : "N"),
                          V(i == 0 ? 0.0 : 100.0 * i)});
        // Position counts from here on: index 0 is the table given to every customer and linked to
        // every promotion.
        c.tabelasPreco.append(id);
    }

    // Every customer has the first table; the others at random.
    Tabela& porCliente = c.Nova("TABELA_PRECO_CLIENTE", {Txt("CLIENTE_ID", 10), Txt("TABELA_ID", 10)});
    for (const QString& cliente : std::as_const(c.clientes))
        for (qsizetype t = 0; t < c.tabelasPreco.size(); ++t)
            if (t == 0 || c.sorteio.Chance(50))
                porCliente.Adiciona({V(cliente), V(c.tabelasPreco.at(t))});
}

void GeraItens(ContextoGeracao& c) {
    Tabela& itens =
        c.Nova("TABELA_PRECO_ITEM",
               {Txt("PRODUTO_ID", 10), Txt("TABELA_ID", 10), Num("DESCONTO1"), Num("DESCONTO2"),
                Num("DESCONTO3"), Gde("PRAZO"), Num("PRECO"), Num("PRECO_MINIMO"), Gde("TIPO_PRECO")});
    Aleatorio& s = c.sorteio;
    for (qsizetype t = 0; t < c.tabelasPreco.size(); ++t) {
        const QString& tabela = c.tabelasPreco.at(t);
        for (const QString& produto : std::as_const(c.produtos)) {
            // The first table skips this draw and holds the whole catalogue, so each customer has
            // at least one table with a price for any product.
            if (t > 0 && s.Chance(10))
                continue; // not every product is in every table
            const double base = c.precoDoProduto.value(produto);
            for (const qint64 tipo : c.tiposPreco) {
                // Each price type above 1 adds 3 percent of the base, rounded to cents: a base of
                // 10.00 gives 10.00 for type 1 and 10.30 for type 2.
                const double preco =
                    qRound64(base * (1.0 + 0.03 * static_cast<double>(tipo - 1)) * 100) / 100.0;
                const double minimoTabela = qRound64(preco * 0.8 * 100) / 100.0;
                // With N the product's own minimum applies, the same for each price type.
                // Otherwise it is 80 percent of this type's price: 10.30 gives 8.24.
                const double minimo = c.ferirMinimoDoProduto.value(produto) == QLatin1String("N")
                                          ? c.precoMinimoDoProduto.value(produto)
                                          : minimoTabela;
                // Cascaded discounts: the second and third apply on what the first leaves.
                const double d1 = s.Chance(60) ? static_cast<double>(s.Inteiro(0, 15)) : 0.0;
                const double d2 = s.Chance(30) ? static_cast<double>(s.Inteiro(1, 5)) : 0.0;
                const double d3 = s.Chance(10) ? s.Valor(0.5, 3) : 0.0;
                // The term is 28 for the first table, 42 for the second, 0 for the third instead
                // of the 56 the formula would give, and 28 again for the fourth.
                itens.Adiciona({V(produto), V(tabela), V(d1), V(d2), V(d3), V(t == 2 ? 0 : 28 + 14 * (t % 3)),
                                V(preco), V(minimo), V(tipo)});
            }
        }
    }
}

// A pair of group and table gets at most one term, and pairs that miss the draw have no row.
void GeraPrazosGrupo(ContextoGeracao& c) {
    Tabela& prazos = c.Nova("GRUPO_PRODUTO_PRAZO", {Txt("GRUPO_ID", 10), Gde("PRAZO"), Txt("TABELA_ID", 10)});
    for (const QString& tabela : std::as_const(c.tabelasPreco))
        for (const QString& grupo : std::as_const(c.grupos))
            if (c.sorteio.Chance(40))
                prazos.Adiciona(
                    {V(grupo), V(c.sorteio.Escolhe(QList<qint64>{21, 28, 35, 42, 56})), V(tabela)});
}

} // namespace

// GeraTabelas goes first, since the other two loop over c.tabelasPreco and would write nothing if
// it were empty.
void GeraPrecos(ContextoGeracao& contexto) {
    GeraTabelas(contexto);
    GeraItens(contexto);
    GeraPrazosGrupo(contexto);
}

} // namespace orvik::devserver
