#pragma once

#include "order/ReducaoEntrada.h"

#include <QLocale>
#include <QString>

#include <functional>

namespace orvik {

// Limits that keep a hostile workbook (a zip bomb, an endless sheet) from filling the memory.
inline constexpr qint64 MaximoDescompactado = 100LL * 1024 * 1024;
inline constexpr qint64 MaximoLinhasPlanilha = 1'000'000;

// Reads an order workbook (.xlsx) directly: the first sheet in workbook order, column A as the barcode and
// column B as the quantity, from row 1 to the row before the first empty A cell. Cells come as the text a
// user sees for a plain value: shared and inline strings as written, numbers without exponent or trailing
// zeros with the decimal separator of `local`. Each row goes to `entrada` as it is read; a failure stops the
// reading and its reason is returned (empty when the sheet was read to its end).
QString LePlanilhaPedido(const QString& caminho, const QLocale& local,
                         const std::function<void(const EntradaArquivo&)>& entrada);

} // namespace orvik
