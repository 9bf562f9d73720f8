/*
 * Loads the discount coupons from the local database into one structure and totals their values
 * for display. LeCuponsDesconto runs four queries in turn: the coupons, their items, their
 * customers, and last the disregarded items, which belong to no single coupon. The coupons must be
 * read first, because the item and customer rows find their owner through the id-to-position map
 * that the first loop fills.
 */
#include "rules/CuponsDesconto.h"

#include "db/LeituraLocal.h"
#include "rules/MoedaReais.h"

#include <map>

namespace orvik {

namespace {

const QString kFalha = QStringLiteral("Erro ao carregar os cupons de descontos");

const QString kCupons =
    QStringLiteral("SELECT C.CUPONS_ID, C.DATA_INICIAL, C.DATA_FINAL, C.VALOR, "
                   "(SELECT COUNT(*) FROM CUPONS_ITENS I WHERE I.CUPONS_ID = C.CUPONS_ID) "
                   "FROM CUPONS C ORDER BY C.VALOR DESC, C.CUPONS_ID");

// Products first, then manufacturers, each matched by the coupon item's type; "%1" is the table holding
// the items and "%2" the extra column it is keyed by.
QString ItensPorTipo(const QString& tabela, const QString& chave) {
    // "%2" brings its own trailing comma, so an empty key removes the column without breaking the
    // select list.
    return QStringLiteral(
               "SELECT %2 CAST('Produto' AS VARCHAR(10)), I.CODIGO_ID, P.NOME_PRODUTO FROM %1 I "
               "JOIN PRODUTOS P ON P.PRODUTO_ID = I.CODIGO_ID WHERE I.TIPO = 'PRODUTO' "
               "UNION ALL "
               "SELECT %2 CAST('Fabricante' AS VARCHAR(10)), I.CODIGO_ID, F.NOME_FABRICANTE FROM %1 I "
               "JOIN FABRICANTE F ON F.FABRICANTE_ID = I.CODIGO_ID WHERE I.TIPO = 'FABRICANTE' ")
        .arg(tabela, chave);
}

// The sort positions count the key column: 2 is the type and 4 the name. Descending type puts
// "Produto" ahead of "Fabricante".
const QString kItens = ItensPorTipo(QStringLiteral("CUPONS_ITENS"), QStringLiteral("I.CUPONS_ID,")) +
                       QStringLiteral("ORDER BY 2 DESC, 4");
// Without the key column the type and name move to positions 1 and 3.
const QString kDesconsiderados =
    ItensPorTipo(QStringLiteral("CUPONS_ITENS_DESC"), QString()) + QStringLiteral("ORDER BY 1 DESC, 3");

const QString kClientes =
    QStringLiteral("SELECT U.CUPONS_ID, U.CLIENTE_ID, C.RAZAO_SOCIAL FROM CUPONS_USUARIO U "
                   "JOIN CLIENTES C ON C.CLIENTE_ID = U.CLIENTE_ID ORDER BY 3, 2");

} // namespace

CuponsDesconto LeCuponsDesconto(const QSqlDatabase& banco) {
    CuponsDesconto cupons;
    // Holds positions rather than pointers, since growing the vector may move its elements.
    std::map<qint64, size_t> posicao;
    {
        LeituraLocal leitura(banco, kCupons, {}, kFalha);
        while (leitura.Proxima()) {
            CupomDesconto cupom;
            cupom.CUPONS_ID = leitura.Valor(0).toLongLong();
            cupom.inicio = leitura.Valor(1).toDate();
            cupom.final = leitura.Valor(2).toDate();
            cupom.valor = leitura.Valor(3).toDouble();
            cupom.todosProdutos = leitura.Valor(4).toInt() == 0;
            // Taken before the push, the size is the index the coupon is about to get: 0 for the
            // first one.
            posicao[cupom.CUPONS_ID] = cupons.cupons.size();
            cupons.cupons.push_back(std::move(cupom));
        }
    }
    {
        LeituraLocal leitura(banco, kItens, {}, kFalha);
        while (leitura.Proxima()) {
            const auto cupom = posicao.find(leitura.Valor(0).toLongLong());
            // Rows whose coupon was not read above are skipped.
            if (cupom != posicao.end())
                cupons.cupons[cupom->second].itens.push_back(
                    {leitura.Valor(1).toString(), leitura.Valor(2).toString(), leitura.Valor(3).toString()});
        }
    }
    {
        LeituraLocal leitura(banco, kClientes, {}, kFalha);
        while (leitura.Proxima()) {
            const auto cupom = posicao.find(leitura.Valor(0).toLongLong());
            if (cupom != posicao.end())
                cupons.cupons[cupom->second].clientes.push_back(
                    {leitura.Valor(1).toString(), leitura.Valor(2).toString()});
        }
    }
    LeituraLocal leitura(banco, kDesconsiderados, {}, kFalha);
    while (leitura.Proxima())
        cupons.desconsiderados.push_back(
            {leitura.Valor(0).toString(), leitura.Valor(1).toString(), leitura.Valor(2).toString()});
    return cupons;
}

QString SomaCupons(const std::vector<CupomDesconto>& cupons) {
    double soma = 0;
    for (const CupomDesconto& cupom : cupons)
        soma += cupom.valor;
    return MoedaReais(soma);
}

} // namespace orvik
