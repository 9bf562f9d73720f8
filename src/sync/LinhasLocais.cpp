#include "sync/LinhasLocais.h"

#include "db/LeituraFirebird.h"
#include "sync/ValorLocal.h"

#include <QStringList>

namespace orvik {

namespace {

// The column's value as the local kind holds it, taken from the stored form where the column is stored
// as its kind. Local rows are only compared, and numbers compare at their column's scale: a number read
// needs no rounding. What cannot be converted is compared as read.
void LeValor(const LeituraFirebird& leitura, int i, const ColunaLocal& coluna, ValoresCompactos& valores) {
    if (leitura.Nulo(i)) {
        valores.AcrescentaNulo();
        return;
    }
    std::optional<qint64> palavra;
    switch (coluna.tipo) {
    case TipoLocal::Inteiro16:
    case TipoLocal::Inteiro32:
    case TipoLocal::Inteiro64:
        palavra = leitura.Inteiro(i);
        break;
    case TipoLocal::Flutuante:
        if (coluna.escala >= 0)
            palavra = leitura.Unidades(i, coluna.escala);
        if (!palavra) {
            valores.Acrescenta(leitura.Numero(i));
            return;
        }
        break;
    case TipoLocal::Texto:
    case TipoLocal::TextoLongo:
        if (const auto utf8 = leitura.Utf8(i)) {
            valores.AcrescentaUtf8(*utf8, coluna.tamanhoFixo);
            return;
        }
        break;
    case TipoLocal::Data:
        palavra = leitura.DiaJuliano(i);
        break;
    case TipoLocal::DataHora:
        palavra = leitura.MsJulianos(i);
        break;
    case TipoLocal::Hora:
        palavra = leitura.MsDoDia(i);
        break;
    case TipoLocal::Outro:
        break;
    }
    if (palavra) {
        valores.AcrescentaPalavra(*palavra);
        return;
    }
    QVariant valor = leitura.Valor(i);
    ConverteParaLocal(valor, coluna);
    valores.Acrescenta(valor);
}

} // namespace

LinhasLocais LeLinhasLocais(const QSqlDatabase& banco, const QString& tabela,
                            const QList<ColunaLocal>& colunas) {
    QStringList nomes;
    for (const ColunaLocal& coluna : colunas)
        nomes.append(coluna.nome);
    LinhasLocais lidas{tabela, colunas, ValoresCompactos(colunas)};
    // The reading transaction lasts as long as the read: read everything, then let it go.
    LeituraFirebird leitura(banco,
                            QStringLiteral("SELECT ") + nomes.join(QLatin1String(", ")) +
                                QStringLiteral(" FROM ") + tabela,
                            {}, QStringLiteral("Não foi possível ler a tabela ") + tabela);
    while (leitura.Proxima())
        for (int i = 0; i < colunas.size(); ++i)
            LeValor(leitura, i, colunas.at(i), lidas.valores);
    return lidas;
}

} // namespace orvik
