/*
 * Loads the promotional ranges of one product for the customer, table and day of a search context,
 * and finds which of them a typed quantity falls under. FaixasCatalogo reads, calculates and sorts
 * the ranges, and FaixaFocadaCatalogo then works on that list without touching the database.
 */
#include "screens/FaixasCatalogo.h"

#include "db/LeituraLocal.h"
#include "order/FaixasPedido.h"
#include "order/PesquisaProdutos.h"
#include "order/PromocoesVisiveis.h"

#include <algorithm>

namespace orvik {

std::vector<FaixaPromocional> FaixasCatalogo(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                                             const QString& produtoId,
                                             const QString& RESPEITA_PRECO_MIN_PRODUTO) {
    // The inner join on the price table means a product without a price in the customer's table
    // and price type gets no ranges. The condition added at the end depends on the context, and
    // ParametrosPromocoesVisiveis must receive the same context to bind its values.
    const QString sql =
        QStringLiteral("SELECT ") + QLatin1String(kColunasFaixa) +
        QStringLiteral(
            " FROM TABELA_PROMOCIONAL_ITEM I JOIN TABELA_PROMOCIONAL B ON B.TABELA_ID = I.TABELA_ID "
            "INNER JOIN TABELA_PRECO_ITEM TB ON I.PRODUTO_ID = TB.PRODUTO_ID AND TB.TABELA_ID = "
            ":tabela_preco "
            "AND TB.TIPO_PRECO = :tipo_preco "
            "JOIN PRODUTOS P ON P.PRODUTO_ID = I.PRODUTO_ID "
            "WHERE B.TIPO = 'A' AND I.PRODUTO_ID = :produto_id AND B.DATA_INICIAL <= :data_inicial "
            "AND B.DATA_FINAL >= :data_final AND ") +
        CondicaoPromocoesVisiveis(contexto);
    // The offsets shift the validity window: with today on the 10th and an initial offset of 2,
    // promotions starting up to the 12th are included.
    QVariantHash parametros{
        {QStringLiteral(":tabela_preco"), contexto.tabela.TABELA_ID},
        {QStringLiteral(":tipo_preco"), contexto.cliente.TIPO_PRECO},
        {QStringLiteral(":produto_id"), produtoId},
        {QStringLiteral(":data_inicial"), contexto.hoje.addDays(contexto.DIF_DATA_INICIAL_PROMO)},
        {QStringLiteral(":data_final"), contexto.hoje.addDays(contexto.DIF_DATA_FINAL_PROMO)}};
    ParametrosPromocoesVisiveis(contexto, parametros);
    LeituraLocal consulta(banco, sql, parametros, QStringLiteral("Erro ao carregar as faixas promocionais"));
    std::vector<FaixaPromocional> faixas;
    while (consulta.Proxima()) {
        FaixaPromocional faixa = FaixaLida(consulta);
        CalculaFaixaPesquisa(faixa, RESPEITA_PRECO_MIN_PRODUTO);
        faixas.push_back(std::move(faixa));
    }
    // Sorted by quantity, then by the lower price: (10, 5.00), (5, 6.00), (10, 4.50) becomes (5,
    // 6.00), (10, 4.50), (10, 5.00).
    std::stable_sort(faixas.begin(), faixas.end(), [](const FaixaPromocional& a, const FaixaPromocional& b) {
        return a.QUANTIDADE != b.QUANTIDADE ? a.QUANTIDADE < b.QUANTIDADE : a.PRECO_LIQUIDO < b.PRECO_LIQUIDO;
    });
    return faixas;
}

int FaixaFocadaCatalogo(const std::vector<FaixaPromocional>& faixas, const QString& textoDigitado) {
    bool numero = false;
    const double quantidade = textoDigitado.trimmed().toDouble(&numero);
    return numero ? FaixaAplicavel(quantidade, faixas) : -1;
}

} // namespace orvik
