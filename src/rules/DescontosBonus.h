#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace orvik {

// A manufacturer or product named by a tier that asks for only some of its requirements.
struct DetalheFaixaBonus {
    QString tipo; // "Fabricante" or "Produto"
    QString CODIGO_ID;
    QString descricao;
    double desconto = 0; // the item's, or the tier's when the item's is 0
};

// A tier in force today, as the bonus window lists it.
struct FaixaBonus {
    qint64 DESC_ID = 0;
    QString descricao; // "Desconto de até 7,5%" or "Desconto nos detalhes (+)"
    QDate inicio;
    QDate final;
    bool todosProdutos = false;
    double pedidoMinimo = 0;
    double DESCONTO = 0; // 0 for the tiers that list their items
    QString NOVO;
    std::vector<DetalheFaixaBonus> detalhes;
};

// A manufacturer or product that a discount never reaches.
struct ItemDesconsiderado {
    QString CODIGO_ID;
    QString tipo; // "Fabricante" or "Produto"
    QString descricao;
};

struct DescontosBonus {
    std::vector<FaixaBonus> faixas; // newest tier first
    std::vector<ItemDesconsiderado> desconsiderados;
};

// The tiers in force today with their items, and the items no bonus reaches. Throws Falha when the database
// cannot be read.
DescontosBonus LeDescontosBonus(const QSqlDatabase& banco, const QDate& hoje);

} // namespace orvik
