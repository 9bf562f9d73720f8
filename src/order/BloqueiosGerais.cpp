/*
 * Loads the sales rules for one customer in a single query and then answers from memory whether a
 * product may be sold. Carrega keeps the highest answer per origin kind, origin id and level;
 * Liberado looks a product's four ids up in those tables. Both rely on the same positions for the
 * origin kinds.
 */
#include "order/BloqueiosGerais.h"

#include "db/LeituraLocal.h"

namespace orvik {

namespace {

// The position here is the index into regras_, and Liberado lists its ids in this same order.
// Reordering one without the other would look ids up under the wrong kind.
const std::array<QLatin1String, 4> kOrigens{QLatin1String("FABRICANTE"), QLatin1String("FORNECEDOR"),
                                            QLatin1String("GRUPO_PRODUTO"), QLatin1String("PRODUTO")};
const std::array<QLatin1String, 4> kNiveis{QLatin1String("UF"), QLatin1String("CIDADE"), QLatin1String("CLIENTE"),
                                           QLatin1String("SEGMENTO")};

template <typename Lista> int Posicao(const Lista& lista, const QString& valor) {
    for (int i = 0; i < int(lista.size()); ++i)
        if (valor == lista[i])
            return i;
    return -1;
}

} // namespace

BloqueiosGerais BloqueiosGerais::Carrega(const QSqlDatabase& banco, const ClientePedido& cliente) {
    BloqueiosGerais bloqueios;
    LeituraLocal consulta(
        banco,
        QStringLiteral("SELECT ORIGEM_TIPO, ORIGEM_ID, TIPO, AUTORIZADO FROM BLOQUEIOS_GERAIS WHERE "
                       "(TIPO = 'UF' AND CODIGO_ID = :uf) OR (TIPO = 'CIDADE' AND CODIGO_ID = :cidade) OR "
                       "(TIPO = 'CLIENTE' AND CODIGO_ID = :cliente) OR (TIPO = 'SEGMENTO' AND CODIGO_ID = :segmento)"),
        {{QStringLiteral(":uf"), cliente.UF},
         {QStringLiteral(":cidade"), cliente.CIDADE_ID},
         {QStringLiteral(":cliente"), cliente.CLIENTE_ID},
         {QStringLiteral(":segmento"), cliente.SEGMENTO_ID}},
        QStringLiteral("Erro ao carregar os bloqueios de venda"));
    while (consulta.Proxima()) {
        const int origem = Posicao(kOrigens, consulta.Valor(0).toString());
        const int nivel = Posicao(kNiveis, consulta.Valor(2).toString());
        // Posicao gives -1 for a kind it does not know, which would index outside the arrays.
        if (origem < 0 || nivel < 0)
            continue;
        // As MAX in SQL: a rule without an answer is no rule at all.
        const QVariant autorizado = consulta.Valor(3);
        if (autorizado.isNull())
            continue;
        QString& maior = bloqueios.regras_[origem][consulta.Valor(1).toString()][nivel];
        const QString valor = autorizado.toString();
        // The comparison is by text, so "S" beats "N" whichever row comes first. A null entry
        // means no rule was seen for the pair, so a stored answer must not be null.
        if (maior.isNull() || valor > maior)
            maior = valor.isNull() ? QStringLiteral("") : valor;
    }
    return bloqueios;
}

bool BloqueiosGerais::Liberado(const QString& fabricanteId, const QString& fornecedorId, const QString& grupoId,
                               const QString& produtoId) const {
    const std::array<const QString*, 4> ids{&fabricanteId, &fornecedorId, &grupoId, &produtoId};
    bool algumaRegra = false;
    for (int origem = 0; origem < 4; ++origem) {
        if (ids[origem]->isEmpty())
            continue;
        const auto regra = regras_[origem].constFind(*ids[origem]);
        if (regra == regras_[origem].cend())
            continue;
        for (const QString& maior : *regra) {
            if (maior.isNull())
                continue;
            // One "S" is enough: a manufacturer barred for the state is still sold when the
            // product itself is allowed for the customer.
            if (maior == QLatin1String("S"))
                return true;
            algumaRegra = true;
        }
    }
    return !algumaRegra;
}

} // namespace orvik
