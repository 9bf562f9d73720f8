#include "screens/FaixasCatalogo.h"

#include "db/LeituraLocal.h"
#include "order/Arredondamento.h"
#include "order/DescontoCascata.h"
#include "order/FaixasPedido.h"
#include "order/PesquisaProdutos.h"
#include "order/PromocoesVisiveis.h"

#include <algorithm>

namespace orvik {

std::vector<FaixaPromocional> FaixasCatalogo(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                                             const QString& produtoId,
                                             const QString& RESPEITA_PRECO_MIN_PRODUTO) {
    const QString sql =
        QStringLiteral(
            "SELECT I.PROGRESSIVO_ID, I.DESCONTO1, I.DESCONTO2, I.PRAZO, I.PRECO, I.PRODUTO_ID, "
            "I.QUANTIDADE, "
            "I.QUANTIDADE_MAXIMA, I.TABELA_ID, I.BRINDE, B.TIPO, I.PRECO_MINIMO, I.QTD_MAX_BLOQUEADA, "
            "P.FERIR_PRECO_MINIMO "
            "FROM TABELA_PROMOCIONAL_ITEM I JOIN TABELA_PROMOCIONAL B ON B.TABELA_ID = I.TABELA_ID "
            "INNER JOIN TABELA_PRECO_ITEM TB ON I.PRODUTO_ID = TB.PRODUTO_ID AND TB.TABELA_ID = "
            ":tabela_preco "
            "AND TB.TIPO_PRECO = :tipo_preco "
            "JOIN PRODUTOS P ON P.PRODUTO_ID = I.PRODUTO_ID "
            "WHERE B.TIPO = 'A' AND I.PRODUTO_ID = :produto_id AND B.DATA_INICIAL <= :data_inicial "
            "AND B.DATA_FINAL >= :data_final AND ") +
        CondicaoPromocoesVisiveis(contexto);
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
        faixa.PRECO1 = faixa.PRECO - faixa.PRECO * Arredonda4(combinado) / 100.0;
        CalculaFaixaPesquisa(faixa, RESPEITA_PRECO_MIN_PRODUTO);
        faixas.push_back(std::move(faixa));
    }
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
