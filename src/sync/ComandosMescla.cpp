#include "sync/ComandosMescla.h"

#include <QSqlQuery>
#include <QStringList>

namespace orvik {

namespace {

QString CondicaoChaves(const EstruturaMescla& estrutura) {
    QStringList condicoes;
    for (const int chave : estrutura.chaves)
        condicoes.append(QStringLiteral("A.") + estrutura.colunas.at(chave).nome + QStringLiteral(" = ?"));
    return condicoes.join(QLatin1String(" AND "));
}

} // namespace

QString TextoMerge(const EstruturaMescla& e) {
    QStringList atualizacoes;
    QStringList colunas;
    QStringList valores;
    for (int i = 0; i < e.colunas.size(); ++i) {
        const QString& nome = e.colunas.at(i).nome;
        if (!e.EhChave(i))
            atualizacoes.append(QStringLiteral("A.") + nome + QStringLiteral(" = ?"));
        colunas.append(nome);
        valores.append(QStringLiteral("?"));
    }
    atualizacoes.append(QStringLiteral("A.DATA_ATUALIZACAO = CURRENT_DATE + CURRENT_TIME"));
    if (e.marcaNovo) {
        colunas.append(QStringLiteral("NOVO"));
        valores.append(QStringLiteral("'S'"));
    }
    colunas.append(QStringLiteral("DATA_ATUALIZACAO"));
    valores.append(QStringLiteral("CURRENT_DATE + CURRENT_TIME"));
    return QStringLiteral("MERGE INTO ") + e.tabela + QStringLiteral(" A USING RDB$DATABASE B ON (") +
           CondicaoChaves(e) + QStringLiteral(") WHEN MATCHED THEN UPDATE SET ") +
           atualizacoes.join(QLatin1String(", ")) + QStringLiteral(" WHEN NOT MATCHED THEN INSERT (") +
           colunas.join(QLatin1String(", ")) + QStringLiteral(") VALUES (") +
           valores.join(QLatin1String(", ")) + QStringLiteral(")");
}

void VinculaMerge(QSqlQuery& comando, const EstruturaMescla& e, const QVariant* linha) {
    int posicao = 0;
    for (const int chave : e.chaves)
        comando.bindValue(posicao++, linha[chave]);
    for (int i = 0; i < e.colunas.size(); ++i)
        if (!e.EhChave(i))
            comando.bindValue(posicao++, linha[i]);
    for (int i = 0; i < e.colunas.size(); ++i)
        comando.bindValue(posicao++, linha[i]);
}

QString TextoDelete(const EstruturaMescla& e) {
    return QStringLiteral("DELETE FROM ") + e.tabela + QStringLiteral(" A WHERE ") + CondicaoChaves(e);
}

void VinculaDelete(QSqlQuery& comando, const QVariant* chave, qsizetype quantidade) {
    for (qsizetype i = 0; i < quantidade; ++i)
        comando.bindValue(int(i), chave[i]);
}

} // namespace orvik
