/*
 * Holds a substring search that counts from 1, a file size query and the emptying of the stock and
 * price tables. The first two depend only on their arguments and the file; the last writes to the
 * database under the shared write lock.
 */
#include "app/Utilitarios.h"

#include "app/Falha.h"
#include "db/GeracaoDados.h"
#include "db/TravaEscrita.h"

#include <QFile>
#include <QMutexLocker>
#include <QSqlQuery>

namespace orvik {

int PosicaoOcorrencia(const QString& parte, const QString& texto, int n) {
    if (parte.isEmpty())
        return 0;
    const qsizetype indice = texto.indexOf(parte);
    if (indice < 0)
        return 0;
    const int posicao = static_cast<int>(indice) + 1;
    if (n == 1)
        return posicao;
    // Positions in the rest count from its first character, which follows the occurrence.
    const int deslocamento = posicao + static_cast<int>(parte.size()) - 1;
    // For "\" in "a\b\c" with n = 0, the first match is 2 and the rest "b\c" yields 2, giving 2 +
    // 2 = 4. Starting at 0, n only falls and never equals 1, so the search runs to the last match.
    const int seguinte = PosicaoOcorrencia(parte, texto.mid(deslocamento), n - 1);
    return seguinte == 0 ? posicao : deslocamento + seguinte;
}

qint64 TamanhoArquivo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Falha(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                        .arg(caminho, arquivo.errorString()));
    return arquivo.size();
}

void LimpaTabelasEstoquePreco(const QSqlDatabase& banco) {
    static const char* const tabelas[] = {
        "ESTOQUE",          "TABELA_PRECO_ITEM", "TABELA_PROMOCIONAL_ITEM", "TABELA_PROMOCIONAL_ITEM_BRINDE",
        "VENDAS_PENDENTES", "PRODUTOS"};
    for (const char* tabela : tabelas) {
        QSqlQuery comando(banco);
        // The lock is taken anew for each table, so other writers may get in between two deletes.
        QMutexLocker trava(&TravaEscrita());
        comando.exec(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
    }
    AvancaGeracaoDados();
}

} // namespace orvik
