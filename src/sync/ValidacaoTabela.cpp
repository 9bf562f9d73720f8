/*
 * Decides whether a table sent by the server may be merged into the local one, using only names
 * the local database knows. ValidaTabela stops at the first problem and returns its reason as
 * text; otherwise it returns the structure whose columns follow the order of the answer and whose
 * keys are positions in that list. Both functions leave out the columns that the refresh writes
 * itself.
 */
#include "sync/ValidacaoTabela.h"

#include "sync/ColunasLocais.h"

namespace orvik {

namespace {

bool TemFlagNovo(const QString& tabela) {
    return tabela == QLatin1String("DESC_ADICIONAL") || tabela == QLatin1String("CUPONS");
}

// Written by the refresh itself, never taken from an answer.
QStringList ColunasDaAtualizacao(const QString& tabela) {
    QStringList colunas{QStringLiteral("DATA_ATUALIZACAO")};
    if (TemFlagNovo(tabela))
        colunas.append(QStringLiteral("NOVO"));
    return colunas;
}

} // namespace

QList<ColunaLocal> ColunasRecebiveis(const QString& tabela, const ColunasLocais& locais) {
    const QStringList proprias = ColunasDaAtualizacao(tabela);
    QList<ColunaLocal> colunas = locais.Colunas(tabela);
    colunas.removeIf([&](const ColunaLocal& coluna) { return proprias.contains(coluna.nome); });
    return colunas;
}

std::variant<EstruturaMescla, QString> ValidaTabela(const QString& tabela, const QList<CampoMemoria>& campos,
                                                    const QString& indice, const QStringList& pedidas,
                                                    const ColunasLocais& locais) {
    if (!pedidas.contains(tabela) || !locais.TemTabela(tabela))
        return QStringLiteral("a tabela não foi pedida nesta atualização.");
    EstruturaMescla estrutura;
    estrutura.tabela = tabela;
    estrutura.marcaNovo = TemFlagNovo(tabela);
    // Starting with the refresh's own columns lets one test refuse both those and repeated ones.
    // Local names are collected, so two spellings resolved to the same column count as a
    // repetition.
    QStringList escritas = ColunasDaAtualizacao(tabela);
    for (const CampoMemoria& campo : campos) {
        const ColunaLocal* local = locais.Coluna(tabela, campo.nome);
        if (!local)
            return QStringLiteral("a coluna %1 não existe na tabela local.").arg(campo.nome);
        if (escritas.contains(local->nome))
            return QStringLiteral("a coluna %1 é repetida ou é escrita pela própria atualização.")
                .arg(campo.nome);
        escritas.append(local->nome);
        estrutura.colunas.append(*local);
    }
    // With the columns ID, LOJA and NOME, the index "loja; ID;" gives the key positions 1 and 0:
    // case, outer blanks and empty entries do not matter.
    for (const QString& entrada : indice.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString chave = entrada.trimmed();
        int posicao = -1;
        for (int i = 0; i < estrutura.colunas.size(); ++i)
            if (estrutura.colunas.at(i).nome.compare(chave, Qt::CaseInsensitive) == 0)
                posicao = i;
        if (posicao < 0)
            return QStringLiteral("a chave %1 não está entre as colunas enviadas.").arg(chave);
        // A key named twice is kept once.
        if (!estrutura.chaves.contains(posicao))
            estrutura.chaves.append(posicao);
    }
    if (estrutura.chaves.isEmpty())
        return QStringLiteral("a resposta não informa as colunas da chave.");
    return estrutura;
}

} // namespace orvik
