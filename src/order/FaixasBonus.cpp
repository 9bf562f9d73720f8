/*
 * Reads the bonus tiers through one shared query text. One function asks only whether it yields a
 * row; the other extends the same text to pick a single tier for a total.
 */
#include "order/FaixasBonus.h"

#include "db/LeituraLocal.h"

namespace orvik {

namespace {

const QString kFalha = QStringLiteral("Erro ao carregar as faixas de desconto bônus");

const QString kFaixasAtivas =
    QStringLiteral("SELECT A.DESC_ID, A.PEDIDO_MINIMO ") + OrigemFaixasBonusAtivas();

} // namespace

QString OrigemFaixasBonusAtivas() {
    return QStringLiteral(
        "FROM DESC_ADICIONAL A "
        "LEFT JOIN  (SELECT DESC_ID, COUNT(*) AS QTD FROM DESC_ADICIONAL_ITEM GROUP BY DESC_ID) B "
        "ON A.DESC_ID=B.DESC_ID "
        "WHERE A.DATA_INICIAL <= :hoje AND A.DATA_FINAL >= :hoje "
        "AND (CASE WHEN (B.QTD=0 OR B.QTD IS NULL) AND A.TODOS_REQUISITOS='N' THEN 0 ELSE 1 END)=1");
}

bool ExisteFaixaBonusAtiva(const QSqlDatabase& banco, const QDate& hoje) {
    LeituraLocal leitura(banco, kFaixasAtivas, {{QStringLiteral(":hoje"), hoje}}, kFalha);
    return leitura.Proxima();
}

std::optional<double> FaixaBonusAlcancada(const QSqlDatabase& banco, const QDate& hoje,
                                          double totalDisponivel) {
    // The shared text ends inside its WHERE, so this condition can follow with AND. With minimums
    // 100, 300 and 500 and a total of 350, descending order and ROWS 1 leave 300.
    LeituraLocal leitura(banco,
                         kFaixasAtivas + QStringLiteral(" AND A.PEDIDO_MINIMO <= :total "
                                                        "ORDER BY A.PEDIDO_MINIMO DESC ROWS 1"),
                         {{QStringLiteral(":hoje"), hoje}, {QStringLiteral(":total"), totalDisponivel}},
                         kFalha);
    if (!leitura.Proxima())
        return std::nullopt;
    return leitura.Valor(1).toDouble();
}

} // namespace orvik
