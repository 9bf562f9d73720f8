/*
 * Copies the rows in the order they come, each as its values by column position, so the select
 * list fixes the indexes.
 */
#include "support/LinhasConsulta.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace orvik::testes {

QList<QVariantList> Linhas(const QSqlDatabase& banco, const QString& sql) {
    QSqlQuery consulta(banco);
    consulta.setForwardOnly(true);
    // The function goes on after a failure; next() then gives false and the list comes back empty.
    EXPECT_TRUE(consulta.exec(sql)) << sql.toStdString() << ": " << consulta.lastError().text().toStdString();
    QList<QVariantList> linhas;
    while (consulta.next()) {
        QVariantList linha;
        for (int i = 0; i < consulta.record().count(); ++i)
            linha.append(consulta.value(i));
        linhas.append(linha);
    }
    return linhas;
}

} // namespace orvik::testes
