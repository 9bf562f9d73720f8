#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QString>

namespace orvik {

class BancoMemoria;
struct ListaMestra;
struct ContextoPesquisa;

// The price sources of the master list's products, as memory tables: the chosen price table's items (TABELA)
// and the items of the promotions and combos the customer may see today (ITENS_PROMO), with their combined
// discounts and net prices already computed; the products with a combo or a cheaper promotion
// (EXISTE_PROMO_COMBO, EXISTE_PROMO); and, for the quantity each product has in the open order (memory
// table PEDIDO_ABERTO), the cheapest applicable promotion and combo item (PROMOCAO, PROMOCAOCOMBO).
struct CargaFontesPreco {
    QSet<QString> combosIndisponiveis; // promotional table ids left out of the combos
    bool apenasPedido = false;         // only the products with a quantity in the open order
};

void CarregaFontesPreco(const QSqlDatabase& banco, const ContextoPesquisa& contexto, const CargaFontesPreco& carga,
                        const ListaMestra& mestra, BancoMemoria& memoria);

// Brings PEDIDO_ABERTO up to date with the open order (quantity, combo and last change of each product), and
// PROMOCAO and PROMOCAOCOMBO with it. Products outside the master list are left out: they are never listed.
void CarregaPedidoAberto(const QSqlDatabase& banco, const ListaMestra& mestra, BancoMemoria& memoria);

// "'12','13'" -> {"12", "13"}
QSet<QString> IdsCitados(const QString& lista);

} // namespace orvik
