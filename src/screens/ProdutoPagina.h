#pragma once

#include <QString>

#include <optional>

namespace orvik {

// The product selected on the catalogue page. The page keeps its code in the value of a hidden element
// inside the tag with the id "formProdutoSelecionado", and the program finds it in the page's HTML source:
// the first line that holds id="formProdutoSelecionado"> (from there on, up to 300 characters) and the
// start of the next line. None when there is no such line or its value is empty; the code otherwise, read
// as a number and written with at least seven digits (123 -> "0000123"). A value that is not a number
// throws Falha.
std::optional<QString> ProdutoSelecionadoPagina(const QString& fonte);

} // namespace orvik
