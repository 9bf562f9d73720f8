#pragma once

#include <QChar>
#include <QString>

namespace orvik {

struct ValoresEntregaPedido;

// The product id as the image server names its pictures: read as a number and written back, so leading
// zeros go; "9999999999" when it is not a number.
QString NormalizaIdProduto(const QString& id);
// The picture's address: the image server's base address followed by the normalised id.
QString EnderecoImagemProduto(const QString& base, const QString& id);

// The quantity field takes only digits, Backspace and Enter.
bool TeclaQuantidadeImagem(QChar tecla);
// A lone "0" is no quantity: the field is cleared.
QString TextoQuantidadeImagem(const QString& texto);

// Confirm: the typed quantity is handed to the order form, pending until it takes it; an empty field hands
// over no quantity.
void ConfirmaQuantidadeImagem(ValoresEntregaPedido& entrega, const QString& texto);
// "X": the product hand-over is cleared.
void LimpaProdutoImagem(ValoresEntregaPedido& entrega);

} // namespace orvik
