/*
 * Reads the chosen table's prices and the visible promotions from Firebird, then turns them into
 * SQLite memory tables whose key IDX is the product's position in the master list. LeFontesPreco
 * does the reading and needs no master list; GravaFontesPreco needs one, to translate product ids
 * into positions, and skips products that are not in it. It also creates PEDIDO_ABERTO and
 * ALTERADOS, so it has to run before CarregaPedidoAberto, and it expects a memory database that
 * does not hold these tables yet. CalculaFaixas serves both: over all products at first, then only
 * over those the open order touched.
 */
#include "order/FontesPreco.h"

#include "db/LeituraFirebird.h"
#include "db/LeituraLocal.h"
#include "order/Arredondamento.h"
#include "order/BancoMemoria.h"
#include "order/DescontoCascata.h"
#include "order/GuardaDados.h"
#include "order/ListaMestra.h"
#include "order/PedidoAberto.h"
#include "order/PesquisaProdutos.h"
#include "order/PromocoesVisiveis.h"

#include <QHash>

#include <algorithm>
#include <tuple>

namespace orvik {

namespace {

// The discount is a percentage: a price of 200 with 12.5 gives 200 - 25 = 175.
double Liquido(double preco, double desconto) {
    return Arredonda2(preco - preco * desconto / 100.0);
}

// The term of each product group for the chosen table.
QHash<QString, double> PrazosGrupo(const QSqlDatabase& banco, const QString& tabelaId) {
    LeituraFirebird consulta(
        banco, QStringLiteral("SELECT GRUPO_ID, PRAZO FROM GRUPO_PRODUTO_PRAZO WHERE TABELA_ID = :tabela"),
        {{QStringLiteral(":tabela"), tabelaId}}, QStringLiteral("Erro ao carregar os prazos dos grupos"));
    QHash<QString, double> prazos;
    while (consulta.Proxima())
        prazos.insert(consulta.Texto(0), consulta.Numero(1));
    return prazos;
}

// The order of the selected columns is a contract with GravaItensTabela, which reads them by
// number: 0 product, 2 price, 3 minimum, 4 term, 5 to 7 the discounts.
LinhasLidas LeItensTabela(const QSqlDatabase& banco, const ContextoPesquisa& contexto, const AlcanceLista& alcance) {
    QString sql =
        QStringLiteral("SELECT I.PRODUTO_ID, I.TABELA_ID, I.PRECO, I.PRECO_MINIMO, I.PRAZO, I.DESCONTO1, "
                       "I.DESCONTO2, I.DESCONTO3 ");
    // For the open order the engine goes from its few products to the table's index (the outer join keeps
    // that order); filtered the other way it probes every item of the table.
    if (alcance.Restrito())
        sql += QStringLiteral("FROM PRODUTOS P LEFT JOIN TABELA_PRECO_ITEM I ON I.PRODUTO_ID = P.PRODUTO_ID "
                              "AND I.TABELA_ID = :tabela AND I.TIPO_PRECO = :tipo_preco "
                              "WHERE %1 AND I.PRODUTO_ID IS NOT NULL")
                   .arg(alcance.Condicao(QStringLiteral("P")));
    else
        sql += QStringLiteral(
            "FROM TABELA_PRECO_ITEM I WHERE I.TABELA_ID = :tabela AND I.TIPO_PRECO = :tipo_preco");
    QVariantHash parametros{{QStringLiteral(":tabela"), contexto.tabela.TABELA_ID},
                            {QStringLiteral(":tipo_preco"), contexto.cliente.TIPO_PRECO}};
    // The restricted condition brings its own placeholders, so its values join the two above
    // before the query is opened.
    alcance.Parametros(parametros);
    LeituraFirebird consulta(banco, sql, parametros, QStringLiteral("Erro ao carregar a tabela de preços"));
    // The count must match the select list; a column added there has to be added here too.
    return LinhasLidas::De(consulta, 8);
}

void GravaItensTabela(const LinhasLidas& itens, const QHash<QString, double>& prazosGrupo,
                      const ListaMestra& mestra, BancoMemoria& memoria) {
    // Only the columns the lists read. The rows go in by position: appending to the table's key is the
    // engine's cheap path, inserting in the price table's order cost a seek per row.
    struct Item {
        qint64 idx;
        double preco, minimo, prazo, liquido, desconto3, comparacao;
    };
    std::vector<Item> linhas;
    linhas.reserve(size_t(itens.Linhas()));
    for (qsizetype linha = 0; linha < itens.Linhas(); ++linha) {
        const auto valor = [&](int coluna) -> const QVariant& { return itens.Valor(linha, coluna); };
        const auto posicao = mestra.posicoes.constFind(valor(0).toString());
        // Positions come from a hash lookup by product id, so the price table may arrive in any
        // order.
        if (posicao == mestra.posicoes.cend())
            continue; // not in the master list: never listed
        const double preco = valor(2).toDouble();
        const QVariant& minimoLido = valor(3);
        // A null minimum becomes one cent, which also keeps the net price below from reaching
        // zero; promotions treat a null minimum differently.
        const double minimo = minimoLido.isNull() ? 0.01 : minimoLido.toDouble();
        // A group without a term of its own yields 0 here, and the item's own term is then used.
        const double prazoGrupo = prazosGrupo.value(mestra.linhas[size_t(*posicao)].GRUPO_ID);
        // Only the first two discounts are combined; the third is stored apart and does not lower
        // the net price.
        const double desconto = DescontoCombinado(valor(5).toDouble(), valor(6).toDouble());
        // The net price is raised to the minimum: price 100, discount 15 and minimum 90 would give
        // 85, so 90 is stored. The comparison price gets the discount before rounding, and
        // EXISTE_PROMO later sets it against the promotions' value made the same way.
        linhas.push_back({qint64(*posicao), preco, minimo, prazoGrupo > 0 ? prazoGrupo : valor(4).toDouble(),
                          std::max(Liquido(preco, Arredonda2(desconto)), minimo), valor(7).toDouble(),
                          LiquidoComparacao(preco, desconto, minimo)});
    }
    // A product listed twice in the table: its last row counts, as INSERT OR REPLACE left it.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const Item& a, const Item& b) { return a.idx < b.idx; });
    memoria.Executa(
        "CREATE TABLE TABELA (IDX INTEGER PRIMARY KEY, PRECO_TABELA REAL, PRECO_MINIMO_TABELA REAL, "
        "PRAZO_TABELA REAL, PRECO_LIQUIDO_TABELA REAL, DESCONTO3_TABELA REAL, "
        "LIQUIDO_COMPARACAO REAL)");
    // Rows of the same product keep their reading order only because the sort is stable; a plain
    // INSERT would fail on the second one, since IDX is the primary key.
    ComandoMemoria insere =
        memoria.Prepara(QStringLiteral("INSERT OR REPLACE INTO TABELA VALUES (?,?,?,?,?,?,?)"));
    for (const Item& item : linhas) {
        // One prepared statement serves all the rows, and SQLite accepts new bindings only after a
        // reset. Parameters count from 1, while the columns read above count from 0.
        insere.Reinicia();
        insere.Liga(1, item.idx);
        insere.Liga(2, item.preco);
        insere.Liga(3, item.minimo);
        insere.Liga(4, item.prazo);
        insere.Liga(5, item.liquido);
        insere.Liga(6, item.desconto3);
        insere.Liga(7, item.comparacao);
        // An INSERT returns no rows; stepping it once is what executes it.
        insere.Proxima();
    }
}

QString ConsultaPromocoes(const ContextoPesquisa& contexto, const AlcanceLista& alcance) {
    QString sql = QStringLiteral(
        "SELECT I.PRODUTO_ID, I.TABELA_ID, B.TIPO, I.BRINDE, I.PRAZO, I.QUANTIDADE, I.QUANTIDADE_MAXIMA, "
        "I.PRECO, "
        "I.PRECO_MINIMO, I.DESCONTO1, I.DESCONTO2, I.DESCONTO3 "
        "FROM TABELA_PROMOCIONAL_ITEM I JOIN TABELA_PROMOCIONAL B ON B.TABELA_ID = I.TABELA_ID "
        "WHERE B.TIPO IN ('A', 'F') AND B.DATA_INICIAL <= :data_inicial AND B.DATA_FINAL >= :data_final "
        "AND ");
    sql += CondicaoPromocoesVisiveis(contexto);
    // EXISTS only filters: unlike a join, it cannot multiply the promotion rows.
    if (alcance.Restrito())
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM PRODUTOS P WHERE P.PRODUTO_ID = I.PRODUTO_ID AND %1)")
                   .arg(alcance.Condicao(QStringLiteral("P")));
    return sql;
}

LinhasLidas LeItensPromocionais(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                                const AlcanceLista& alcance) {
    // The offsets widen or narrow the validity window around today. With both at 0 a promotion
    // must have started by today and not have ended before it; an initial offset of 2 also lets in
    // one that starts the day after tomorrow.
    QVariantHash parametros{
        {QStringLiteral(":data_inicial"), contexto.hoje.addDays(contexto.DIF_DATA_INICIAL_PROMO)},
        {QStringLiteral(":data_final"), contexto.hoje.addDays(contexto.DIF_DATA_FINAL_PROMO)}};
    ParametrosPromocoesVisiveis(contexto, parametros);
    alcance.Parametros(parametros);
    LeituraFirebird consulta(banco, ConsultaPromocoes(contexto, alcance), parametros,
                             QStringLiteral("Erro ao carregar as promoções"));
    // Twelve columns, in the order GravaItensPromocionais reads them by number.
    return LinhasLidas::De(consulta, 12);
}

void GravaItensPromocionais(const LinhasLidas& itens, const QSet<QString>& combosIndisponiveis,
                            const ListaMestra& mestra, BancoMemoria& memoria) {
    // IDX is not a key here, unlike in TABELA: a product may have several items, one per quantity
    // range or promotion, and CalculaFaixas chooses among them.
    memoria.Executa("CREATE TABLE ITENS_PROMO (IDX INTEGER, TABELA_ID TEXT, TIPO TEXT, BRINDE TEXT, "
                    "PRAZO_PROMO REAL, QUANTIDADE REAL, QUANTIDADE_MAXIMA REAL, PRECO_PROMO REAL, "
                    "PRECO_MINIMO_PROMO REAL, DESCONTO3_PROMO REAL, DESCONTO_PROMO REAL, LIQUIDO REAL, "
                    "LIQUIDO_PISO REAL, LIQUIDO_COMPARACAO REAL)");
    ComandoMemoria insere =
        memoria.Prepara(QStringLiteral("INSERT INTO ITENS_PROMO VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (qsizetype linha = 0; linha < itens.Linhas(); ++linha) {
        const auto valor = [&](int coluna) -> const QVariant& { return itens.Valor(linha, coluna); };
        const auto posicao = mestra.posicoes.constFind(valor(0).toString());
        if (posicao == mestra.posicoes.cend())
            continue;
        const QString tabelaId = valor(1).toString();
        // Trimmed because a fixed-width column comes back padded with blanks, and both the test
        // below and the range query compare the type exactly.
        const QString tipo = valor(2).toString().trimmed();
        // Only type F is dropped by this set; a type A item with the same table id stays.
        if (tipo == QLatin1String("F") && combosIndisponiveis.contains(tabelaId))
            continue;
        const double preco = valor(7).toDouble();
        const QVariant minimoLido = valor(8);
        // Without a minimum the floor is a number no price can reach, so the max below leaves the
        // net price as it is.
        const double piso = minimoLido.isNull() ? -1e300 : minimoLido.toDouble();
        const double desconto = DescontoCombinado(valor(9).toDouble(), valor(10).toDouble());
        const double liquido = Liquido(preco, Arredonda2(desconto));
        insere.Reinicia();
        insere.Liga(1, qint64(*posicao));
        insere.Liga(2, tabelaId);
        insere.Liga(3, tipo);
        insere.Liga(4, valor(3).toString());
        insere.Liga(5, valor(4).toDouble());
        insere.Liga(6, valor(5).toDouble());
        // A null maximum reads as 0, which the range query takes as no upper limit.
        insere.Liga(7, valor(6).toDouble());
        insere.Liga(8, preco);
        // The column gets 0 for a missing minimum, so the huge negative floor never leaves this
        // function as a minimum price.
        insere.Liga(9, minimoLido.isNull() ? 0.0 : piso);
        insere.Liga(10, valor(11).toDouble());
        insere.Liga(11, Arredonda2(desconto));
        insere.Liga(12, liquido);
        // Both net prices are kept because PROMOCAO chooses by the floored one and PROMOCAOCOMBO
        // by the plain one: price 50, discount 20 and minimum 42 store 40 as LIQUIDO and 42 as
        // LIQUIDO_PISO.
        insere.Liga(13, std::max(liquido, piso));
        insere.Liga(14, LiquidoComparacao(preco, desconto, piso));
        insere.Proxima();
    }
}

// The applicable ranges: at least their minimum and, when they have one, at most their maximum; a product
// outside the open order counts as one unit. Of a product's applicable items the cheapest wins (SQLite
// takes the other columns from the row that holds the minimum). %1 narrows the products recomputed.
constexpr const char* kFaixas = R"SQL(
INSERT INTO %2
  SELECT I.IDX, I.TABELA_ID, I.BRINDE, I.PRAZO_PROMO, I.QUANTIDADE, I.QUANTIDADE_MAXIMA, I.PRECO_PROMO,
         I.PRECO_MINIMO_PROMO, I.DESCONTO3_PROMO, I.DESCONTO_PROMO, MIN(I.%3) AS PRECO_LIQUIDO_PROMO
  FROM ITENS_PROMO I LEFT JOIN PEDIDO_ABERTO Q ON Q.IDX = I.IDX
  WHERE I.TIPO = '%4' %1 AND I.QUANTIDADE <= COALESCE(Q.QUANTIDADE, 1)
    AND (I.QUANTIDADE_MAXIMA = 0 OR I.QUANTIDADE_MAXIMA >= COALESCE(Q.QUANTIDADE, 1))
  GROUP BY I.IDX)SQL";

// Runs after TABELA and ITENS_PROMO are filled, since the two EXISTE tables are computed here once
// and not refreshed when the order changes. DISTINCT is needed because a product with several
// items would otherwise repeat its primary key. A product missing from TABELA gets no EXISTE_PROMO
// row, nor does one whose promotion only equals the table price. The columns of PROMOCAO and
// PROMOCAOCOMBO must follow the select list of kFaixas, which inserts by position.
constexpr const char* kTabelasFaixas = R"SQL(
CREATE TABLE PEDIDO_ABERTO (IDX INTEGER PRIMARY KEY, QUANTIDADE INTEGER, TABELA_PROMOCIONAL_ID TEXT,
                            DATA_HORA_ALTERACAO TEXT);
CREATE TABLE ALTERADOS (IDX INTEGER PRIMARY KEY);
CREATE INDEX ITENS_PROMO_IDX ON ITENS_PROMO (IDX);
CREATE TABLE PROMOCAO (IDX INTEGER PRIMARY KEY, TABELA_ID TEXT, BRINDE TEXT, PRAZO_PROMO REAL,
                       QUANTIDADE REAL, QUANTIDADE_MAXIMA REAL, PRECO_PROMO REAL, PRECO_MINIMO_PROMO REAL,
                       DESCONTO3_PROMO REAL, DESCONTO_PROMO REAL, PRECO_LIQUIDO_PROMO REAL);
CREATE TABLE PROMOCAOCOMBO (IDX INTEGER PRIMARY KEY, TABELA_ID TEXT, BRINDE TEXT, PRAZO_PROMO REAL,
                            QUANTIDADE REAL, QUANTIDADE_MAXIMA REAL, PRECO_PROMO REAL, PRECO_MINIMO_PROMO REAL,
                            DESCONTO3_PROMO REAL, DESCONTO_PROMO REAL, PRECO_LIQUIDO_PROMO REAL);
CREATE TABLE EXISTE_PROMO_COMBO (IDX INTEGER PRIMARY KEY, COMBO TEXT);
INSERT INTO EXISTE_PROMO_COMBO SELECT DISTINCT IDX, 'S' FROM ITENS_PROMO WHERE TIPO = 'F';
CREATE TABLE EXISTE_PROMO (IDX INTEGER PRIMARY KEY, PROMOCAO TEXT);
INSERT INTO EXISTE_PROMO
  SELECT DISTINCT I.IDX, 'S' FROM ITENS_PROMO I JOIN TABELA T ON T.IDX = I.IDX
  WHERE I.TIPO = 'A' AND I.LIQUIDO_COMPARACAO < T.LIQUIDO_COMPARACAO;
)SQL";

// Fills PROMOCAO (type A, floored net price) and PROMOCAOCOMBO (type F, net price) for every product, or
// only for the products in ALTERADOS.
void CalculaFaixas(BancoMemoria& memoria, bool soAlterados) {
    const QString restricao =
        soAlterados ? QStringLiteral("AND I.IDX IN (SELECT IDX FROM ALTERADOS)") : QString();
    for (const auto& [tabela, liquido, tipo] :
         {std::tuple{"PROMOCAO", "LIQUIDO_PISO", "A"}, std::tuple{"PROMOCAOCOMBO", "LIQUIDO", "F"}}) {
        // The old rows go first: the insert would collide with them on IDX, and a product for
        // which no range applies any more must end up without a row.
        if (soAlterados)
            memoria.Executa(QStringLiteral("DELETE FROM %1 WHERE IDX IN (SELECT IDX FROM ALTERADOS)")
                                .arg(QLatin1String(tabela))
                                .toUtf8()
                                .constData());
        // With ranges 1 to 9 at 10.00 and from 10 without maximum at 9.00, an order of 12 fails
        // the first (9 < 12) and gets 9.00; a product outside the order counts as 1 and gets
        // 10.00.
        memoria.Executa(
            QString::fromLatin1(kFaixas)
                .arg(restricao, QLatin1String(tabela), QLatin1String(liquido), QLatin1String(tipo))
                .toUtf8()
                .constData());
    }
}

// The whole table's items depend only on the table and the price type, so they are kept for the next customer.
std::shared_ptr<const LinhasLidas> ItensTabela(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                                               const AlcanceLista& alcance) {
    const auto le = [&] { return LeItensTabela(banco, contexto, alcance); };
    // A restricted read holds only some products and the key below does not say which, so it must
    // not enter the kept data.
    if (alcance.Restrito())
        return std::make_shared<const LinhasLidas>(le());
    static GuardaDados<LinhasLidas> guardados;
    // The line break keeps table 1 with type 23 apart from table 12 with type 3, and 17 digits
    // tell any two different doubles apart.
    return guardados.Obtem(banco.databaseName(),
                           contexto.tabela.TABELA_ID + QLatin1Char('\n') +
                               QString::number(contexto.cliente.TIPO_PRECO, 'g', 17),
                           le);
}

} // namespace

FontesLidas LeFontesPreco(const QSqlDatabase& banco, const ContextoPesquisa& contexto,
                          const AlcanceLista& alcance) {
    FontesLidas fontes;
    fontes.prazosGrupo = PrazosGrupo(banco, contexto.tabela.TABELA_ID);
    fontes.itensTabela = ItensTabela(banco, contexto, alcance);
    // Read afresh each time: these depend on the customer and on the day, not just on the table.
    fontes.itensPromocionais = LeItensPromocionais(banco, contexto, alcance);
    return fontes;
}

void GravaFontesPreco(const FontesLidas& fontes, const QSet<QString>& combosIndisponiveis,
                      const ListaMestra& mestra, BancoMemoria& memoria) {
    // One transaction around all the inserts; otherwise SQLite would commit each row on its own.
    TransacaoMemoria transacao(memoria);
    GravaItensTabela(*fontes.itensTabela, fontes.prazosGrupo, mestra, memoria);
    GravaItensPromocionais(fontes.itensPromocionais, combosIndisponiveis, mestra, memoria);
    memoria.Executa(kTabelasFaixas);
    // PEDIDO_ABERTO is still empty, so every product is computed as one unit until
    // CarregaPedidoAberto runs.
    CalculaFaixas(memoria, false);
    transacao.Confirma();
}

// Only the products whose quantity may have changed, those in the open order before or now, get their
// ranges computed again.
void CarregaPedidoAberto(const RetratoPedidoAberto& pedido, const ListaMestra& mestra,
                         BancoMemoria& memoria) {
    TransacaoMemoria transacao(memoria);
    // The products of the previous order are noted before the table is emptied; one that has left
    // the order must go back to the range for one unit.
    memoria.Executa("DELETE FROM ALTERADOS; INSERT INTO ALTERADOS SELECT IDX FROM PEDIDO_ABERTO;"
                    "DELETE FROM PEDIDO_ABERTO");
    ComandoMemoria insere = memoria.Prepara(QStringLiteral("INSERT INTO PEDIDO_ABERTO VALUES (?,?,?,?)"));
    for (auto item = pedido.itens.cbegin(); item != pedido.itens.cend(); ++item) {
        const auto posicao = mestra.posicoes.constFind(item.key());
        if (posicao == mestra.posicoes.cend())
            continue; // never listed
        insere.Reinicia();
        insere.Liga(1, qint64(*posicao));
        insere.Liga(2, item->quantidade);
        insere.Liga(3, item->combo);
        insere.Liga(4, item->alteracao.toString(Qt::ISODateWithMs));
        insere.Proxima();
    }
    // Adds the products now in the order, ignoring those already noted: with 3 and 7 before and 7
    // and 9 now, ALTERADOS holds 3, 7 and 9.
    memoria.Executa("INSERT OR IGNORE INTO ALTERADOS SELECT IDX FROM PEDIDO_ABERTO");
    CalculaFaixas(memoria, true);
    transacao.Confirma();
}

QSet<QString> IdsCitados(const QString& lista) {
    QSet<QString> ids;
    // Each part is taken by value because it is trimmed and unquoted in place.
    for (QString parte : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        parte = parte.trimmed();
        // The size test keeps a lone quote, which both starts and ends with one, from being cut to
        // a negative length. Ids without quotes are taken as they are.
        if (parte.size() >= 2 && parte.startsWith(QLatin1Char('\'')) && parte.endsWith(QLatin1Char('\'')))
            parte = parte.mid(1, parte.size() - 2);
        // Blank parts and an empty pair of quotes add nothing, and repeated ids collapse in the
        // set.
        if (!parte.isEmpty())
            ids.insert(parte);
    }
    return ids;
}

} // namespace orvik
