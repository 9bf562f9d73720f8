/*
 * Turns product ids into picture addresses, filters the typed quantity, and passes the confirmed
 * quantity or the cleared product to the order form through the ValoresEntregaPedido the caller
 * supplies.
 */
#include "screens/ImagemProduto.h"

#include "app/ValoresEntregaPedido.h"

namespace orvik {

QString NormalizaIdProduto(const QString& id) {
    bool numero = false;
    const qlonglong valor = id.trimmed().toLongLong(&numero);
    // "000123" gives "123"; an empty id, or one too large for 64 bits, fails the conversion and
    // takes the fixed name.
    return numero ? QString::number(valor) : QStringLiteral("9999999999");
}

QString EnderecoImagemProduto(const QString& base, const QString& id) {
    return base + NormalizaIdProduto(id);
}

bool TeclaQuantidadeImagem(QChar tecla) {
    return (tecla >= QLatin1Char('0') && tecla <= QLatin1Char('9')) || tecla == QLatin1Char('\b') ||
           tecla == QLatin1Char('\r') || tecla == QLatin1Char('\n');
}

QString TextoQuantidadeImagem(const QString& texto) {
    return texto == QLatin1String("0") ? QString() : texto;
}

void ConfirmaQuantidadeImagem(ValoresEntregaPedido& entrega, const QString& texto) {
    bool numero = false;
    const int quantidade = texto.trimmed().toInt(&numero);
    // Zero, negative and overflowing entries are stored as 0 too, replacing an earlier quantity.
    entrega.QuantidadeImagem = numero && quantidade > 0 ? quantidade : 0;
}

void LimpaProdutoImagem(ValoresEntregaPedido& entrega) {
    entrega.NomeProdutoImagem.clear();
    entrega.ProdutoIdImagem.clear();
    entrega.QuantidadeAtualImagem.clear();
}

} // namespace orvik
