/*
 * Builds the SQL texts that write server rows to a local table, and binds row values to their "?"
 * markers. Each text has a matching binder, and nothing but position links the two: a change to
 * the order of markers in a text needs the same change in its binder. The refresh time and the
 * NOVO flag are written as SQL expressions, so they take no parameter.
 */
#include "sync/ComandosMescla.h"

#include "db/ComandoFirebird.h"

#include <QStringList>

#include <utility>

namespace orvik {

namespace {

// Markers follow the order of estrutura.chaves, not column order. An empty key list gives an empty
// condition and so invalid SQL, which is why merge and delete need at least one key.
QString CondicaoChaves(const EstruturaMescla& estrutura) {
    QStringList condicoes;
    for (const int chave : estrutura.chaves)
        condicoes.append(QStringLiteral("A.") + estrutura.colunas.at(chave).nome + QStringLiteral(" = ?"));
    return condicoes.join(QLatin1String(" AND "));
}

// The columns and values of a row inserted: the server's columns, NOVO 'S' where the table has the flag
// and the refresh time.
std::pair<QStringList, QStringList> ColunasInsercao(const EstruturaMescla& e) {
    QStringList colunas;
    QStringList valores;
    for (const ColunaLocal& coluna : e.colunas) {
        colunas.append(coluna.nome);
        valores.append(QStringLiteral("?"));
    }
    if (e.marcaNovo) {
        colunas.append(QStringLiteral("NOVO"));
        valores.append(QStringLiteral("'S'"));
    }
    colunas.append(QStringLiteral("DATA_ATUALIZACAO"));
    valores.append(QStringLiteral("CURRENT_DATE + CURRENT_TIME"));
    return {colunas, valores};
}

// Expects linha to point at no fewer values than e.colunas has entries, in the same order; posicao
// is the first marker to fill.
void VinculaColunas(ComandoFirebird& comando, const EstruturaMescla& e, const QVariant* linha, int posicao) {
    for (int i = 0; i < e.colunas.size(); ++i)
        comando.Liga(posicao++, linha[i]);
}

} // namespace

// RDB$DATABASE holds exactly one row, so the ON condition is evaluated for one source row and one
// of the two branches runs. With columns ID, NOME, PRECO and key ID, the markers are ID, then
// NOME, PRECO for the update, then ID, NOME, PRECO for the insert: six in all.
QString TextoMerge(const EstruturaMescla& e) {
    QStringList atualizacoes;
    for (int i = 0; i < e.colunas.size(); ++i)
        if (!e.EhChave(i))
            atualizacoes.append(QStringLiteral("A.") + e.colunas.at(i).nome + QStringLiteral(" = ?"));
    // Added unconditionally, which also keeps the SET list from being empty when every column is a
    // key.
    atualizacoes.append(QStringLiteral("A.DATA_ATUALIZACAO = CURRENT_DATE + CURRENT_TIME"));
    const auto [colunas, valores] = ColunasInsercao(e);
    return QStringLiteral("MERGE INTO ") + e.tabela + QStringLiteral(" A USING RDB$DATABASE B ON (") +
           CondicaoChaves(e) + QStringLiteral(") WHEN MATCHED THEN UPDATE SET ") +
           atualizacoes.join(QLatin1String(", ")) + QStringLiteral(" WHEN NOT MATCHED THEN INSERT (") +
           colunas.join(QLatin1String(", ")) + QStringLiteral(") VALUES (") +
           valores.join(QLatin1String(", ")) + QStringLiteral(")");
}

// Fills the markers in text order: keys, non-key columns, then the whole row again for the insert
// branch. Values are bound twice because each "?" is a separate parameter.
void VinculaMerge(ComandoFirebird& comando, const EstruturaMescla& e, const QVariant* linha) {
    int posicao = 0;
    for (const int chave : e.chaves)
        comando.Liga(posicao++, linha[chave]);
    for (int i = 0; i < e.colunas.size(); ++i)
        if (!e.EhChave(i))
            comando.Liga(posicao++, linha[i]);
    VinculaColunas(comando, e, linha, posicao);
}

QString TextoInsert(const EstruturaMescla& e) {
    const auto [colunas, valores] = ColunasInsercao(e);
    return QStringLiteral("INSERT INTO ") + e.tabela + QStringLiteral(" (") +
           colunas.join(QLatin1String(", ")) + QStringLiteral(") VALUES (") +
           valores.join(QLatin1String(", ")) + QStringLiteral(")");
}

void VinculaInsert(ComandoFirebird& comando, const EstruturaMescla& e, const QVariant* linha) {
    VinculaColunas(comando, e, linha, 0);
}

// The alias A is required here because CondicaoChaves qualifies the key names with it.
QString TextoDelete(const EstruturaMescla& e) {
    return QStringLiteral("DELETE FROM ") + e.tabela + QStringLiteral(" A WHERE ") + CondicaoChaves(e);
}

void VinculaDelete(ComandoFirebird& comando, const QVariant* chave, qsizetype quantidade) {
    for (qsizetype i = 0; i < quantidade; ++i)
        comando.Liga(int(i), chave[i]);
}

} // namespace orvik
