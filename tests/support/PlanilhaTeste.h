#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace orvik::testes {

// One cell of a test workbook: a text (shared or inline, after the workbook's kind), a number, or nothing.
using CelulaTeste = QVariant;

// Writes an .xlsx with a real xlsx writer. linhas[i] fills row i+1 from column A; a row without cells is
// left empty. textosEmLinha: strings written inline instead of into the shared table. A second sheet, which
// the reading must ignore, holds `segunda` in A1:B1 when it is given.
void EscrevePlanilha(const QString& caminho, const std::vector<std::vector<CelulaTeste>>& linhas,
                     bool textosEmLinha = false, const std::vector<CelulaTeste>& segunda = {});

// Replaces the first sheet's part of the workbook at `caminho` with the file `conteudo`, written as given.
void TrocaPlanilha(const QString& caminho, const QString& conteudo);

// Replaces the first sheet of the workbook at `caminho` with a zip bomb: row 1 holds `barra` and
// `quantidade`, then row 2 opens with 150 MB of blanks, a few hundred KB compressed.
void TrocaPorBombaZip(const QString& caminho, const QString& barra, const QString& quantidade);

} // namespace orvik::testes
