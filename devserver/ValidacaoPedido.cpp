/*
 * Checks the shape of an uploaded order: first the single header, then each line against it. Lists
 * of member names and types drive most of the work through TemMembros. The first mismatch ends the
 * check with false, without telling which member failed, and members not listed are ignored.
 * Amounts are checked for type only, not recalculated.
 */
#include "ValidacaoPedido.h"

#include <QDate>
#include <QJsonArray>

#include <cmath>
#include <initializer_list>

namespace orvik::devserver {

namespace {

enum class Tipo { Texto, Numero, Inteiro };

struct Membro {
    const char* nome;
    Tipo tipo;
};

// A missing member arrives as an undefined value and fails each of these tests, so absence and a
// wrong type are treated alike.
bool TemTipo(const QJsonValue& valor, Tipo tipo) {
    switch (tipo) {
    case Tipo::Texto:
        return valor.isString();
    case Tipo::Numero:
        return valor.isDouble();
    case Tipo::Inteiro:
        // JSON has a single number type, so 12 and 12.0 pass as integers while 12.5 does not.
        return valor.isDouble() && std::trunc(valor.toDouble()) == valor.toDouble();
    }
    return false;
}

bool TemMembros(const QJsonObject& objeto, std::initializer_list<Membro> membros) {
    for (const Membro& membro : membros)
        if (!TemTipo(objeto.value(QLatin1String(membro.nome)), membro.tipo))
            return false;
    return true;
}

} // namespace

bool PedidoBemFormado(const QJsonObject& pedido) {
    // toArray gives an empty array when "Capa" is missing or not an array, which the size test
    // then rejects. "Item" needs its own isArray test, because an empty list of lines is accepted.
    const QJsonArray capas = pedido.value(QLatin1String("Capa")).toArray();
    if (capas.size() != 1 || !capas.at(0).isObject() || !pedido.value(QLatin1String("Item")).isArray())
        return false;
    const QJsonObject capa = capas.at(0).toObject();
    if (!TemMembros(capa, {{"PEDIDO_ID", Tipo::Inteiro},
                           {"DATA_PEDIDO", Tipo::Texto},
                           {"PEDIDO_CLIENTE", Tipo::Texto},
                           {"CLIENTE_ID", Tipo::Texto},
                           {"TABELA_ID", Tipo::Texto},
                           {"FECHADA", Tipo::Texto},
                           {"TOTAL_LIQUIDO", Tipo::Numero},
                           {"TOTAL_LIQUIDO_ESTOQUE", Tipo::Numero},
                           {"OBS_CLIENTE", Tipo::Texto},
                           {"AUTENTICACAO", Tipo::Inteiro},
                           {"USUARIO_ID", Tipo::Inteiro}}))
        return false;
    // PRAZO1 to PRAZO12 must all be present as text; an empty string passes.
    for (int i = 1; i <= 12; ++i)
        if (!capa.value(QStringLiteral("PRAZO%1").arg(i)).isString())
            return false;
    // The type test lets any text through; this also rejects days that don't exist, such as
    // "31/02/2024".
    if (!QDate::fromString(capa.value(QLatin1String("DATA_PEDIDO")).toString(), QStringLiteral("dd/MM/yyyy"))
             .isValid())
        return false;
    for (const QJsonValue& item : pedido.value(QLatin1String("Item")).toArray()) {
        const QJsonObject linha = item.toObject();
        if (!item.isObject() ||
            !TemMembros(linha, {{"PEDIDO_ID", Tipo::Inteiro},
                                {"PRODUTO_ID", Tipo::Texto},
                                {"TABELA_ID", Tipo::Texto},
                                {"QUANTIDADE", Tipo::Numero},
                                {"PRECO_VENDA", Tipo::Numero},
                                {"DESCONTO", Tipo::Numero},
                                {"PRECO_LIQUIDO", Tipo::Numero},
                                {"TOTAL_LIQUIDO", Tipo::Numero},
                                {"TABELA_PROMOCIONAL_ID", Tipo::Texto},
                                {"BLOQUEADO", Tipo::Texto},
                                {"DATA_HORA_ALTERACAO", Tipo::Texto}}) ||
            linha.value(QLatin1String("PEDIDO_ID")) != capa.value(QLatin1String("PEDIDO_ID")))
            return false;
    }
    return true;
}

} // namespace orvik::devserver
