/*
 * Loads the bonus tiers in force on a given day, the items they name and the items left out of
 * bonuses, with descriptions ready to show. LeDescontosBonus reads the tiers first and notes each
 * one's position by DESC_ID, then hangs the detail rows on them through that map; the disregarded
 * items are read last and depend on neither. A tier either covers all products with its own
 * percentage or leaves the percentages to its details.
 */
#include "rules/DescontosBonus.h"

#include "db/LeituraLocal.h"
#include "order/FaixasBonus.h"

#include <QLocale>

#include <map>

namespace orvik {

namespace {

const QString kFalha = QStringLiteral("Erro ao carregar os descontos bônus");

// OrigemFaixasBonusAtivas() supplies the text between the select list and the ORDER BY, so it has
// to define the alias A used here. The reading loop takes these columns by position.
const QString kFaixas = QStringLiteral("SELECT A.DESC_ID, A.DESCONTO, A.TODOS_REQUISITOS, A.DATA_INICIAL, "
                                       "A.DATA_FINAL, A.PEDIDO_MINIMO, A.NOVO ") +
                        OrigemFaixasBonusAtivas() + QStringLiteral(" ORDER BY A.DESC_ID DESC");

// The items of the tiers in force that list them; a code is matched to a manufacturer or a product by its
// type, and an item naming neither is left out.
const QString kDetalhes = QStringLiteral(
    "SELECT I.DESC_ID, CAST('Fabricante' AS VARCHAR(10)), I.CODIGO_ID, F.NOME_FABRICANTE, "
    "CASE WHEN COALESCE(I.DESCONTO, 0) = 0 THEN A.DESCONTO ELSE I.DESCONTO END "
    "FROM DESC_ADICIONAL_ITEM I JOIN DESC_ADICIONAL A ON A.DESC_ID = I.DESC_ID "
    "JOIN FABRICANTE F ON F.FABRICANTE_ID = I.CODIGO_ID "
    "WHERE I.TIPO = 'FAB' AND A.TODOS_REQUISITOS = 'N' AND A.DATA_INICIAL <= :hoje AND A.DATA_FINAL >= :hoje "
    "UNION "
    "SELECT I.DESC_ID, CAST('Produto' AS VARCHAR(10)), I.CODIGO_ID, P.NOME_PRODUTO, "
    "CASE WHEN COALESCE(I.DESCONTO, 0) = 0 THEN A.DESCONTO ELSE I.DESCONTO END "
    "FROM DESC_ADICIONAL_ITEM I JOIN DESC_ADICIONAL A ON A.DESC_ID = I.DESC_ID "
    "JOIN PRODUTOS P ON P.PRODUTO_ID = I.CODIGO_ID "
    "WHERE I.TIPO = 'PRO' AND A.TODOS_REQUISITOS = 'N' AND A.DATA_INICIAL <= :hoje AND A.DATA_FINAL >= :hoje "
    "ORDER BY 2, 4");

// UNION drops repeated rows, so an item blocked twice is listed once. The code comes before the
// type here, matching the field order of ItemDesconsiderado rather than that of the details.
const QString kDesconsiderados = QStringLiteral(
    "SELECT B.CODIGO_ID, CAST('Fabricante' AS VARCHAR(10)), F.NOME_FABRICANTE FROM "
    "DESC_ADICIONAL_ITEM_BLOQUEIO B "
    "JOIN FABRICANTE F ON F.FABRICANTE_ID = B.CODIGO_ID WHERE B.TIPO = 'FAB' "
    "UNION "
    "SELECT B.CODIGO_ID, CAST('Produto' AS VARCHAR(10)), P.NOME_PRODUTO FROM DESC_ADICIONAL_ITEM_BLOQUEIO B "
    "JOIN PRODUTOS P ON P.PRODUTO_ID = B.CODIGO_ID WHERE B.TIPO = 'PRO' "
    "ORDER BY 2, 3");

// "7,5" for 7.5, "10" for 10.
QString Percentual(double valor) {
    QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Without this option 1250 would come out as "1.250" instead of "1250".
    brasil.setNumberOptions(QLocale::OmitGroupSeparator);
    // The shortest form writes only the digits needed to read the same number back, which is why
    // no trailing zeros appear.
    return brasil.toString(valor, 'g', QLocale::FloatingPointShortest);
}

} // namespace

DescontosBonus LeDescontosBonus(const QSqlDatabase& banco, const QDate& hoje) {
    // Both dated queries get the same day, so the tiers and their details agree on what is in
    // force.
    const QVariantHash parametros{{QStringLiteral(":hoje"), hoje}};
    DescontosBonus descontos;
    std::map<qint64, size_t> posicao;
    {
        LeituraLocal leitura(banco, kFaixas, parametros, kFalha);
        while (leitura.Proxima()) {
            FaixaBonus faixa;
            faixa.DESC_ID = leitura.Valor(0).toLongLong();
            // Anything but "N", null included, counts as covering all products. kDetalhes asks for
            // exactly "N", so only the other kind of tier receives details.
            faixa.todosProdutos = leitura.Valor(2).toString() != QLatin1String("N");
            // The tier's own percentage is not lost when zeroed here: kDetalhes applies it to
            // items without one. With a tier at 5, an item at 0 or null shows 5 and an item at 8
            // shows 8.
            faixa.DESCONTO = faixa.todosProdutos ? leitura.Valor(1).toDouble() : 0.0;
            faixa.descricao = faixa.todosProdutos ? QStringLiteral("Desconto de até ") +
                                                        Percentual(faixa.DESCONTO) + QLatin1Char('%')
                                                  : QStringLiteral("Desconto nos detalhes (+)");
            faixa.inicio = leitura.Valor(3).toDate();
            faixa.final = leitura.Valor(4).toDate();
            faixa.pedidoMinimo = leitura.Valor(5).toDouble();
            // Only a null becomes "S"; an empty text is kept as it is.
            faixa.NOVO = leitura.Valor(6).isNull() ? QStringLiteral("S") : leitura.Valor(6).toString();
            // The index the tier will have after the push below; the id must be read before the
            // tier is moved away.
            posicao[faixa.DESC_ID] = descontos.faixas.size();
            descontos.faixas.push_back(std::move(faixa));
        }
    }
    {
        LeituraLocal leitura(banco, kDetalhes, parametros, kFalha);
        while (leitura.Proxima()) {
            const auto faixa = posicao.find(leitura.Valor(0).toLongLong());
            if (faixa == posicao.end())
                continue; // a tier left out of the list has no details to show
            descontos.faixas[faixa->second].detalhes.push_back(
                {leitura.Valor(1).toString(), leitura.Valor(2).toString(), leitura.Valor(3).toString(),
                 leitura.Valor(4).toDouble()});
        }
    }
    LeituraLocal leitura(banco, kDesconsiderados, {}, kFalha);
    while (leitura.Proxima())
        descontos.desconsiderados.push_back(
            {leitura.Valor(0).toString(), leitura.Valor(1).toString(), leitura.Valor(2).toString()});
    return descontos;
}

} // namespace orvik
