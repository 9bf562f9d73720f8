#pragma once

#include <QDateTime>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace orvik {

class Mensageiro;
struct ContextoPesquisa;

// A product of a combo (second level of the combo window).
struct ItemCombo {
    QString TABELA_ID;
    QString PRODUTO_ID;
    QString CODIGO_BARRA;
    QString NOME_PRODUTO;
    QString NOME_FABRICANTE;
    double QUANTIDADE = 0; // units per package
    double QUANTIDADE_MAXIMA = 0;
    double PRECO = 0;
    double ESTOQUE = 0;
    double PRECO_LIQUIDO = 0;
    double DESCONTO = 0;    // 100 - net / price * 100, 2 decimals
    double TOTAL_COMBO = 0; // units per package x net price
};

// A combo the customer may order (first level).
struct ComboCliente {
    QString TABELA_ID;
    QString NOME_TABELA;
    qint64 QUANTIDADE_PEDIDO = 0; // packages in the open order
    qint64 QUANTIDADE_MAXIMA = 0; // packages stock and item maxima allow
    double TOTAL_COMBO = 0;       // price of one package
    int ORDEM = 1;

    double TOTAL_PEDIDO() const { return double(QUANTIDADE_PEDIDO) * TOTAL_COMBO; }
    // In the open order: the row is painted.
    bool NoPedido() const { return qint64(TOTAL_PEDIDO()) > 0; }
};

struct CombosLidos {
    std::vector<ComboCliente> combos; // '121' first, then by id
    std::vector<ItemCombo> itens;     // by combo, then product name
};

// Net price of a combo item: the combined discount (2 decimals) off the price, 4 decimals kept at 2.
double PrecoLiquidoCombo(double preco, double desconto1, double desconto2);

// The combos valid today that the customer sees, with their items, packages ordered and possible. Combos
// the customer cannot be served are left out. A failed read throws Falha.
CombosLidos LeCombos(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                     const QSet<QString>& combosIndisponiveis);

// Puts n packages of the combo in the open order (every item at units x n, marked with the combo; an
// ordinary line of the same product is taken over), or with n = 0 takes out the products marked with it.
// One transaction under the write lock; a failure throws Falha and leaves the order as it was.
void GravaCombo(const QSqlDatabase& banco, const QString& tabelaId, double tipoPreco, qint64 pacotes,
                const QDateTime& agora);

// Takes every product marked with the combo out of the open order. Throws Falha.
void RemoveCombo(const QSqlDatabase& banco, const QString& tabelaId);

// Takes the combo out and puts it back with n packages, in one transaction. Throws Falha.
void RefazCombo(const QSqlDatabase& banco, const QString& tabelaId, double tipoPreco, qint64 pacotes,
                const QDateTime& agora);

// The packages typed in "Qtd": refused when a product of the combo is in the order through another combo,
// lowered to the combo's maximum with a warning, then stored. Returns the packages now in the order.
qint64 PedeCombo(Mensageiro& mensageiro, const QSqlDatabase& banco, const ComboCliente& combo,
                 double tipoPreco, const QString& texto, const QDateTime& agora);

} // namespace orvik
