#pragma once

#include "order/ReducaoEntrada.h"

#include <QString>

#include <functional>

class QIODevice;

namespace orvik {

// Limits that keep a hostile file from filling the memory or blocking the form for ever.
inline constexpr qint64 MaximoLinhasArquivo = 1'000'000;
inline constexpr qsizetype MaximoTamanhoLinha = 64 * 1024;

// Reads an order text file, one entry a line: ";", "=", ":" and tab separate the fields, the first is the
// barcode and the second the quantity. Empty lines are skipped. UTF-8 (with or without BOM), UTF-16 with BOM
// and Windows-1252 are read. Each entry goes to `entrada` as it is read; the first line that cannot be an
// entry stops the reading and its reason is returned (empty when the file was read to its end).
QString LeTextoPedido(QIODevice& arquivo, const std::function<void(const EntradaArquivo&)>& entrada);

} // namespace orvik
