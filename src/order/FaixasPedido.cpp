/*
 * Loads the promotional ranges that beat the chosen price table and keeps them per product in two
 * versions, one for each way of computing the net price. A load clears both maps, reads and
 * filters the rows, sorts each product's ranges, and only then computes the two versions. Lookups
 * afterwards work on memory alone. The select list and the code that reads it are tied by column
 * position, so they must change together.
 */
#include "order/FaixasPedido.h"

#include "db/LeituraLocal.h"
#include "order/Arredondamento.h"
#include "order/DescontoCascata.h"
#include "order/PesquisaProdutos.h"
#include "order/PromocoesVisiveis.h"

#include <algorithm>

namespace orvik {

namespace {

// The promotion items of the products the chosen table sells, with the table item beside each one so that
// only the ranges that beat the table are kept. Closed promotions (type F) join in only while a closed
// package order is being taken.
QString ConsultaFaixas(const ContextoPesquisa& contexto) {
    // The shared columns take positions 0 to 13, so the price table's PRECO, DESCONTO1, DESCONTO2
    // and PRECO_MINIMO are read as 14 to 17. A column added to kColunasFaixa shifts these four.
    return QStringLiteral("SELECT ") + QLatin1String(kColunasFaixa) +
           QStringLiteral(
               ", TB.PRECO, TB.DESCONTO1, TB.DESCONTO2, TB.PRECO_MINIMO "
               "FROM TABELA_PROMOCIONAL_ITEM I JOIN TABELA_PROMOCIONAL B ON B.TABELA_ID = I.TABELA_ID "
               "JOIN TABELA_PRECO_ITEM TB ON TB.PRODUTO_ID = I.PRODUTO_ID AND TB.TABELA_ID = :tabela_preco "
               "AND TB.TIPO_PRECO = :tipo_preco "
               "JOIN PRODUTOS P ON P.PRODUTO_ID = I.PRODUTO_ID "
               "WHERE B.DATA_INICIAL <= :data_inicial AND B.DATA_FINAL >= :data_final "
               "AND (B.TIPO = 'A' OR (B.TIPO = 'F' AND EXISTS (SELECT 1 FROM PARAMETROS "
               "WHERE PROMOCAO_FECHADA = 'S'))) AND ") +
           CondicaoPromocoesVisiveis(contexto) +
           QStringLiteral(" ORDER BY I.QUANTIDADE, I.TABELA_ID, I.PROGRESSIVO_ID");
}

double Piso(const QVariant& minimo) {
    return minimo.isNull() ? -1e300 : minimo.toDouble();
}

} // namespace

const char* const kColunasFaixa =
    "I.PROGRESSIVO_ID, I.DESCONTO1, I.DESCONTO2, I.PRAZO, I.PRECO, I.PRODUTO_ID, I.QUANTIDADE, "
    "I.QUANTIDADE_MAXIMA, I.TABELA_ID, I.BRINDE, B.TIPO, I.PRECO_MINIMO, I.QTD_MAX_BLOQUEADA, "
    "P.FERIR_PRECO_MINIMO";

// Fills everything but PRECO_LIQUIDO and DESCONTO_REAL, which stay 0 until one of the CalculaFaixa
// functions runs.
FaixaPromocional FaixaLida(const LeituraLocal& consulta) {
    const auto valor = [&](int coluna) { return consulta.Valor(coluna); };
    const double combinado = DescontoCombinado(valor(1).toDouble(), valor(2).toDouble());
    FaixaPromocional faixa;
    faixa.PROGRESSIVO_ID = valor(0).toString();
    faixa.DESCONTO = Arredonda2(combinado);
    faixa.PRAZO = valor(3).toDouble();
    faixa.PRECO = valor(4).toDouble();
    faixa.PRODUTO_ID = valor(5).toString();
    faixa.QUANTIDADE = valor(6).toDouble();
    faixa.QUANTIDADE_MAXIMA = valor(7).toDouble();
    faixa.TABELA_ID = valor(8).toString();
    faixa.BRINDE = valor(9).toString();
    faixa.TIPO = valor(10).toString().trimmed();
    faixa.PRECO_MINIMO = valor(11).toDouble();
    faixa.QTD_MAX_BLOQUEADA = valor(12).toString();
    faixa.FERIR_PRECO_MINIMO = valor(13).toString();
    // The price takes the combined discount at 4 decimals, not the 2 decimals kept in DESCONTO.
    // For a price of 200 and a combined discount of 12.3456, DESCONTO is 12.35 but PRECO1 is 200 -
    // 24.6912 = 175.3088.
    faixa.PRECO1 = faixa.PRECO - faixa.PRECO * Arredonda4(combinado) / 100.0;
    return faixa;
}

void FaixasPedido::CarregaPromocoes(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                                    const QString& RESPEITA_PRECO_MIN_PRODUTO) {
    // Cleared before the read, and the rows gather in a local map, so an exception midway leaves
    // both maps empty instead of holding another customer's ranges.
    Limpa();
    // The two offsets move the ends of the date window separately: an initial offset of 2 admits a
    // promotion that starts in two days, a final offset of -1 one that ended yesterday.
    QVariantHash parametros{
        {QStringLiteral(":tabela_preco"), contexto.tabela.TABELA_ID},
        {QStringLiteral(":data_inicial"), contexto.hoje.addDays(contexto.DIF_DATA_INICIAL_PROMO)},
        {QStringLiteral(":data_final"), contexto.hoje.addDays(contexto.DIF_DATA_FINAL_PROMO)}};
    ParametrosPromocoesVisiveis(contexto, parametros);
    LeituraLocal consulta(banco, ConsultaFaixas(contexto), parametros,
                          QStringLiteral("Erro ao carregar as faixas promocionais"));
    QHash<QString, std::vector<FaixaPromocional>> lidas;
    while (consulta.Proxima()) {
        const auto valor = [&](int coluna) { return consulta.Valor(coluna); };
        const double combinado = DescontoCombinado(valor(1).toDouble(), valor(2).toDouble());
        const double liquidoTabela = LiquidoComparacao(
            valor(14).toDouble(), DescontoCombinado(valor(15).toDouble(), valor(16).toDouble()),
            valor(17).isNull() ? 0.01 : valor(17).toDouble());
        // A range that only equals the table's price is dropped as well. The two sides treat a
        // null minimum differently: the table's counts as 0.01, the range's as no floor.
        if (LiquidoComparacao(valor(4).toDouble(), combinado, Piso(valor(11))) >= liquidoTabela)
            continue; // does not beat the table
        FaixaPromocional faixa = FaixaLida(consulta);
        lidas[faixa.PRODUTO_ID].push_back(std::move(faixa));
    }
    for (auto it = lidas.begin(); it != lidas.end(); ++it) {
        std::vector<FaixaPromocional>& faixas = it.value();
        // Sorts on PRECO1 because PRECO_LIQUIDO is not computed yet. Being stable, it leaves
        // ranges equal in quantity and price in the query's order, by TABELA_ID and then
        // PROGRESSIVO_ID.
        std::stable_sort(
            faixas.begin(), faixas.end(), [](const FaixaPromocional& a, const FaixaPromocional& b) {
                return a.QUANTIDADE != b.QUANTIDADE ? a.QUANTIDADE < b.QUANTIDADE : a.PRECO1 < b.PRECO1;
            });
        // Copied after the sort and before either calculation, since both write to the same two
        // fields. Both versions thus hold the same ranges in the same order.
        std::vector<FaixaPromocional> pedido = faixas;
        for (FaixaPromocional& faixa : faixas)
            CalculaFaixaPesquisa(faixa, RESPEITA_PRECO_MIN_PRODUTO);
        for (FaixaPromocional& faixa : pedido)
            CalculaFaixaPedido(faixa, RESPEITA_PRECO_MIN_PRODUTO);
        pesquisa_.insert(it.key(), std::move(faixas));
        pedido_.insert(it.key(), std::move(pedido));
    }
}

void FaixasPedido::Limpa() {
    pesquisa_.clear();
    pedido_.clear();
}

// An unknown product gets a shared empty list, so the reference can be used without a check. A
// reference to a stored list must not be kept across Limpa or CarregaPromocoes, which destroy the
// lists.
const std::vector<FaixaPromocional>& FaixasPedido::Faixas(GradeItens grade, const QString& produtoId) const {
    static const std::vector<FaixaPromocional> nenhuma;
    const auto& faixas = grade == GradeItens::Pesquisa ? pesquisa_ : pedido_;
    const auto it = faixas.constFind(produtoId);
    return it == faixas.cend() ? nenhuma : *it;
}

bool FaixaAlcancada(const FaixaPromocional& faixa, const QString& textoDigitado) {
    bool numero = false;
    const double quantidade = textoDigitado.toDouble(&numero);
    return numero && faixa.QUANTIDADE <= quantidade &&
           (faixa.QUANTIDADE_MAXIMA == 0 || quantidade <= faixa.QUANTIDADE_MAXIMA);
}

// Either index outside the list, such as -1 for no focused row, gives no highlight. Only linha has
// to hold the quantity; the focused row just supplies the progression.
bool FaixaDestacadaNoProgressivo(const std::vector<FaixaPromocional>& faixas, int linha, int focada,
                                 const QString& textoDigitado) {
    const auto tamanho = int(faixas.size());
    if (linha < 0 || linha >= tamanho || focada < 0 || focada >= tamanho)
        return false;
    return FaixaAlcancada(faixas[size_t(linha)], textoDigitado.trimmed()) &&
           faixas[size_t(linha)].PROGRESSIVO_ID == faixas[size_t(focada)].PROGRESSIVO_ID;
}

} // namespace orvik
