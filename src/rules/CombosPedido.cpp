/*
 * Reads the combos a customer may order and writes them to the open order. LeCombos joins combo
 * items with products and stock, and sums per combo how many packages are ordered and how many are
 * possible. Every change goes through Escreve, which runs Remove, Mescla or both in one
 * transaction and turns an error text into a Falha. An order line belongs to a combo through
 * TABELA_PROMOCIONAL_ID in PRODUTOS, so that mark decides what is counted, cleared or refused.
 */
#include "rules/CombosPedido.h"

#include "app/Falha.h"
#include "app/Mensageiro.h"
#include "db/LeituraLocal.h"
#include "db/MensagemBanco.h"
#include "db/TransacaoEscrita.h"
#include "order/Arredondamento.h"
#include "order/DescontoCascata.h"
#include "order/EscritaPedidoAberto.h"
#include "order/PesquisaProdutos.h"
#include "order/PromocoesVisiveis.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace orvik {

namespace {

// Positions in the select list of LeCombos: a column added or moved there must be moved here too.
// Two columns are called QUANTIDADE in PRODUTOS and ESTOQUE, so the position is what tells them
// apart.
enum Coluna {
    cTabela,
    cNomeTabela,
    cProduto,
    cBarra,
    cNome,
    cFabricante,
    cUnidades,
    cMaximo,
    cPreco,
    cDesconto1,
    cDesconto2,
    cEstoque,
    cQuantidadePedido,
    cComboPedido,
    cProdutoExiste,
    cLimite,
};

// Per combo while its items are read.
struct Soma {
    double unidades = 0;
    double pedidas = 0;
    // Starts at the largest value so that the first item always lowers it.
    qint64 menorPossivel = std::numeric_limits<qint64>::max();
};

// Returns the error text, or an empty string on success; the callers chain their steps on that.
QString Executa(const QSqlDatabase& banco, EscritaPedidoAberto& escrita, const QString& sql,
                const QVariantHash& parametros) {
    QSqlQuery comando(banco);
    if (!comando.prepare(sql))
        return MensagemBanco(comando.lastError());
    for (auto p = parametros.cbegin(); p != parametros.cend(); ++p)
        comando.bindValue(p.key(), p.value());
    return escrita.Executa(comando);
}

// Works by the mark alone, so it also clears products that are no longer among the combo's items.
QString Remove(const QSqlDatabase& banco, EscritaPedidoAberto& escrita, const QString& tabelaId) {
    return Executa(banco, escrita,
                   QStringLiteral("UPDATE PRODUTOS SET QUANTIDADE=NULL, TABELA_PROMOCIONAL_ID=NULL "
                                  "WHERE TABELA_PROMOCIONAL_ID=:TABELA_PROMOCIONAL_ID"),
                   {{QStringLiteral(":TABELA_PROMOCIONAL_ID"), tabelaId}});
}

// Writes the combo's items of one price type into PRODUTOS. With packages, quantity and mark are
// overwritten whatever the line held: 6 units and 3 packages give 18. With none, the join also
// asks for this combo's mark, so ordinary lines and those of other combos stay untouched.
QString Mescla(const QSqlDatabase& banco, EscritaPedidoAberto& escrita, const QString& tabelaId,
               double tipoPreco, qint64 pacotes, const QDateTime& agora) {
    const QString origem = QStringLiteral(
        "MERGE INTO PRODUTOS A USING (SELECT PRODUTO_ID, QUANTIDADE FROM TABELA_PROMOCIONAL_ITEM "
        "WHERE TIPO_PRECO=:TIPO_PRECO AND TABELA_ID=:TABELA_ID) B ");
    QVariantHash parametros{{QStringLiteral(":TIPO_PRECO"), tipoPreco},
                            {QStringLiteral(":TABELA_ID"), tabelaId},
                            {QStringLiteral(":AGORA"), agora}};
    if (pacotes > 0) {
        parametros.insert(QStringLiteral(":PACOTES"), pacotes);
        return Executa(banco, escrita,
                       origem +
                           QStringLiteral("ON A.PRODUTO_ID=B.PRODUTO_ID WHEN MATCHED THEN UPDATE SET "
                                          "A.QUANTIDADE=B.QUANTIDADE*CAST(:PACOTES AS INTEGER), "
                                          "A.TABELA_PROMOCIONAL_ID=:TABELA_ID, A.DATA_HORA_ALTERACAO=:AGORA"),
                       parametros);
    }
    return Executa(banco, escrita,
                   origem +
                       QStringLiteral("ON A.PRODUTO_ID=B.PRODUTO_ID AND A.TABELA_PROMOCIONAL_ID=:TABELA_ID "
                                      "WHEN MATCHED THEN UPDATE SET A.QUANTIDADE=NULL, "
                                      "A.TABELA_PROMOCIONAL_ID=NULL, A.DATA_HORA_ALTERACAO=:AGORA"),
                   parametros);
}

// Confirmada is called only after the transaction has succeeded; on an error the throw comes
// first.
void Escreve(const QSqlDatabase& banco, const std::function<QString(EscritaPedidoAberto&)>& escreve) {
    EscritaPedidoAberto escrita(banco);
    const QString erro = EscreveEmTransacao(banco, [&] { return escreve(escrita); });
    if (!erro.isEmpty())
        throw Falha(QStringLiteral("Erro ao gravar o combo no pedido: ") + erro);
    escrita.Confirmada();
}

// True when at least one product of the combo carries another combo's mark. An empty or null mark
// is an ordinary line and does not collide, nor does this combo's own mark, so an ordered combo
// can be changed.
bool ColideComOutroCombo(const QSqlDatabase& banco, const QString& tabelaId, double tipoPreco) {
    LeituraLocal consulta(
        banco,
        QStringLiteral("SELECT A.PRODUTO_ID, A.TABELA_PROMOCIONAL_ID FROM PRODUTOS A "
                       "INNER JOIN TABELA_PROMOCIONAL_ITEM B ON A.PRODUTO_ID=B.PRODUTO_ID "
                       "AND B.TIPO_PRECO=:TIPO_PRECO AND B.TABELA_ID=:TABELA_ID "
                       "WHERE COALESCE(A.TABELA_PROMOCIONAL_ID,'')<>'' "
                       "AND COALESCE(A.TABELA_PROMOCIONAL_ID,'')<>:TABELA_ID"),
        {{QStringLiteral(":TIPO_PRECO"), tipoPreco}, {QStringLiteral(":TABELA_ID"), tabelaId}},
        QStringLiteral("Erro ao verificar os combos do pedido"));
    return consulta.Proxima();
}

} // namespace

double PrecoLiquidoCombo(double preco, double desconto1, double desconto2) {
    const double desconto = Arredonda2(DescontoCombinado(desconto1, desconto2));
    // Rounds to 4 decimals first and then to 2; with a combined discount of 12.5, a price of 10
    // gives 8.75.
    return Arredonda2(Arredonda4(preco - preco * desconto / 100));
}

CombosLidos LeCombos(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                     const QSet<QString>& combosIndisponiveis) {
    // Positive settings narrow the validity at both ends: with 1 and 2, a combo must have started
    // by yesterday and must run at least until the day after tomorrow.
    QVariantHash parametros{
        {QStringLiteral(":data_inicial"), contexto.hoje.addDays(-contexto.DIF_DATA_INICIAL_PROMO)},
        {QStringLiteral(":data_final"), contexto.hoje.addDays(contexto.DIF_DATA_FINAL_PROMO)}};
    ParametrosPromocoesVisiveis(contexto, parametros);
    LeituraLocal c(
        banco,
        QStringLiteral(
            "SELECT B.TABELA_ID, B.NOME_TABELA, I.PRODUTO_ID, P.CODIGO_BARRA, P.NOME_PRODUTO, "
            "F.NOME_FABRICANTE, I.QUANTIDADE, I.QUANTIDADE_MAXIMA, I.PRECO, I.DESCONTO1, "
            "I.DESCONTO2, E.QUANTIDADE, P.QUANTIDADE, P.TABELA_PROMOCIONAL_ID, P.PRODUTO_ID, "
            "P.QUANTIDADE_LIMITE_VENDA "
            "FROM TABELA_PROMOCIONAL_ITEM I JOIN TABELA_PROMOCIONAL B ON B.TABELA_ID = I.TABELA_ID "
            "LEFT JOIN PRODUTOS P ON P.PRODUTO_ID = I.PRODUTO_ID "
            "LEFT JOIN ESTOQUE E ON E.PRODUTO_ID = I.PRODUTO_ID "
            "LEFT JOIN FABRICANTE F ON F.FABRICANTE_ID = P.FABRICANTE_ID "
            "WHERE B.TIPO = 'F' AND B.DATA_INICIAL <= :data_inicial "
            "AND B.DATA_FINAL >= :data_final AND ") +
            CondicaoPromocoesVisiveis(contexto) + QStringLiteral(" ORDER BY B.TABELA_ID, P.NOME_PRODUTO"),
        parametros, QStringLiteral("Erro ao carregar os combos"));
    CombosLidos lidos;
    std::map<QString, Soma> somas;
    while (c.Proxima()) {
        const QString tabela = c.Valor(cTabela).toString();
        if (combosIndisponiveis.contains(tabela))
            continue;
        // The first row of a combo creates its entry. The query orders by TABELA_ID, so a combo's
        // rows come together and combos.back() below is the combo of the current row.
        auto [soma, nova] = somas.try_emplace(tabela);
        if (nova) {
            ComboCliente combo;
            combo.TABELA_ID = tabela;
            combo.NOME_TABELA = c.Valor(cNomeTabela).toString();
            combo.ORDEM = tabela == QLatin1String("121") ? 0 : 1;
            lidos.combos.push_back(combo);
        }
        ItemCombo item;
        item.TABELA_ID = tabela;
        item.PRODUTO_ID = c.Valor(cProduto).toString();
        item.CODIGO_BARRA = c.Valor(cBarra).toString();
        item.NOME_PRODUTO = c.Valor(cNome).toString();
        item.NOME_FABRICANTE = c.Valor(cFabricante).toString();
        item.QUANTIDADE = c.Valor(cUnidades).toDouble();
        item.QUANTIDADE_MAXIMA = c.Valor(cMaximo).toDouble();
        item.PRECO = c.Valor(cPreco).toDouble();
        item.ESTOQUE = c.Valor(cEstoque).toDouble();
        item.PRECO_LIQUIDO =
            PrecoLiquidoCombo(item.PRECO, c.Valor(cDesconto1).toDouble(), c.Valor(cDesconto2).toDouble());
        // A price of 0 would divide by zero, so the discount is then 0.
        item.DESCONTO = item.PRECO != 0 ? Arredonda2(100 - item.PRECO_LIQUIDO / item.PRECO * 100) : 0;
        item.TOTAL_COMBO = item.QUANTIDADE * item.PRECO_LIQUIDO;

        // The daily limit counts too: a package over it would be taken out again by the order's check.
        double maximo =
            item.QUANTIDADE_MAXIMA == 0 ? item.ESTOQUE : std::min(item.ESTOQUE, item.QUANTIDADE_MAXIMA);
        // A limit that is null or 0 sets no bound.
        if (c.Valor(cLimite).toDouble() > 0)
            maximo = std::min(maximo, c.Valor(cLimite).toDouble());
        // An item with no units counts as 0.01 to avoid dividing by zero.
        const double unidades = item.QUANTIDADE == 0 ? 0.01 : item.QUANTIDADE;
        // The scarcest item decides: 20 available at 6 units each allow 3 packages, 10 at 5 units
        // allow 2, so the combo allows 2. An item without a stock row has 0 available and brings
        // the combo to 0.
        soma->second.menorPossivel =
            std::min(soma->second.menorPossivel, qint64(std::floor(maximo / unidades)));
        soma->second.unidades += item.QUANTIDADE;
        // Units of the same product ordered outside this combo do not count as packages of it.
        if (c.Valor(cComboPedido).toString() == tabela)
            soma->second.pedidas += c.Valor(cQuantidadePedido).toDouble();
        lidos.combos.back().TOTAL_COMBO += item.TOTAL_COMBO;
        // An item whose product is not in PRODUTOS is not listed, though it has already counted in
        // the sums and the total. The move empties item, so it has to be the last use.
        if (!c.Valor(cProdutoExiste).isNull())
            lidos.itens.push_back(std::move(item));
    }
    for (ComboCliente& combo : lidos.combos) {
        const Soma& soma = somas[combo.TABELA_ID];
        // Only whole packages count: with 10 units per package, 25 ordered units are 2 packages. A
        // combo without units reports 0 instead of dividing by zero.
        combo.QUANTIDADE_PEDIDO = soma.unidades > 0 ? qint64(std::floor(soma.pedidas / soma.unidades)) : 0;
        combo.QUANTIDADE_MAXIMA = soma.menorPossivel;
    }
    // The sort must be stable to keep the id order of the query among combos of equal ORDEM.
    std::stable_sort(lidos.combos.begin(), lidos.combos.end(),
                     [](const ComboCliente& a, const ComboCliente& b) { return a.ORDEM < b.ORDEM; });
    return lidos;
}

void GravaCombo(const QSqlDatabase& banco, const QString& tabelaId, double tipoPreco, qint64 pacotes,
                const QDateTime& agora) {
    Escreve(banco, [&](EscritaPedidoAberto& escrita) {
        return Mescla(banco, escrita, tabelaId, tipoPreco, pacotes, agora);
    });
}

void RemoveCombo(const QSqlDatabase& banco, const QString& tabelaId) {
    Escreve(banco, [&](EscritaPedidoAberto& escrita) { return Remove(banco, escrita, tabelaId); });
}

void RefazCombo(const QSqlDatabase& banco, const QString& tabelaId, double tipoPreco, qint64 pacotes,
                const QDateTime& agora) {
    Escreve(banco, [&](EscritaPedidoAberto& escrita) {
        // Removing first matters because the merge reaches only products now in the combo for this
        // price type; others would keep their old quantity and mark. An error here skips the
        // merge.
        const QString erro = Remove(banco, escrita, tabelaId);
        return erro.isEmpty() ? Mescla(banco, escrita, tabelaId, tipoPreco, pacotes, agora) : erro;
    });
}

// Each check can only lower the number, and GravaCombo runs in every case, so a refused or
// unreadable entry takes the combo's marked items out of the order.
qint64 PedeCombo(Mensageiro& mensageiro, const QSqlDatabase& banco, const ComboCliente& combo,
                 double tipoPreco, const QString& texto, const QDateTime& agora) {
    bool numero = false;
    qint64 pacotes = texto.trimmed().toLongLong(&numero);
    // Text that is not a whole number, such as an empty field or "2,5", counts as 0, as does a
    // negative number.
    if (!numero || pacotes < 0)
        pacotes = 0;
    if (pacotes > 0 && ColideComOutroCombo(banco, combo.TABELA_ID, tipoPreco)) {
        mensageiro.ExibirErro(QStringLiteral(
            "Existe algum produto neste combo que confronta com algum combo já inserido no pedido! "));
        pacotes = 0;
    }
    if (pacotes > combo.QUANTIDADE_MAXIMA) {
        static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        mensageiro.ExibirMensagem(QStringLiteral("Quantidade máxima que pode ser pedida neste combo é de ") +
                                      brasil.toString(combo.QUANTIDADE_MAXIMA) + QStringLiteral(" combo(s)!"),
                                  TipoMensagem::Aviso, Botao::Fechar, Botao::Fechar);
        // The maximum can be below zero when stock is negative; the order then gets 0.
        pacotes = std::max<qint64>(combo.QUANTIDADE_MAXIMA, 0);
    }
    GravaCombo(banco, combo.TABELA_ID, tipoPreco, pacotes, agora);
    return pacotes;
}

} // namespace orvik
