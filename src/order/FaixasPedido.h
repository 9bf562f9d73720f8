#pragma once

#include "order/FaixaPromocional.h"
#include "order/GradeItens.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace orvik {

class LeituraLocal;
struct ContextoPesquisa;

// The promotional quantity ranges the order form shows beside its grids, per product: every range of a
// promotion the customer may use today with the chosen price table that beats that table's price, with its
// net price and real discount computed the way each grid shows them.
class FaixasPedido final {
public:
    FaixasPedido() = default;
    Q_DISABLE_COPY_MOVE(FaixasPedido)

    // Reads the ranges again for the customer and price table of the context; a failed read throws Falha
    // and leaves no ranges.
    void CarregaPromocoes(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                          const QString& RESPEITA_PRECO_MIN_PRODUTO);
    void Limpa();

    // By minimum quantity, then by net price.
    const std::vector<FaixaPromocional>& Faixas(GradeItens grade, const QString& produtoId) const;

private:
    QHash<QString, std::vector<FaixaPromocional>> pesquisa_;
    QHash<QString, std::vector<FaixaPromocional>> pedido_;
};

// The columns a range is read from, in this order, at the head of a query's select list (I the promotion
// item, B its promotion, P the product), and the range of one row of such a read, before its net prices.
extern const char* const kColunasFaixa;
FaixaPromocional FaixaLida(const LeituraLocal& consulta);

// The range the typed text reaches, for the highlight of the row the range grid is placed on: its
// interval holds the typed quantity. An empty or unreadable text reaches none.
bool FaixaAlcancada(const FaixaPromocional& faixa, const QString& textoDigitado);

// The catalogue's highlight: a row's interval holds the typed quantity and it belongs to the same
// progression as the range the grid is placed on (focada).
bool FaixaDestacadaNoProgressivo(const std::vector<FaixaPromocional>& faixas, int linha, int focada,
                                 const QString& textoDigitado);

} // namespace orvik
