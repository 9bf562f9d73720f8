#pragma once

#include "db/LeituraLocal.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace orvik {

class BancoMemoria;
struct AlcanceLista;
struct ListaMestra;
struct ContextoPesquisa;
struct RetratoPedidoAberto;

// The price sources of the lists. Read from the local database (FontesLidas, which may happen on another
// connection while the master list is built), they become memory tables for the master list's products:
// the chosen price table's items (TABELA) and the items of the promotions and combos the customer may see
// today (ITENS_PROMO), with their combined discounts and net prices already computed; the products with a
// combo or a cheaper promotion (EXISTE_PROMO_COMBO, EXISTE_PROMO); and, for the quantity each product has in
// the open order (memory table PEDIDO_ABERTO), the cheapest applicable promotion and combo item (PROMOCAO,
// PROMOCAOCOMBO).
struct FontesLidas {
    QHash<QString, double> prazosGrupo; // the chosen table's term per product group
    std::shared_ptr<const LinhasLidas> itensTabela;
    LinhasLidas itensPromocionais;
};

FontesLidas LeFontesPreco(const QSqlDatabase& banco, const ContextoPesquisa& contexto, const AlcanceLista& alcance);

// combosIndisponiveis: the promotional table ids left out of the combos.
void GravaFontesPreco(const FontesLidas& fontes, const QSet<QString>& combosIndisponiveis,
                      const ListaMestra& mestra, BancoMemoria& memoria);

// Brings PEDIDO_ABERTO up to date with the open order (quantity, combo and last change of each product), and
// PROMOCAO and PROMOCAOCOMBO with it. Products outside the master list are left out: they are never listed.
void CarregaPedidoAberto(const RetratoPedidoAberto& pedido, const ListaMestra& mestra, BancoMemoria& memoria);

// "'12','13'" -> {"12", "13"}
QSet<QString> IdsCitados(const QString& lista);

} // namespace orvik
