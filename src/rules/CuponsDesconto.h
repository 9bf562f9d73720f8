#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace orvik {

// A product or manufacturer a coupon applies to, or one that coupons disregard.
struct ItemCupom {
    QString tipo; // "Produto" or "Fabricante"
    QString CODIGO_ID;
    QString descricao;
};

struct ClienteCupom {
    QString CLIENTE_ID;
    QString RAZAO_SOCIAL;
};

struct CupomDesconto {
    qint64 CUPONS_ID = 0;
    QDate inicio;
    QDate final;
    double valor = 0;
    bool todosProdutos = false; // the coupon names no items
    std::vector<ItemCupom> itens;
    std::vector<ClienteCupom> clientes;
};

struct CuponsDesconto {
    std::vector<CupomDesconto> cupons; // every coupon, expired ones too, the largest value first
    std::vector<ItemCupom> desconsiderados;
};

// Every local coupon with what it applies to and who holds it. Throws Falha when the database cannot be
// read.
CuponsDesconto LeCuponsDesconto(const QSqlDatabase& banco);

// The footer of the coupon values: their sum as "R$ 75,50".
QString SomaCupons(const std::vector<CupomDesconto>& cupons);

} // namespace orvik
