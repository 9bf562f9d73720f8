#include "sync/LinhasLocais.h"

#include "db/LeituraLocal.h"
#include "sync/ValorLocal.h"

#include <QStringList>

namespace orvik {

LinhasLocais LeLinhasLocais(const QSqlDatabase& banco, const QString& tabela,
                            const QList<ColunaLocal>& colunas) {
    QStringList nomes;
    for (const ColunaLocal& coluna : colunas)
        nomes.append(coluna.nome);
    LinhasLocais lidas{tabela, colunas, {}};
    // The reading transaction lasts as long as the read: read everything, then let it go.
    LeituraLocal leitura(banco,
                         QStringLiteral("SELECT ") + nomes.join(QLatin1String(", ")) +
                             QStringLiteral(" FROM ") + tabela,
                         {}, QStringLiteral("Não foi possível ler a tabela ") + tabela);
    while (leitura.Proxima())
        for (int i = 0; i < colunas.size(); ++i) {
            QVariant valor = leitura.Valor(i);
            const ColunaLocal& coluna = colunas.at(i);
            // Local rows are only compared, and numbers compare at their column's scale: a number read
            // needs no rounding. What cannot be converted is compared as read.
            if (coluna.tipo != TipoLocal::Flutuante || valor.typeId() != QMetaType::Double || valor.isNull())
                ConverteParaLocal(valor, coluna);
            lidas.valores.push_back(std::move(valor));
        }
    return lidas;
}

} // namespace orvik
