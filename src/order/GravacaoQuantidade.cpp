#include "order/GravacaoQuantidade.h"

#include "db/LeituraLocal.h"
#include "db/MensagemBanco.h"
#include "db/TransacaoEscrita.h"

#include <QSqlQuery>
#include <QVariant>

namespace orvik {

QString GravaQuantidade(const QSqlDatabase& banco, const QString& produtoId, std::optional<qint64> quantidade,
                        const QDateTime& agora) {
    return EscreveEmTransacao(banco, [&]() -> QString {
        QSqlQuery comando(banco);
        const QString sql =
            quantidade
                ? QStringLiteral("update produtos set quantidade=:quantidade, data_hora_alteracao=:data "
                                 "where produto_id=:produto_id")
                : QStringLiteral("update produtos set quantidade = null, data_hora_alteracao=:data where "
                                 "produto_id=:produto_id");
        if (!comando.prepare(sql))
            return MensagemBanco(comando.lastError());
        if (quantidade)
            comando.bindValue(QStringLiteral(":quantidade"), *quantidade);
        comando.bindValue(QStringLiteral(":data"), agora);
        comando.bindValue(QStringLiteral(":produto_id"), produtoId);
        if (!comando.exec())
            return MensagemBanco(comando.lastError());
        return {};
    });
}

std::optional<int> QuantidadeGravada(const QSqlDatabase& banco, const QString& produtoId) {
    LeituraLocal consulta(
        banco, QStringLiteral("select quantidade from produtos where produto_id=:produto_id"),
        {{QStringLiteral(":produto_id"), produtoId}}, QStringLiteral("Erro ao ler a quantidade do produto"));
    if (!consulta.Proxima() || consulta.Valor(0).isNull())
        return std::nullopt;
    return consulta.Valor(0).toInt();
}

} // namespace orvik
