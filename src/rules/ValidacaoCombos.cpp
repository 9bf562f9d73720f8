/*
 * Brings the combos already in the open order into line with what the customer can be sold today.
 * ValidaCombosInseridos collects one evaluation for each combo id marked on PRODUTOS, DecideCombo
 * turns it into keep, remove or rebuild, and RemoveCombo or RefazCombo carries that out. The
 * evaluations are all read before the first change, so no decision is based on a half-altered
 * order. ExistemCombos stands apart: it reads only the promotion headers and tells whether there
 * is a combo to offer.
 */
#include "rules/ValidacaoCombos.h"

#include "db/LeituraLocal.h"
#include "order/BloqueiosGerais.h"
#include "order/PesquisaProdutos.h"
#include "rules/CombosPedido.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvik {

namespace {

// Replaces a limit that is null or zero, so that it does not decide the std::min in Avalia. It is
// also a ceiling: larger stock without limits counts as 999999 units.
constexpr double kSemLimite = 999999;

double OuSemLimite(const QVariant& valor) {
    return valor.isNull() || valor.toDouble() == 0 ? kSemLimite : valor.toDouble();
}

// DISTINCT matters: a combo marks several products, and each id must be evaluated, and possibly
// rebuilt, once.
QStringList CombosNoPedido(const QSqlDatabase& banco) {
    LeituraLocal c(banco,
                   QStringLiteral("SELECT DISTINCT TABELA_PROMOCIONAL_ID AS TABELA_ID FROM PRODUTOS "
                                  "WHERE TABELA_PROMOCIONAL_ID IS NOT NULL AND TABELA_PROMOCIONAL_ID<>''"),
                   {}, QStringLiteral("Erro ao carregar os combos do pedido"));
    QStringList ids;
    while (c.Proxima())
        ids << c.Valor(0).toString();
    return ids;
}

// Walks the combo's items and keeps the smallest package count among them, since a package needs
// every item. The LEFT JOINs keep an item whose product or stock row is gone: it still counts in
// itens, its flag is 'N' and its missing stock reads as 0, which leads DecideCombo to Remove.
AvaliacaoCombo Avalia(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                      const BloqueiosGerais& bloqueios, const QString& tabelaId) {
    AvaliacaoCombo avaliacao;
    avaliacao.TABELA_ID = tabelaId;
    // The columns are read by position below: 0 product, 1 units per package, 2 maximum, 3 sale
    // limit, 4 stock, 5 ordered quantity, 6 to 8 manufacturer, supplier and group, 9 the presence
    // flag. Changing the SELECT order means changing those numbers.
    LeituraLocal c(
        banco,
        QStringLiteral(
            "SELECT I.PRODUTO_ID, I.QUANTIDADE, I.QUANTIDADE_MAXIMA, P.QUANTIDADE_LIMITE_VENDA, "
            "E.QUANTIDADE, "
            "P.QUANTIDADE, P.FABRICANTE_ID, P.FORNECEDOR_ID, P.GRUPO_ID, "
            "CASE WHEN P.TABELA_PROMOCIONAL_ID = I.TABELA_ID "
            "AND EXISTS (SELECT 1 FROM TABELA_PRECO_ITEM T WHERE T.TABELA_ID = :tabela "
            "AND T.PRODUTO_ID = I.PRODUTO_ID AND T.TIPO_PRECO = :tipo_preco) "
            "AND NOT EXISTS (SELECT 1 FROM PRODUTOS_BLO_CLIENTE X WHERE X.PRODUTO_ID = I.PRODUTO_ID "
            "AND X.CLIENTE_ID = :cliente) THEN 'S' ELSE 'N' END "
            "FROM TABELA_PROMOCIONAL_ITEM I JOIN TABELA_PROMOCIONAL B ON B.TABELA_ID = I.TABELA_ID "
            "LEFT JOIN PRODUTOS P ON P.PRODUTO_ID = I.PRODUTO_ID "
            "LEFT JOIN ESTOQUE E ON E.PRODUTO_ID = I.PRODUTO_ID "
            "WHERE I.TABELA_ID = :combo AND B.TIPO = 'F' AND I.TIPO_PRECO = :tipo_preco "
            "AND B.DATA_INICIAL <= :data_inicial AND B.DATA_FINAL >= :data_final"),
        {{QStringLiteral(":tabela"), contexto.tabela.TABELA_ID},
         {QStringLiteral(":tipo_preco"), contexto.cliente.TIPO_PRECO},
         {QStringLiteral(":cliente"), contexto.cliente.CLIENTE_ID},
         {QStringLiteral(":combo"), tabelaId},
         {QStringLiteral(":data_inicial"), contexto.hoje.addDays(-contexto.DIF_DATA_INICIAL_PROMO)},
         {QStringLiteral(":data_final"), contexto.hoje.addDays(contexto.DIF_DATA_FINAL_PROMO)}},
        QStringLiteral("Erro ao verificar os combos do pedido"));
    std::optional<qint64> menorPedido;
    while (c.Proxima()) {
        ++avaliacao.itens;
        // A blocked product stays in itens but not in presentes, so the combo can no longer be
        // kept as it is.
        const bool presente = c.Valor(9).toString().trimmed() == QLatin1String("S") &&
                              bloqueios.Liberado(c.Valor(6).toString(), c.Valor(7).toString(),
                                                 c.Valor(8).toString(), c.Valor(0).toString());
        // Keeps the divisions below away from zero when the item has no quantity.
        const double unidades = c.Valor(1).toDouble() == 0 ? 0.01 : c.Valor(1).toDouble();
        // Stock is not passed through OuSemLimite because zero stock really means nothing to sell.
        // With no sale limit, stock 25, maximum 12 and 5 units per package, the smallest is 12 and
        // floor(12 / 5) gives 2 packages.
        const double maximo =
            std::min({OuSemLimite(c.Valor(3)), c.Valor(4).toDouble(), OuSemLimite(c.Valor(2))});
        const qint64 possivel = qint64(std::floor(maximo / unidades));
        // An absent product holds 0 packages, which pulls menorPedido down to 0 for the whole
        // combo.
        const qint64 pedido = qint64(std::floor((presente ? c.Valor(5).toDouble() : 0) / unidades));
        if (presente)
            ++avaliacao.presentes;
        // value_or seeds the minimum with the first row; starting from 0 would keep it at 0.
        avaliacao.menorPossivel = std::min(avaliacao.menorPossivel.value_or(possivel), possivel);
        menorPedido = std::min(menorPedido.value_or(pedido), pedido);
    }
    avaliacao.menorPedido = menorPedido.value_or(0);
    // Counted apart from the items above, so a product still marked although the combo no longer
    // lists it makes marcados exceed presentes.
    LeituraLocal marcados(
        banco, QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE TABELA_PROMOCIONAL_ID = :combo"),
        {{QStringLiteral(":combo"), tabelaId}}, QStringLiteral("Erro ao verificar os combos do pedido"));
    if (marcados.Proxima())
        avaliacao.marcados = marcados.Valor(0).toInt();
    return avaliacao;
}

// The customer's blocks are loaded once and shared by all evaluations.
std::vector<AvaliacaoCombo> AvaliaCombosInseridos(const QSqlDatabase& banco,
                                                  const ContextoPesquisa& contexto) {
    const BloqueiosGerais bloqueios = BloqueiosGerais::Carrega(banco, contexto.cliente);
    std::vector<AvaliacaoCombo> avaliacoes;
    for (const QString& id : CombosNoPedido(banco))
        avaliacoes.push_back(Avalia(banco, contexto, bloqueios, id));
    return avaliacoes;
}

} // namespace

// Remove is tested first because a combo without valid items would otherwise pass as whole, 0
// being equal to 0. With 3 items, 3 present and 4 marked, the extra mark forces Refaz.
DecisaoCombo DecideCombo(const AvaliacaoCombo& avaliacao) {
    if (avaliacao.itens == 0 || avaliacao.menorPossivel.value_or(0) <= 0)
        return DecisaoCombo::Remove;
    if (avaliacao.presentes == avaliacao.itens && avaliacao.marcados == avaliacao.presentes)
        return DecisaoCombo::Mantem;
    return DecisaoCombo::Refaz;
}

// A combo missing one product has menorPedido 0 and is rebuilt with 1 package; one whose items
// hold 3 and 5 packages gets 3.
qint64 PacotesRefeitos(const AvaliacaoCombo& avaliacao) {
    return avaliacao.menorPedido > 0 ? avaliacao.menorPedido : 1;
}

// Stops at the first combo outside combosIndisponiveis. Items and stock are not looked at here.
bool ExistemCombos(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                   const QSet<QString>& combosIndisponiveis) {
    LeituraLocal c(banco,
                   QStringLiteral("SELECT TABELA_ID FROM TABELA_PROMOCIONAL WHERE TIPO='F' "
                                  "AND DATA_INICIAL<=:DATA_INICIAL AND DATA_FINAL>=:DATA_FINAL"),
                   {{QStringLiteral(":DATA_INICIAL"), contexto.hoje.addDays(contexto.DIF_DATA_INICIAL_PROMO)},
                    {QStringLiteral(":DATA_FINAL"), contexto.hoje.addDays(contexto.DIF_DATA_FINAL_PROMO)}},
                   QStringLiteral("Erro ao carregar os combos"));
    while (c.Proxima())
        if (!combosIndisponiveis.contains(c.Valor(0).toString()))
            return true;
    return false;
}

void ValidaCombosInseridos(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                           const QDateTime& agora) {
    for (const AvaliacaoCombo& avaliacao : AvaliaCombosInseridos(banco, contexto)) {
        switch (DecideCombo(avaliacao)) {
        case DecisaoCombo::Mantem:
            break;
        case DecisaoCombo::Remove:
            RemoveCombo(banco, avaliacao.TABELA_ID);
            break;
        // DecideCombo has already ruled out combos without a possible package, so stock and limits
        // allow at least one here.
        case DecisaoCombo::Refaz:
            RefazCombo(banco, avaliacao.TABELA_ID, contexto.cliente.TIPO_PRECO, PacotesRefeitos(avaliacao),
                       agora);
            break;
        }
    }
}

} // namespace orvik
