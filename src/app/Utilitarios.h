#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orvik {

// 1-based position of the n-th occurrence of parte in texto; n = 0 gives the last one, an n beyond the
// occurrences the last one too; 0 when parte does not occur.
int PosicaoOcorrencia(const QString& parte, const QString& texto, int n);

// Size of a file opened for reading; throws Falha when it cannot be opened.
qint64 TamanhoArquivo(const QString& caminho);

// Empties the stock and price tables that a data refresh sends again; a failure on one table is ignored.
void LimpaTabelasEstoquePreco(const QSqlDatabase& banco);

} // namespace orvik
