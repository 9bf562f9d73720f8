#include "order/DescontosAdicionais.h"

#include "app/Falha.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace orvik {

namespace {

QSqlQuery Consulta(const QSqlDatabase& banco, const QString& sql) {
    QSqlQuery consulta(banco);
    consulta.setForwardOnly(true);
    consulta.prepare(sql);
    return consulta;
}

void Executa(QSqlQuery& consulta) {
    if (!consulta.exec())
        throw Falha(QStringLiteral("Erro ao carregar os descontos adicionais: %1").arg(consulta.lastError().text()));
}

void Maior(QHash<QString, double>& mapa, const QString& chave, double valor) {
    double& atual = mapa[chave];
    atual = std::max(atual, valor);
}

} // namespace

DescontosAdicionais DescontosAdicionais::Carrega(const QSqlDatabase& banco, const QDate& hoje,
                                                 double totalEstoqueGeral) {
    DescontosAdicionais descontos;
    QSqlQuery faixas = Consulta(
        banco, QStringLiteral("SELECT D.DESC_ID, D.DESCONTO, D.TODOS_REQUISITOS, I.TIPO, I.CODIGO_ID, I.DESCONTO "
                              "FROM DESC_ADICIONAL D LEFT JOIN DESC_ADICIONAL_ITEM I ON I.DESC_ID = D.DESC_ID "
                              "WHERE :hoje BETWEEN D.DATA_INICIAL AND D.DATA_FINAL "
                              "AND D.PEDIDO_MINIMO <= :total"));
    faixas.bindValue(QStringLiteral(":hoje"), hoje);
    faixas.bindValue(QStringLiteral(":total"), totalEstoqueGeral);
    Executa(faixas);
    while (faixas.next()) {
        if (faixas.value(2).toString() == QLatin1String("S")) {
            descontos.todos_ = std::max(descontos.todos_, faixas.value(1).toDouble());
            continue;
        }
        const QString tipo = faixas.value(3).toString();
        if (tipo == QLatin1String("PRO"))
            Maior(descontos.produtos_, faixas.value(4).toString(), faixas.value(5).toDouble());
        else if (tipo == QLatin1String("FAB"))
            Maior(descontos.fabricantes_, faixas.value(4).toString(), faixas.value(5).toDouble());
    }

    QSqlQuery bloqueios = Consulta(banco, QStringLiteral("SELECT TIPO, CODIGO_ID FROM DESC_ADICIONAL_ITEM_BLOQUEIO"));
    Executa(bloqueios);
    while (bloqueios.next()) {
        const QString tipo = bloqueios.value(0).toString();
        if (tipo == QLatin1String("PRO"))
            descontos.produtosBloqueados_.insert(bloqueios.value(1).toString());
        else if (tipo == QLatin1String("FAB"))
            descontos.fabricantesBloqueados_.insert(bloqueios.value(1).toString());
    }
    return descontos;
}

double DescontosAdicionais::Para(const QString& produtoId, const QString& fabricanteId) const {
    if (produtosBloqueados_.contains(produtoId) || fabricantesBloqueados_.contains(fabricanteId))
        return 0;
    return std::max({todos_, produtos_.value(produtoId), fabricantes_.value(fabricanteId)});
}

} // namespace orvik
