#pragma once

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace orvik {

struct ContextoPesquisa;

// A promotional table the customer may buy from today (first level of the promotions screen).
struct PromocaoCliente {
    QString TABELA_ID;
    QString NOME_TABELA;
    QString CONDICAO_PGTO_VALOR; // the letter; CONDICAO_PGTO is what the screen shows
    QString CONDICAO_PGTO;       // "A Prazo", "A Vista" or "Prazo/Vista"
    QDate DATA_INICIAL;
    QDate DATA_FINAL;
    QString TIPO;           // "A" ordinary, "F" combo
    QString TIPO_DESCRICAO; // "Combo" or "Normal"
    QString RESPEITA_PRECO_MIN_PRODUTO;

    bool Combo() const { return TIPO == QLatin1String("F"); }
};

// One quantity range of a product in a promotion (second level).
struct ItemPromocao {
    std::optional<qint64> QUANTIDADE_PEDIR; // the product's quantity in the open order; 0 for combos
    QString PRODUTO_ID;
    QString CODIGO_BARRA;
    QString NOME_PRODUTO;
    QString NOME_FABRICANTE;
    double DESCONTO = 0; // combined, 2 decimals
    QString TABELA_ID;
    double QUANTIDADE = 0; // range minimum
    double QUANTIDADE_MAXIMA = 0;
    double PRECO = 0;
    double PRAZO = 0;
    QDateTime DATA_HORA_ALTERACAO;
    QString EMBALAGEM_PADRAO;
    double MULTIPLO_VENDA = 0;
    double PRECO_MINIMO = 0;
    QString RESPEITA_PRECO_MIN_PRODUTO; // of the promotional table
    QString FERIR_PRECO_MINIMO;
    double QUANTIDADE_LIMITE_VENDA = 0;
    QString BRINDE;    // "S" when the product brings gifts
    QString TIPO;      // of the promotional table
    double ESTOQ = 0;  // stock
    QString BLOQUEADO; // "S" when the product is in the open order through a combo
    QString IMAGEM;
    QString ESTOQUE; // as shown: "SIM"/"NAO", or the number when ver_estoque is S
    double PRECO_LIQUIDO = 0;
    double DESCONTO2 = 0;
};

// A gift a product brings (third level), matched on the product only.
struct BrindePromocao {
    QString CODIGO_BARRA;
    QString PRODUTO_REF_ID;
    QString PRODUTO_ID;
    QString NOME_PRODUTO;
    QString NOME_FABRICANTE;
    double DESCONTO = 0;
    QString TABELA_ID;
    double QUANTIDADE = 0;
    double PRECO = 0;
    double PRAZO = 0;
    double PRECO_MINIMO = 0; // of the gift product
};

struct PromocoesLidas {
    std::vector<PromocaoCliente> promocoes; // by type description, then name
    std::vector<ItemPromocao> itens;        // by promotional table, product name, range minimum
};

// The promotions valid for the customer of the context and their items, as the promotions screen lists
// them: the start offset is taken off today (the order form adds it), combos the customer cannot be served
// are left out, and an item is listed only while its stock exceeds the range minimum.
// RESPEITA_PRECO_MIN_PRODUTO is the working setting the items' net prices follow. A failed read throws Falha.
PromocoesLidas LePromocoesCliente(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                                  const QSet<QString>& combosIndisponiveis,
                                  const QString& RESPEITA_PRECO_MIN_PRODUTO);

// Every gift row of the customer's price type, by gift name and quantity. A failed read throws Falha.
std::vector<BrindePromocao> LeBrindesPromocoes(const QSqlDatabase& banco, const ContextoPesquisa& contexto);

} // namespace orvik
