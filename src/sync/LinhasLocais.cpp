#include "sync/LinhasLocais.h"

#include "app/Falha.h"
#include "db/MensagemBanco.h"
#include "sync/ValorLocal.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace orvik {

LinhasLocais LeLinhasLocais(const QSqlDatabase& banco, const QString& tabela, const QList<ColunaLocal>& colunas) {
    QStringList nomes;
    for (const ColunaLocal& coluna : colunas)
        nomes.append(coluna.nome);
    LinhasLocais lidas{tabela, colunas, {}};
    const auto falha = [&](const QSqlQuery& consulta) {
        return Falha(QStringLiteral("Não foi possível ler a tabela %1: %2")
                         .arg(tabela, MensagemBanco(consulta.lastError())));
    };
    // The reading transaction lasts as long as the query: read everything, then let it go.
    QSqlQuery consulta(banco);
    consulta.setForwardOnly(true);
    if (!consulta.exec(QStringLiteral("SELECT ") + nomes.join(QLatin1String(", ")) + QStringLiteral(" FROM ") +
                       tabela))
        throw falha(consulta);
    while (consulta.next())
        for (int i = 0; i < colunas.size(); ++i) {
            QVariant valor = consulta.value(i);
            const ColunaLocal& coluna = colunas.at(i);
            // Local rows are only compared, and numbers compare at their column's scale: a number read
            // needs no rounding. What cannot be converted is compared as read.
            if (coluna.tipo != TipoLocal::Flutuante || valor.typeId() != QMetaType::Double || valor.isNull())
                ConverteParaLocal(valor, coluna);
            lidas.valores.push_back(std::move(valor));
        }
    if (consulta.lastError().isValid())
        throw falha(consulta);
    return lidas;
}

} // namespace orvik
