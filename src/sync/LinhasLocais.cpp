#include "sync/LinhasLocais.h"

#include "db/LeituraFirebird.h"
#include "sync/ValorLocal.h"

#include <QStringList>

namespace orvik {

namespace {

// The column's value as the local kind holds it. Local rows are only compared, and numbers compare at
// their column's scale: a number read needs no rounding. What cannot be converted is compared as read.
QVariant ValorLido(const LeituraFirebird& leitura, int i, const ColunaLocal& coluna) {
    if (leitura.Nulo(i))
        return {};
    switch (coluna.tipo) {
    case TipoLocal::Inteiro16:
    case TipoLocal::Inteiro32:
    case TipoLocal::Inteiro64:
        return qlonglong(leitura.Inteiro(i));
    case TipoLocal::Flutuante:
        return leitura.Numero(i);
    case TipoLocal::Texto:
        if (!coluna.tamanhoFixo)
            return leitura.Texto(i);
        break;
    default:
        break;
    }
    QVariant valor = leitura.Valor(i);
    ConverteParaLocal(valor, coluna);
    return valor;
}

} // namespace

LinhasLocais LeLinhasLocais(const QSqlDatabase& banco, const QString& tabela,
                            const QList<ColunaLocal>& colunas) {
    QStringList nomes;
    for (const ColunaLocal& coluna : colunas)
        nomes.append(coluna.nome);
    LinhasLocais lidas{tabela, colunas, {}};
    // The reading transaction lasts as long as the read: read everything, then let it go.
    LeituraFirebird leitura(banco,
                            QStringLiteral("SELECT ") + nomes.join(QLatin1String(", ")) +
                                QStringLiteral(" FROM ") + tabela,
                            {}, QStringLiteral("Não foi possível ler a tabela ") + tabela);
    while (leitura.Proxima())
        for (int i = 0; i < colunas.size(); ++i)
            lidas.valores.push_back(ValorLido(leitura, i, colunas.at(i)));
    return lidas;
}

} // namespace orvik
