// Promotional tables (type A with quantity ranges and gifts, type F combos) and their links.
#include "ContextoGeracao.h"

namespace orvik::devserver {

namespace {

// Themes repeat after ten promotions, and the running number keeps the names distinct: the
// eleventh is PROMO ANALGESICOS 11.
const QStringList TemasPromocao{"ANALGESICOS",       "INVERNO",          "GENERICOS", "DERMO",
                                "VITAMINAS",         "HIPERTENSAO",      "INFANTIL",  "ANTIBIOTICOS",
                                "SEMANA DO CLIENTE", "QUEIMA DE ESTOQUE"};

struct Janela {
    QDate inicio;
    QDate fim;
};

// Most promotions run today; some ended, some have not started, so the validity filter has work to do.
Janela SorteiaJanela(ContextoGeracao& c) {
    const QDate hoje = c.dados.hoje;
    // Of the ten values, 1 means ended, 2 not yet started, and 3 to 10 running today.
    const int faixa = static_cast<int>(c.sorteio.Inteiro(1, 10));
    if (faixa == 1)
        return {hoje.addDays(-40), hoje.addDays(-c.sorteio.Inteiro(1, 10))};
    if (faixa == 2)
        return {hoje.addDays(c.sorteio.Inteiro(3, 10)), hoje.addDays(40)};
    return {hoje.addDays(-c.sorteio.Inteiro(0, 20)), hoje.addDays(c.sorteio.Inteiro(5, 40))};
}

// The second and third discounts and the term are fixed at 0. The parameters have minimo before
// tipo while the row has tipo first, and numbers convert silently, so a swapped argument still
// compiles.
void AdicionaItem(Tabela& itens, const QString& produto, const QString& tabela, const char* brinde,
                  double desconto, double preco, double minimo, qint64 tipo, const QString& faixa,
                  const char* maxBloqueada, qint64 minimoFaixa, qint64 maximoFaixa) {
    itens.Adiciona({V(produto), V(tabela), V(brinde), V(desconto), V(0.0), V(0.0), V(0), V(preco), V(tipo),
                    V(minimo), V(faixa), V(maxBloqueada), V(minimoFaixa), V(maximoFaixa)});
}

} // namespace

// Reads customers, products and price tables from the context, so the catalogue, customer and
// price generators must run before it.
void GeraPromocoes(ContextoGeracao& c) {
    Tabela& promocoes =
        c.Nova("TABELA_PROMOCIONAL",
               {Txt("TABELA_ID", 10), Txt("CONDICAO_PGTO", 1), Dia("DATA_FINAL"), Dia("DATA_INICIAL"),
                Txt("NOME_TABELA", 100), Txt("RESPEITA_PRECO_MIN_PRODUTO", 1), Txt("TIPO", 1)});
    Tabela& clientes = c.Nova("TABELA_PROMOCIONAL_CLIENTE",
                              {Txt("CLIENTE_ID", 10), Txt("TABELA_ID", 10), Txt("BLOQUEADO", 1)});
    Tabela& itens = c.Nova("TABELA_PROMOCIONAL_ITEM",
                           {Txt("PRODUTO_ID", 10), Txt("TABELA_ID", 10), Txt("BRINDE", 1), Num("DESCONTO1"),
                            Num("DESCONTO2"), Num("DESCONTO3"), Gde("PRAZO"), Num("PRECO"), Gde("TIPO_PRECO"),
                            Num("PRECO_MINIMO"), Txt("PROGRESSIVO_ID", 30), Txt("QTD_MAX_BLOQUEADA", 1),
                            Gde("QUANTIDADE"), Gde("QUANTIDADE_MAXIMA")});
    Tabela& brindes = c.Nova("TABELA_PROMOCIONAL_ITEM_BRINDE",
                             {Txt("PRODUTO_ID", 10), Txt("PRODUTO_REF_ID", 10), Txt("TABELA_ID", 10),
                              Num("DESCONTO1"), Num("DESCONTO2"), Num("DESCONTO3"), Gde("PRAZO"),
                              Num("PRECO"), Gde("QUANTIDADE"), Gde("TIPO_PRECO")});
    Tabela& vinculos =
        c.Nova("TABELA_PROMOCIONAL_TABELA", {Txt("TABELA_ID", 10), Txt("TABELA_PROMOCIONAL_ID", 10)});

    Aleatorio& s = c.sorteio;
    // One promotion per 250 products, but at least nine: 5000 products give 20, and anything up to
    // 2499 gives nine.
    const int quantidade = qMax(9, c.parametros.produtos / 250);
    for (int i = 0; i < quantidade; ++i) {
        const QString id = QString::number(9001 + i);
        const bool combo = i % 3 == 2;
        // The first few are current and of either payment condition: on the default table every demo
        // customer sees ordinary promotions with gifts and a combo.
        const bool vitrine = i < 4;
        // Drawn even when the next lines replace it, as condicao is too. Skipping the draw for the
        // first four would shift the random sequence and change the rows that follow.
        Janela janela = SorteiaJanela(c);
        if (vitrine)
            janela = {c.dados.hoje.addDays(-3), c.dados.hoje.addDays(30)};
        const QString condicao = s.Escolhe(QStringList{"P", "V", "A"});
        const QString nome = (combo ? QStringLiteral("COMBO ") : QStringLiteral("PROMO ")) +
                             TemasPromocao.at(i % TemasPromocao.size()) + QLatin1Char(' ') +
                             QString::number(i + 1);
        promocoes.Adiciona({V(id), V(vitrine ? QStringLiteral("A") : condicao), V(janela.fim),
                            V(janela.inicio), V(nome), V(s.Chance(50) ? "S" : "N"), V(combo ? "F" : "A")});
        c.promocoes.append(id);

        if (i % 4 == 1) { // a promotion for some customers only
            for (int k = 0; k < 12; ++k) {
                // The list must not be empty, since its size is the divisor. For the second
                // promotion the indexes are 7, 12, 17 and so on up to 62, wrapped at the list
                // size.
                const QString& cliente = c.clientes.at((i * 7 + k * 5) % c.clientes.size());
                clientes.Adiciona({V(cliente), V(id), V(k == 0 ? "S" : "N")});
            }
        }
        // The first price table, which each customer has, is linked without a draw, so every
        // promotion can be reached through it.
        for (qsizetype t = 0; t < c.tabelasPreco.size(); ++t)
            if (t == 0 || s.Chance(40))
                vinculos.Adiciona({V(c.tabelasPreco.at(t)), V(id)});

        // Distinct products per promotion.
        QStringList escolhidos;
        const qint64 quantos = combo ? s.Inteiro(2, 4) : s.Inteiro(15, 30);
        // The second condition ends the loop when the catalogue has fewer products than asked for;
        // without it the search for a new one would not stop.
        while (escolhidos.size() < quantos && escolhidos.size() < c.produtos.size()) {
            const QString& produto = s.Escolhe(c.produtos);
            if (!escolhidos.contains(produto))
                escolhidos.append(produto);
        }
        for (const QString& produto : std::as_const(escolhidos)) {
            const double preco = c.precoDoProduto.value(produto);
            const double minimo = c.precoMinimoDoProduto.value(produto);
            // Combos get no gift. A gift is redrawn until it differs from the product, so the
            // catalogue needs at least two products. It is chosen before the loop over price
            // types, which therefore share it.
            const bool temBrinde = !combo && s.Chance(25);
            QString presente;
            if (temBrinde)
                do
                    presente = s.Escolhe(c.produtos);
                while (presente == produto);
            // The price is the product's base price for each type, without the 3 percent step that
            // GeraItens adds.
            for (const qint64 tipo : c.tiposPreco) {
                if (combo) {
                    // A combo item has one range, from 6 to 6 units, at 12 percent.
                    AdicionaItem(itens, produto, id, "N", 12.0, preco, minimo, tipo, QStringLiteral("1"), "S",
                                 6, 6);
                    continue;
                }
                // Quantity ranges: 1 to 11, 12 to 23, 24 and more (0 = no maximum).
                const qint64 passo = s.Escolhe(QList<qint64>{6, 12, 24});
                // The step is drawn per price type, so one product's ranges can differ between
                // types. Step 12 gives the ranges named above; step 6 gives 1 to 5, 6 to 11, and
                // 12 up, with no gap between them.
                AdicionaItem(itens, produto, id, temBrinde ? "S" : "N", 3.0, preco, minimo, tipo,
                             QStringLiteral("1"), "N", 1, passo - 1);
                AdicionaItem(itens, produto, id, temBrinde ? "S" : "N", 6.0, preco, minimo, tipo,
                             QStringLiteral("2"), "N", passo, 2 * passo - 1);
                AdicionaItem(itens, produto, id, temBrinde ? "S" : "N", 10.0, preco, minimo, tipo,
                             QStringLiteral("3"), "N", 2 * passo, 0);
                // One gift row per price type, not per range. PRODUTO_ID is the gift and
                // PRODUTO_REF_ID the product it comes with; the gift keeps its base price and
                // takes a 100 percent discount.
                if (temBrinde)
                    brindes.Adiciona({V(presente), V(produto), V(id), V(100.0), V(0.0), V(0.0), V(0),
                                      V(c.precoDoProduto.value(presente)), V(1), V(tipo)});
            }
        }
    }
}

} // namespace orvik::devserver
